// The board: activation, the deal, the card pools and the layout for both orientations.
#include <algorithm>
#include <string>

#include "bus/event_manager.h"
#include "hud/card.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/sdk.h"
#include "rules/board.h"
#include "screens/orientation_manager.h"
#include "screens/screen_manager.h"
#include "screens/ui_canvas_resizer.h"

namespace quorvell {

const HideNumber QuorvellSolitaire::SCORE_NORMAL{20};
const HideNumber QuorvellSolitaire::SCORE_KEYFOUND{25};
const HideNumber QuorvellSolitaire::SCORE_UNLOCK{50};
const HideNumber QuorvellSolitaire::SCORE_FINISH_PILE{60};
const HideNumber QuorvellSolitaire::SCORE_FINISH_GAME{65};

namespace {
// The canvas height of a 9:16 phone, which the portrait layout is drawn for.
constexpr float kPortraitCanvasHeight = 1920;

bool OrientationIsPortrait() {
    OrientationManager* o = OrientationManager::instance();
    return o && o->orientation == OrientationManager::Portrait;
}
}  // namespace

int QuorvellSolitaire::GameType() const {
    ScreenManager* screens = ScreenManager::instance();
    return screens ? static_cast<int>(screens->gameType)
                   : static_cast<int>(Constants::GameType::SinglePlay);
}

bool QuorvellSolitaire::IsTutorial() const {
    return GameType() == static_cast<int>(Constants::GameType::Tutorial);
}

void QuorvellSolitaire::Subscribe(bool on) {
    using NT = NotificationType;
    const std::pair<NT, Handler> handlers[] = {
        {NT::TipsPopupClosed, {this, &QuorvellSolitaire::TipsClosed}},
        {NT::CardRelease, {this, &QuorvellSolitaire::CardClicked}},
        {NT::TimeLimitReached, {this, &QuorvellSolitaire::TimeLimitReached}},
        {NT::OrientationChanged, {this, &QuorvellSolitaire::ArrangeOrientation}},
        {NT::AllKeysFound, {this, &QuorvellSolitaire::PlayLockScoreAnimation}},
        {NT::TutorialStep, {this, &QuorvellSolitaire::TutorialStepChanged}},
    };
    for (auto& [type, handler] : handlers) {
        if (on)
            EventManager::StartListening(type, handler);
        else
            EventManager::StopListening(type, handler);
    }
}

void QuorvellSolitaire::OnEnable() {
    // The canvas resizer lives on the canvas, outside the screen's own tree.
    if (!canvasScaler)
        canvasScaler = Ref<UICanvasResizer>(engine().FindComponent<UICanvasResizer>());
    isPortrait = OrientationIsPortrait();
    Subscribe(true);
    Init();
}

void QuorvellSolitaire::OnDisable() {
    // Leaving the screen ends the hand's pending work here: nothing of it may land later.
    work_.CancelAll(0);
    if (deckCountText) deckCountText->gameObject().SetActive(false);
    Subscribe(false);
}

void QuorvellSolitaire::Init() {
    if (deckCountText) deckCountText->gameObject().SetActive(true);
    if (scoreBoard) scoreBoard->ResetScore(0);
    if (auto* undo = gameObject().GetComponent<UndoController>()) undo->ResetUndo();
    numberOfPilesRemoved = 0;
    keysFound = 0;
    jokerused = false;
    ended_ = false;
    // Whatever the last hand still had under way is dropped before the cards are reused.
    work_.CancelAll(0);
    unlockPaid_ = unlockPaidAtSnapshot_ = false;
    unlockPoints_ = unlockMove_ = 0;

    Engine& e = engine();
    gameDataObject = std::make_unique<ServerDeck>(
        e.random(), [&e] { return e.sdks().tournament->SynchronisedRandomValue(); });
    gameDataObject->CreateCards(GameType());
    stashedCards.clear();
    piles.clear();
    deck.clear();
    score.Set(0);
    comboindex.Set(0);
    multiplyID.Set(0);
    undos = NUMBER_OF_UNDOS;
    states.reset();
    piles.reserve(NUMBER_OF_PILES);
    deck.reserve(gameDataObject->cards.size());
    for (int i = 0; i < NUMBER_OF_PILES; ++i) {
        piles.emplace_back();
        piles.back().reserve(NUMBER_OF_CARDS_PER_PILE);
        for (int k = 0; k < NUMBER_OF_CARDS_PER_PILE; ++k)
            piles.back().push_back(gameDataObject->Deal());
    }
    CreateDeck();
    SetOfsets();
    CreateAndLayOutCards();
    if (!IsTutorial() && timer) timer->StartTimer();
}

void QuorvellSolitaire::CreateDeck() {
    for (int code = gameDataObject->Deal(); code != -1; code = gameDataObject->Deal())
        deck.push_back(code);
}

void QuorvellSolitaire::CreateCards() {
    auto make = [this]() -> Card* {
        GameObject* object = engine().resources().Instantiate(cardTemplate, gameArea.get());
        object->rect().localScale = {1, 1, 1};
        Card* card = object->GetComponent<Card>();
        if (!card) throw std::runtime_error("the card template " + cardTemplate + " has no Card");
        return card;
    };
    cardsPool.clear();
    for (auto& pile : piles) {
        cardsPool.emplace_back();
        for (size_t k = 0; k < pile.size(); ++k) cardsPool.back().push_back(make());
    }
    deckCardsPool.clear();
    for (size_t k = 0; k < deck.size(); ++k) deckCardsPool.push_back(make());
}

void QuorvellSolitaire::SetOfsets() {
    using C = Constants;
    float aspect = canvasScaler && canvasScaler->cam
                       ? canvasScaler->cam->aspect()
                       : engine().screenSize().x / engine().screenSize().y;
    // The card sizes and gaps of each orientation; pile cards grow on squarer screens.
    struct Sizes {
        Vec2 card, deckCard;
        float gapVertical, gapHorizontal;
    };
    static constexpr Sizes kPortrait{{C::CARDWIDTH_PORTRAIT, C::CARDHEIGHT_PORTRAIT},
                                     {C::DECK_CARDWIDTH_PORTRAIT, C::DECK_CARDHEIGHT_PORTRAIT},
                                     C::CARD_GAP_VERTICAL_PORTRAIT,
                                     C::CARD_GAP_HORIZANTAL_PORTRAIT};
    static constexpr Sizes kLandscape{{C::CARDWIDTH_LANDSCAPE, C::CARDHEIGHT_LANDSCAPE},
                                      {C::DECK_CARDWIDTH_LANDSCAPE, C::DECK_CARDHEIGHT_LANDSCAPE},
                                      C::CARD_GAP_VERTICAL_LANDSCAPE,
                                      C::CARD_GAP_HORIZANTAL_LANDSCAPE};
    const Sizes& sizes = isPortrait ? kPortrait : kLandscape;
    // Pile cards grow on portrait tablets only: in landscape the larger cards would not fit
    // beside the HUD on the squarer screens that would get them.
    bool extra = isPortrait && aspect > 0.7f;
    Vec2 card =
        extra ? Vec2{C::CARDWIDTH_PORTRAIT_EXTRA, C::CARDHEIGHT_PORTRAIT_EXTRA} : sizes.card;
    cardWidth = card.x;
    cardHeight = card.y;
    deckCardWidth = sizes.deckCard.x;
    deckCardHeight = sizes.deckCard.y;
    // The step between pile cards grows with them, so that the strip left of a covered card
    // is the same share of its face (where its index is drawn) at either size.
    cardGapVertical = sizes.gapVertical * (extra ? card.y / sizes.card.y : 1.f);
    cardGapHorizant = sizes.gapHorizontal;
    Vec2 area = canvas ? canvas->rect().Size() : engine().canvasSize();
    float base = isPortrait ? 6.f : C::LEFTOFFSET;
    leftOfset = base + (area.x - 12 - (6 * cardGapHorizant + 7 * cardWidth)) * 0.5f;
    // Portrait screens taller than 9:16 (the canvas stays 1080 wide) share their extra
    // height above and below the board instead of leaving it all at the bottom.
    topOfset =
        isPortrait
            ? 550.f + std::max(0.f, area.y - kPortraitCanvasHeight) * 0.5f
            : C::TOPOFFSET + (area.y - (2 * cardHeight + 7 * cardGapVertical + C::DECK_GAP)) * 0.5f;
    float centre = leftOfset + (7 * cardWidth + 6 * cardGapHorizant) * 0.5f;
    deckPositionX = centre - (deckCardWidth + 0.5f * cardGapHorizant);
    stackPositionX = deckPositionX + deckCardWidth + cardGapHorizant;
}

Vec2 QuorvellSolitaire::PilePosition(int pile, int index) const {
    return {leftOfset + (cardWidth + cardGapHorizant) * pile,
            -(topOfset + cardGapVertical * index)};
}

float QuorvellSolitaire::DeckRowY() const {
    float f = isPortrait ? 3.f : 1.f;
    return -(topOfset + cardHeight + 7 * cardGapVertical + Constants::DECK_GAP * f);
}

Vec2 QuorvellSolitaire::DeckPosition(int index) const {
    int n = static_cast<int>(deck.size());
    int q = (index - n + 1) / 3;  // truncates toward zero: 0 or negative
    return {deckPositionX + Constants::PORTRAIT_DECK_CARD_GAP * q, DeckRowY()};
}

void QuorvellSolitaire::PlaceDeckCountText() {
    // It sits above the bottom card of the deck; with the deck used up it stays where it is.
    if (!deckCountText || deckCards.empty()) return;
    Vec2 p = deckCards.front()->rect().anchoredPosition;
    deckCountText->rect().anchoredPosition = {p.x, p.y + 50};
}

void QuorvellSolitaire::PlaceUndoButton() {
    auto* undo = gameObject().GetComponent<UndoController>();
    if (!undo) return;
    // The stash row, where the first stash card rests: that card may still be flying in from
    // the deck of the previous layout (a turn during the deal), so its own y is not used.
    undo->SetButtonPosition(stackPositionX + cardGapHorizant + deckCardWidth, DeckRowY());
}

void QuorvellSolitaire::CreateAndLayOutCards() {
    if (!cards) CreateCards();
    cards.emplace();
    cards->reserve(piles.size());
    deckCards.clear();
    deckCards.reserve(deck.size());
    std::vector<GameObject*> toFront;
    toFront.reserve(cardsPool.size() * NUMBER_OF_CARDS_PER_PILE + deck.size());
    const int lastPile = NUMBER_OF_PILES - 1;
    for (size_t i = 0; i < piles.size(); ++i) {
        cards->emplace_back();
        cards->back().reserve(piles[i].size());
        int pile = static_cast<int>(i);
        int last = static_cast<int>(piles[i].size()) - 1;
        for (int k = 0; k <= last; ++k) {
            Card* card = cardsPool.at(i).at(static_cast<size_t>(k));
            cards->back().push_back(card);
            GameObject& o = card->gameObject();
            o.SetParent(gameArea.get(), false);
            o.rect().localScale = {1, 1, 1};
            card->SetNumber(piles[i][static_cast<size_t>(k)]);
            card->pileID = pile;
            card->SetIsKey(std::find(keys.begin(), keys.end(), Vec2(float(pile), float(k))) !=
                           keys.end());
            card->SetLocked(pile == lastPile && k == last);
            o.SetActive(true);
            card->SetFlipped(false);
            bool open = std::find(openCardIDs.begin(), openCardIDs.end(), k) != openCardIDs.end();
            if ((k == last && pile != lastPile) || open) card->SetFlipped(true);
            card->blocked = !(k == last && pile != lastPile);
            o.rect().sizeDelta = {cardWidth, cardHeight};
            card->SetCardPosition(PilePosition(pile, k));
            toFront.push_back(&o);
        }
    }
    for (size_t k = 0; k < deck.size(); ++k) {
        Card* card = deckCardsPool.at(k);
        deckCards.push_back(card);
        GameObject& o = card->gameObject();
        o.SetParent(gameArea.get(), false);
        o.rect().localScale = {1, 1, 1};
        card->SetNumber(deck[k]);
        card->SetFlipped(false);
        card->SetIsKey(false);
        card->SetLocked(false);
        card->blocked = true;
        card->pileID = -1;
        o.SetActive(true);
        // Deck cards have the deck size (the template's); a card that ended the last hand on
        // the stash has it already.
        o.rect().sizeDelta = {deckCardWidth, deckCardHeight};
        card->SetCardPosition(DeckPosition(static_cast<int>(k)));
        toFront.push_back(&o);
    }
    // Every card is brought to the front in deal order: one pass over the game area.
    if (gameArea) gameArea->BringChildrenToFront(toFront);
    PlaceDeckCountText();
    if (!deckCards.empty()) {
        lastCard = deckCards.back();
        lastCard->SetFlipped(true);
        lastCard->blocked = true;
    }
    PlaceUndoButton();
    if (lastCard) MoveCardToStash(lastCard, true);
    highestCombo = 0;
    keysFound = 0;
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 3);
}

void QuorvellSolitaire::ArrangeOrientation(const Payload&) {
    isPortrait = OrientationIsPortrait();
    SetOfsets();
    if (cards) {
        for (size_t i = 0; i < cards->size(); ++i) {
            for (size_t k = 0; k < (*cards)[i].size(); ++k) {
                Card* card = (*cards)[i][k];
                card->rect().sizeDelta = {cardWidth, cardHeight};
                card->SetCardPosition(PilePosition(static_cast<int>(i), static_cast<int>(k)));
            }
        }
    }
    for (size_t k = 0; k < deckCards.size(); ++k)
        deckCards[k]->SetCardPosition(DeckPosition(static_cast<int>(k)));
    for (Card* card : stashedCards)
        if (!work_.IsFlying(card)) card->SetCardPosition({stackPositionX, DeckRowY()});
    RetargetFlights();
    PlaceUndoButton();
    PlaceDeckCountText();
}

void UndoController::Undo() {
    if (undoImage) undoImage->sprite = undoDisableSprite;
}

void UndoController::ResetUndo() {
    if (undoImage) undoImage->sprite = undoSprite;
}

void UndoController::SetButtonPosition(float x, float y) {
    if (!undoButton) return;
    float height = undoButton->rect().Size().y;
    undoButton->rect().anchoredPosition = {x,
                                           y - (Constants::CARDHEIGHT_LANDSCAPE - height) * 0.5f};
}

}  // namespace quorvell
