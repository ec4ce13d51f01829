#include "hud/game_cards.h"

#include <string>

#include "platform/engine.h"
#include "platform/resources.h"

namespace quorvell {

Ref<GameCards> GameCards::instance_;

void GameCards::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void GameCards::OnEnable() {
    if (loaded_) return;
    loaded_ = true;
    LoadCardImages();
}

void GameCards::LoadCardImages() {
    const std::vector<SpritePtr>& sheet = engine().resources().LoadAll("cards");
    if (sheet.size() < static_cast<size_t>(kSheetSize)) {
        engine().log().Error("the card sheet \"cards\" has " + std::to_string(sheet.size()) +
                             " sprites; " + std::to_string(kSheetSize) + " are needed");
        return;
    }
    auto take = [&](std::vector<SpritePtr>& into, int first) {
        for (int i = first; i < first + 13; ++i) into.push_back(sheet[static_cast<size_t>(i)]);
    };
    take(clubs, 0);
    take(spades, 13);
    take(hearts, 26);
    take(diamonds, 39);
    cardBack = sheet[53];
    joker = sheet[52];
}

SpritePtr GameCards::Face(Constants::SUITS suit, int value) const {
    using S = Constants::SUITS;
    if (suit == S::JOKER) return joker;
    const std::vector<SpritePtr>* list = nullptr;
    switch (suit) {
        case S::SUIT_HEARTS:
            list = &hearts;
            break;
        case S::SUIT_DIAMONDS:
            list = &diamonds;
            break;
        case S::SUIT_SPADES:
            list = &spades;
            break;
        case S::SUIT_CLUBS:
            list = &clubs;
            break;
        case S::JOKER:
            break;
    }
    if (!list || value < 1 || static_cast<size_t>(value) > list->size()) return nullptr;
    return (*list)[static_cast<size_t>(value - 1)];
}

}  // namespace quorvell
