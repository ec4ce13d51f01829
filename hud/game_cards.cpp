/*
 * Splits one card sheet, chosen by the player's options, into four suits, a joker and a back, from
 * which Face picks a sprite. The first enable loads the sheet; later enables and OptionsChanged go
 * through FacesChanged, which reloads only when the chosen name differs from sheet_ and then has
 * the cards show their sprites again.
 */
#include "hud/game_cards.h"

#include <string>

#include "bus/event_manager.h"
#include "hud/card.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/player_options.h"

namespace quorvell {

void GameCards::Awake() {
    ClaimSingle(*this);
}

std::string GameCards::SheetName(bool fourColours, bool largeIndices) {
    // Both options on give "cards/four/large", large indices alone "cards/large".
    return std::string("cards") + (fourColours ? "/four" : "") + (largeIndices ? "/large" : "");
}

std::string GameCards::ChosenSheet() const {
    const PlayerOptions options(engine());
    return SheetName(options.FourColours(), options.LargeIndices());
}

void GameCards::OnEnable() {
    EventManager::StartListening(NotificationType::OptionsChanged, {this, &GameCards::FacesChanged});
    // Options may have changed while this was disabled and not listening, so they are compared
    // again.
    if (loaded_) return FacesChanged({});
    loaded_ = true;
    LoadCardImages();
}

void GameCards::OnDisable() {
    EventManager::StopListening(NotificationType::OptionsChanged, {this, &GameCards::FacesChanged});
}

void GameCards::FacesChanged(const Payload&) {
    if (!IsSingle(*this) || ChosenSheet() == sheet_) return;
    LoadCardImages();
    for (Card* card : engine().FindComponents<Card>(true)) card->ShowSprite();
}

void GameCards::LoadCardImages() {
    std::string name = ChosenSheet();
    // A game without the other sheets (a test's own) shows the one it has.
    if (name != "cards" && engine().resources().LoadAll(name).empty()) name = "cards";
    const std::vector<SpritePtr>& sheet = engine().resources().LoadAll(name);
    if (sheet.size() < static_cast<size_t>(kSheetSize)) {
        engine().log().Error("the card sheet \"" + name + "\" has " +
                             std::to_string(sheet.size()) + " sprites; " +
                             std::to_string(kSheetSize) + " are needed");
        // Nothing has been cleared yet, so the faces loaded earlier stay in use and sheet_ still
        // names their sheet.
        return;
    }
    sheet_ = name;
    clubs.clear();
    spades.clear();
    hearts.clear();
    diamonds.clear();
    // The sheet's order is fixed: clubs 0-12, spades 13-25, hearts 26-38, diamonds 39-51, then the
    // joker and the back.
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
    // The joker has a single face, so its value is not looked at.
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
    // Values run from 1 to 13, value 1 being index 0; before a sheet is loaded the lists are empty
    // and each suit gives nullptr.
    if (!list || value < 1 || static_cast<size_t>(value) > list->size()) return nullptr;
    return (*list)[static_cast<size_t>(value - 1)];
}

}  // namespace quorvell
