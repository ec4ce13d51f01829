// The board: activation, the deal, the card pools and the layout for both orientations.
#include <algorithm>
#include <string>

#include "board/board.h"
#include "bus/event_manager.h"
#include "flow/daily_record.h"
#include "hud/card.h"
#include "hud/layout_constants.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/sdk.h"
#include "platform/tween.h"
#include "presentation/player_options.h"
#include "rules/daily_deal.h"
#include "screens/orientation_manager.h"
#include "screens/screen_manager.h"
#include "screens/ui_canvas_resizer.h"

namespace quorvell {

namespace {
// The canvas height of a 9:16 phone, which the portrait layout is drawn for.
constexpr float kPortraitCanvasHeight = 1920;
// How a taller portrait screen's extra height (over kPortraitCanvasHeight) is used: the step
// between pile cards grows by up to kTallGapGrowth units, fully at kTallestExtraHeight (9:22);
// the piles come down by kTallPilesDrop of it; the deck row by kTallDeckDrop of what is left.
constexpr float kTallGapGrowth = 28;
constexpr float kTallestExtraHeight = 720;
constexpr float kTallPilesDrop = 0.1f;
constexpr float kTallDeckDrop = 0.75f;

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
        {NT::TutorialStep, {this, &QuorvellSolitaire::TutorialStepChanged}},
        {NT::OptionsChanged, {this, &QuorvellSolitaire::OptionsChanged}},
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
    engine().tweens().Cancel(ticker_);
    ticker_ = 0;
    if (view) view->HandLeft();
    Subscribe(false);
}

void QuorvellSolitaire::Init() {
    if (view) view->HandStarted();
    // Whatever the last hand still had under way is dropped before the cards are reused.
    work_.CancelAll(0);
    watching_ = false;

    Engine& e = engine();
    draws_.emplace(e.random());
    std::function<float()> value = [&e] { return e.sdks().tournament->SynchronisedRandomValue(); };
    // The daily deal is dealt as a match is, from its date's value in place of the service's.
    if (GameType() == static_cast<int>(Constants::GameType::Daily))
        value = [date = daily::DealDate(e)] { return DailyRandomValue(date); };
    gameDataObject = std::make_unique<ServerDeck>(*draws_, std::move(value));
    gameDataObject->CreateCards(GameType());
    StartHand(DealCards(*gameDataObject));
}

void QuorvellSolitaire::Watch(const Deal& deal) {
    if (view) view->HandStarted();
    work_.CancelAll(0);
    watching_ = true;
    StartHand(deal);
}

void QuorvellSolitaire::StopWatching() {
    if (!watching_ || !hand_) return;
    if (auto end = hand_->End(true)) ShowEnd(*end);
}

void QuorvellSolitaire::StartHand(const Deal& deal) {
    hand_.emplace(deal, static_cast<Constants::GameType>(GameType()));
    // The HUD's countdown is the hand's: the popups hold and resume it.
    hand_->RunClock(false);
    StartTicking();
    SetOfsets();
    CreateAndLayOutCards();
    if (!IsTutorial() && view) view->StartClock();
}

void QuorvellSolitaire::StartTicking() {
    engine().tweens().Cancel(ticker_);
    ticker_ = engine().tweens().Ticker(*this, [this](float dt) { Tick(dt); });
}

void QuorvellSolitaire::CreateCards() {
    auto make = [this]() -> Card* {
        GameObject* object = engine().resources().Instantiate(cardTemplate, gameArea.get());
        object->rect().localScale = {1, 1, 1};
        Card* card = object->GetComponent<Card>();
        if (!card) throw std::runtime_error("the card template " + cardTemplate + " has no Card");
        return card;
    };
    const Deal& deal = state().deal;
    cardsPool.clear();
    for (const Pile& pile : deal.piles) {
        cardsPool.emplace_back();
        for (size_t k = 0; k < pile.size(); ++k) cardsPool.back().push_back(make());
    }
    deckCardsPool.clear();
    for (size_t k = 0; k < deal.deck.size(); ++k) deckCardsPool.push_back(make());
}

void QuorvellSolitaire::SetOfsets() {
    using C = LayoutConstants;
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
    topOfset = isPortrait ? 550.f
                          : C::TOPOFFSET +
                                (area.y - (2 * cardHeight + 7 * cardGapVertical + C::DECK_GAP)) * 0.5f;
    deckDrop_ = 0;
    // A portrait screen taller than 9:16 (the canvas stays 1080 wide) gives its height to
    // the board: the covered cards show more of their faces (up to kTallGapGrowth more
    // units a card, reached at 9:22), the piles come a little down from the HUD, and the
    // deck row moves down towards the thumb with most of what is left.
    const float taller = isPortrait ? std::max(0.f, area.y - kPortraitCanvasHeight) : 0.f;
    if (taller > 0) {
        const float grown = kTallGapGrowth * std::min(1.f, taller / kTallestExtraHeight);
        cardGapVertical += grown;
        topOfset += taller * kTallPilesDrop;
        deckDrop_ = (taller * (1 - kTallPilesDrop) - 7 * grown) * kTallDeckDrop;
    }
    float centre = leftOfset + (7 * cardWidth + 6 * cardGapHorizant) * 0.5f;
    deckPositionX = centre - (deckCardWidth + 0.5f * cardGapHorizant);
    stackPositionX = deckPositionX + deckCardWidth + cardGapHorizant;
    // The left hand's layout: the deck and the stash change places (the undo button goes
    // with the stash, on its far side).
    leftHanded = PlayerOptions(engine()).LeftHanded();
    if (leftHanded) std::swap(deckPositionX, stackPositionX);
}

Vec2 QuorvellSolitaire::PilePosition(int pile, int index) const {
    return {leftOfset + (cardWidth + cardGapHorizant) * pile,
            -(topOfset + cardGapVertical * index)};
}

float QuorvellSolitaire::DeckRowY() const {
    float f = isPortrait ? 3.f : 1.f;
    return -(topOfset + cardHeight + 7 * cardGapVertical + LayoutConstants::DECK_GAP * f +
             deckDrop_);
}

Vec2 QuorvellSolitaire::DeckPosition(int index) const {
    int n = hand_ ? static_cast<int>(state().deal.deck.size()) : 0;
    int q = (index - n + 1) / 3;  // truncates toward zero: 0 or negative
    // Cards further down the deck step outwards: to the left, or to the right on the left
    // hand's layout, where the deck is the right one.
    const float step = LayoutConstants::PORTRAIT_DECK_CARD_GAP * (leftHanded ? -1.f : 1.f);
    return {deckPositionX + step * q, DeckRowY()};
}

void QuorvellSolitaire::PlaceDeckCountText() {
    // It sits above the bottom card of the deck; with the deck used up it stays where it is.
    if (!view || deckCards.empty()) return;
    Vec2 p = deckCards.front()->rect().anchoredPosition;
    view->PlaceDeckCount({p.x, p.y + 50});
}

void QuorvellSolitaire::PlaceUndoButton() {
    if (!view) return;
    // The stash row, where the first stash card rests: that card may still be flying in from
    // the deck of the previous layout (a turn during the deal), so its own y is not used.
    if (leftHanded)
        view->PlaceUndoButton({stackPositionX - cardGapHorizant, DeckRowY()}, true);
    else
        view->PlaceUndoButton({stackPositionX + cardGapHorizant + deckCardWidth, DeckRowY()}, false);
}

void QuorvellSolitaire::CreateAndLayOutCards() {
    if (!cards) CreateCards();
    const Deal& deal = state().deal;
    cards.emplace();
    cards->reserve(deal.piles.size());
    deckCards.clear();
    deckCards.reserve(deal.deck.size());
    stashedCards.clear();
    std::vector<GameObject*> toFront;
    toFront.reserve(cardsPool.size() * NUMBER_OF_CARDS_PER_PILE + deal.deck.size());
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile) {
        const Pile& codes = deal.piles[static_cast<size_t>(pile)];
        cards->emplace_back();
        cards->back().reserve(codes.size());
        const int last = static_cast<int>(codes.size()) - 1;
        for (int k = 0; k <= last; ++k) {
            Card* card = cardsPool.at(static_cast<size_t>(pile)).at(static_cast<size_t>(k));
            cards->back().push_back(card);
            GameObject& o = card->gameObject();
            o.SetParent(gameArea.get(), false);
            o.rect().localScale = {1, 1, 1};
            card->SetNumber(codes[static_cast<size_t>(k)]);
            card->pileID = pile;
            card->SetIsKey(IsKeyPosition(pile, k));
            card->SetLocked(pile == kLockedPile && k == last);
            o.SetActive(true);
            card->SetFlipped(false);
            if (state().FaceUp(pile, k)) card->SetFlipped(true);
            card->blocked = !state().uncovered[static_cast<size_t>(pile)] || k != last;
            o.rect().sizeDelta = {cardWidth, cardHeight};
            card->SetCardPosition(PilePosition(pile, k));
            toFront.push_back(&o);
        }
    }
    for (size_t k = 0; k < deal.deck.size(); ++k) {
        Card* card = deckCardsPool.at(k);
        deckCards.push_back(card);
        GameObject& o = card->gameObject();
        o.SetParent(gameArea.get(), false);
        o.rect().localScale = {1, 1, 1};
        card->SetNumber(deal.deck[k]);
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
    lastCard = nullptr;
    // The model has put the deck's top card onto the stash already: it flies there.
    if (!deckCards.empty() && !state().stash.empty()) {
        lastCard = deckCards.back();
        lastCard->SetFlipped(true);
        lastCard->blocked = true;
    }
    PlaceUndoButton();
    if (lastCard) MoveCardToStash(lastCard, true);
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 3);
}

void QuorvellSolitaire::OptionsChanged(const Payload& payload) {
    // The other hand's layout, chosen in the settings during a hand: laid out anew at once.
    if (PlayerOptions(engine()).LeftHanded() != leftHanded) ArrangeOrientation(payload);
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

}  // namespace quorvell
