// The card view: sprites from the sheet, code decoding, turning, keys and the lock, and the
// tap from the release point to CardRelease. Cards come from the game's "Card" template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus/event_manager.h"
#include "content/scene_parts.h"
#include "flow/utils.h"
#include "hud/card.h"
#include "hud/game_cards.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace quorvell {
namespace {

using S = Constants::SUITS;

// Sprites named by their sheet index, so a test can tell which one a card shows.
std::vector<SpritePtr> NumberedSheet(int count) {
    std::vector<SpritePtr> sheet;
    // The name carries the index, so "s26" on a card means it took entry 26 of the sheet.
    for (int i = 0; i < count; ++i) sheet.push_back(MakeSprite("s" + std::to_string(i), {}));
    return sheet;
}

// Records the cards carried by CardRelease and AllKeysFound.
class BusProbe : public Component {
  public:
    std::vector<Card*> released, unlocked;
    // Each listener is a pair of this component and one of its methods. SetUp creates the
    // EventManager before the probe, so the manager is there when these registrations run.
    void OnEnable() override {
        EventManager::StartListening(NotificationType::CardRelease, {this, &BusProbe::Released});
        EventManager::StartListening(NotificationType::AllKeysFound, {this, &BusProbe::Unlocked});
    }
    // Cards are appended in order of arrival and nothing here empties the lists. A test that loops
    // over cases has to clear `released` before each one.
    void Released(const Payload& p) { released.push_back(p.AsComponent<Card>()); }
    void Unlocked(const Payload& p) { unlocked.push_back(p.AsComponent<Card>()); }
};

// gtest builds a new fixture for every test, so no card, listener or recorded event passes from
// one test to the next.
class CardTest : public ::testing::Test {
  protected:
    // The engine is built with default options, and the pointer conversions below rely on its
    // screen having this height.
    static constexpr float kScreenHeight = 1920;

    void SetUp() override {
        // The sheet has to be registered before GameCards is added, because GameCards loads it as
        // soon as it is attached, without waiting for a step.
        engine.resources().RegisterSheet("cards", NumberedSheet(GameCards::kSheetSize));
        content::RegisterCardTemplate(engine);
        engine.CreateObject("EventManager")->AddComponent<EventManager>();
        probe = &engine.CreateObject("Probe")->AddComponent<BusProbe>();
        GameObject* managers = engine.CreateObject("Managers");
        sprites = &managers->AddComponent<GameCards>();
        utils = &managers->AddComponent<Utils>();
        // The game area: the whole screen (canvas scale 1), pivot at its top-left corner.
        area = engine.CreateObject("GameArea");
        // With the area stretched and its pivot at the top-left corner, x grows to the right and y
        // is negative going down: {100, -200} is 100 right of that corner and 200 below it.
        area->rect().Stretch();
        area->rect().pivot = {0, 1};
        utils->gameArea = area;
        engine.Step(0.1f);
    }
    // The new card is face down. Cards stay in the scene until the fixture ends, so a loop that
    // calls this with the default position stacks them on one spot; such tests call the card
    // directly rather than tapping.
    Card& NewCard(int code, Vec2 position = {100, -200}) {
        GameObject* o = engine.resources().Instantiate("Card", area);
        Card& card = *o->GetComponent<Card>();
        card.SetNumber(code);
        card.SetCardPosition(position);
        return card;
    }
    // The board's locked card: face down, blocked, locked.
    Card& LockedCard() {
        // A new card is already face down, so SetFlipped(false) is an equal write that changes
        // nothing. That is why `blocked` is written by hand afterwards.
        Card& card = NewCard(30);
        card.SetLocked(true);
        card.SetFlipped(false);
        card.blocked = true;
        return card;
    }
    // A card without a sprite reads as "none", so a comparison fails with a readable name instead
    // of following a null pointer.
    static std::string Shown(const Card& card) {
        return card.cardImage->sprite ? card.cardImage->sprite->name : "none";
    }
    // Time moves in steps of 0.05, so Run(3.2) takes 64 of them. The small tolerance stops a clock
    // that lands a rounding error short of the end from taking one step more.
    void Run(double seconds) {
        double end = engine.time() + seconds;
        while (engine.time() < end - 1e-9) engine.Step(0.05f);
    }
    // A finger down and up at a game-area point, through the engine's input path.
    void Tap(Vec2 areaPoint) {
        // Screen y counts up from the bottom edge, so area point {365, -481} becomes screen point
        // {365, 1439}. Both pointer events are queued before the one step that handles them.
        Vec2 screen{areaPoint.x, kScreenHeight + areaPoint.y};
        engine.QueuePointer({PointerPhase::Down, 0, screen});
        engine.QueuePointer({PointerPhase::Up, 0, screen});
        engine.Step(0.05f);
    }

    Engine engine;
    BusProbe* probe;
    GameCards* sprites;
    Utils* utils;
    GameObject* area;
};

// The sheet runs clubs 0-12, spades 13-25, hearts 26-38, diamonds 39-51, then the joker and the
// back. Card codes use another suit order, hearts first, so a code is not a sheet index.
TEST_F(CardTest, HolderTakesTheSheetInItsOrder) {
    ASSERT_EQ(sprites->clubs.size(), 13u);
    EXPECT_EQ(sprites->clubs[0]->name, "s0");
    EXPECT_EQ(sprites->spades[0]->name, "s13");
    EXPECT_EQ(sprites->hearts[0]->name, "s26");
    EXPECT_EQ(sprites->diamonds[12]->name, "s51");
    EXPECT_EQ(sprites->joker->name, "s52");
    EXPECT_EQ(sprites->cardBack->name, "s53");

    // A second holder marks its whole object for destruction at once, and the first one stays the
    // instance.
    GameObject* second = engine.CreateObject("More cards");
    second->AddComponent<GameCards>();
    EXPECT_TRUE(second->destroyPending());
    EXPECT_EQ(GameCards::instance(), sprites);
}

// This uses a plain TEST because CardTest would register a full sheet first. With 53 sprites only
// the back at index 53 is lacking, yet not even the clubs are filled: loading is all or nothing.
TEST(GameCardsTest, ShortSheetIsReportedAndLoadsNothing) {
    Engine engine;
    engine.CreateObject("Bus")->AddComponent<EventManager>();
    engine.resources().RegisterSheet("cards", NumberedSheet(53));
    auto& holder = engine.CreateObject("Managers")->AddComponent<GameCards>();
    EXPECT_TRUE(holder.clubs.empty());
    EXPECT_EQ(holder.cardBack, nullptr);
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_NE(engine.log().errors()[0].find("53"), std::string::npos);
}

// Codes run in blocks of 13: hearts, diamonds, clubs, spades. The value is the place in the block,
// so 26 is 26 - 13 = 13 of diamonds. The cases take the first and last code of each block, where
// an error of one would show.
TEST_F(CardTest, CodesDecodeIntoValueSuitAndFace) {
    struct Case {
        int code;
        S suit;
        int value;
        const char* face;
    };
    const Case cases[] = {
        {1, S::SUIT_HEARTS, 1, "s26"},    {13, S::SUIT_HEARTS, 13, "s38"},
        {14, S::SUIT_DIAMONDS, 1, "s39"}, {26, S::SUIT_DIAMONDS, 13, "s51"},
        {27, S::SUIT_CLUBS, 1, "s0"},     {39, S::SUIT_CLUBS, 13, "s12"},
        {40, S::SUIT_SPADES, 1, "s13"},   {52, S::SUIT_SPADES, 13, "s25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Card& card = NewCard(c.code);
        EXPECT_EQ(card.cardSuit, c.suit);
        EXPECT_EQ(card.cardValue, c.value);
        EXPECT_FALSE(card.isJoker);
        EXPECT_EQ(Shown(card), "s53");
        card.SetFlipped(true);
        EXPECT_EQ(Shown(card), c.face);
    }
    // The card gets code 5 first so that there is an earlier value to keep. Code that reads
    // cardValue has to look at isJoker before relying on it.
    Card& joker = NewCard(5);
    joker.SetNumber(53);
    EXPECT_TRUE(joker.isJoker);
    EXPECT_EQ(joker.cardSuit, S::JOKER);
    EXPECT_EQ(joker.cardValue, 5) << "the joker keeps the previous value";
    joker.SetFlipped(true);
    EXPECT_EQ(Shown(joker), "s52");
}

// SetNumber puts the back on the image but leaves the flipped flag alone, so the flag and the
// picture differ until a real turn down and up. Those turns also set and clear `blocked`.
TEST_F(CardTest, RenumberedFaceUpCardShowsItsBackUntilTurnedDownAndUp) {
    Card& card = NewCard(1);
    card.SetFlipped(true);
    card.SetNumber(2);
    EXPECT_TRUE(card.Flipped());
    EXPECT_EQ(Shown(card), "s53");
    card.SetFlipped(true);
    EXPECT_EQ(Shown(card), "s53") << "an equal write does nothing";
    card.SetFlipped(false);
    EXPECT_TRUE(card.blocked);
    card.SetFlipped(true);
    EXPECT_EQ(Shown(card), "s27");
    EXPECT_FALSE(card.blocked);
}

TEST_F(CardTest, KeyCardPlaysItsKeyOnceAndARepeatedTurnDoesNothing) {
    Card& card = NewCard(7);
    card.SetIsKey(true);
    SkeletonAnimation& key = *card.keyAnimation;
    EXPECT_TRUE(key.gameObject().activeSelf()) << "the key shows from the deal";
    EXPECT_TRUE(key.freeze);

    card.SetFlipped(true);
    EXPECT_FALSE(key.freeze);
    ASSERT_NE(key.GetCurrent(0), nullptr);
    EXPECT_EQ(key.GetCurrent(0)->animation, "key");
    // One step moves the track off zero; without it a restarted key could not be told from one
    // left running.
    engine.Step(0.1f);
    const float played = key.GetCurrent(0)->trackTime;
    EXPECT_GT(played, 0);

    card.blocked = true;  // the board changes it between the writes
    card.SetFlipped(true);
    EXPECT_TRUE(card.blocked);
    EXPECT_FLOAT_EQ(key.GetCurrent(0)->trackTime, played) << "the key is not restarted";

    Run(1.0);  // past the key's animation
    EXPECT_FALSE(key.gameObject().activeSelf());
    ASSERT_NE(key.GetCurrent(0), nullptr);
    EXPECT_EQ(key.GetCurrent(0)->timeScale, 0) << "held still on its first pose";
    EXPECT_TRUE(card.IsKey()) << "the flag stays; only the overlay goes";
}

// The rule behind the table: a card answers when it is not blocked and is either face up or not
// locked.
TEST_F(CardTest, TapGuardLetsThroughPlayableCardsOnly) {
    struct Case {
        bool faceUp, blocked, locked, raises;
    };
    const Case cases[] = {
        {true, false, false, true},  {true, false, true, true},
        {true, true, false, false},  {false, false, false, true},  // the deck's top card
        {false, false, true, false},  // the locked card, even unblocked
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.faceUp) + std::to_string(c.blocked) +
                     std::to_string(c.locked));
        Card& card = NewCard(9);
        card.SetLocked(c.locked);
        card.SetFlipped(c.faceUp);
        // This comes last because turning a card face up clears `blocked`, which would undo the
        // case's setting.
        card.blocked = c.blocked;
        probe->released.clear();
        card.OnPointerUp();
        EXPECT_EQ(probe->released, c.raises ? std::vector<Card*>{&card} : std::vector<Card*>{});
    }
}

TEST_F(CardTest, TapThroughTheRelayRaisesCardReleaseForTheDeckTop) {
    Card& deckTop = NewCard(12, {300, -400});
    deckTop.blocked = false;  // face down, as the board leaves the deck's top card
    Card& locked = LockedCard();
    locked.SetCardPosition({600, -400});
    locked.blocked = false;

    // The hit rectangle starts at the card's position, so its centre is 65 right and 81 down:
    // {300, -400} gives {365, -481}. The locked card is unblocked, leaving only its lock to refuse
    // the second tap.
    Tap({365, -481});
    EXPECT_EQ(probe->released, std::vector<Card*>{&deckTop});
    Tap({665, -481});
    EXPECT_EQ(probe->released.size(), 1u) << "the locked card never answers";
}

// The fixed 130 x 162 grows to the least tap size (132) about its centre: one unit each way
// across, nothing up or down.
TEST_F(CardTest, HitRectangleIsAFixed130By162GrownTo132AcrossWithStrictEdges) {
    Card& card = NewCard(3, {100, -200});  // drawn 178 x 223 by the template
    card.SetFlipped(true);
    struct Case {
        float x, y;
        bool hit;
    };
    // For this card the rectangle spans x 99 to 231 and y -200 to -362. Points exactly on an edge
    // miss, while 99.5 and 230.5 hit only thanks to the growth. The drawn card reaches x 278, so
    // 260 is on the picture but gives no tap.
    const Case cases[] = {
        {99.5f, -201, true}, {230.5f, -361, true}, {99, -250, false},   {231, -250, false},
        {150, -200, false},  {150, -362, false},   {260, -250, false},  // drawn, but outside
        {150, -380, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        probe->released.clear();
        card.OnSingleFingerUp({c.x, kScreenHeight + c.y});
        EXPECT_EQ(probe->released.size(), c.hit ? 1u : 0u);
    }
}

TEST_F(CardTest, LockTextChangesOnTheLockedCardOnly3Point3SecondsLater) {
    Card& locked = LockedCard();
    Card& other = NewCard(4);
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 2);
    Run(3.2);
    EXPECT_EQ(locked.keyCountText->text, "3");
    Run(0.2);
    EXPECT_EQ(locked.keyCountText->text, "2");
    EXPECT_EQ(other.keyCountText->text, "3");

    // Every notification runs its own wait; none cancels another.
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 1);
    // The waits overlap: the first ends at 3.3 seconds and the second, begun at 1.0, at 4.3. The
    // checks at 3.5 and 4.5 see one result each.
    Run(1.0);
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 0);
    Run(2.5);
    EXPECT_EQ(locked.keyCountText->text, "1");
    Run(1.0);
    EXPECT_EQ(locked.keyCountText->text, "0");
}

TEST_F(CardTest, OpeningTheLockEndsInAllKeysFoundWithTheCard) {
    Card& locked = LockedCard();
    Card& other = NewCard(5);
    SkeletonAnimation& lock = *locked.lockAnimation;
    EXPECT_TRUE(lock.gameObject().activeSelf());
    // The count is moved off "3" so that its reset on opening can be seen.
    locked.keyCountText->text = "0";

    EventManager::TriggerEvent(NotificationType::HideLock);
    EXPECT_FALSE(lock.freeze);
    EXPECT_EQ(lock.GetCurrent(0)->animation, "lock");
    EXPECT_TRUE(other.lockAnimation->freeze) << "a card without the lock ignores it";
    EXPECT_TRUE(probe->unlocked.empty());

    Run(1.0);  // past the lock's animation
    EXPECT_EQ(probe->unlocked, std::vector<Card*>{&locked});
    EXPECT_TRUE(locked.Flipped());
    EXPECT_FALSE(locked.Locked());
    EXPECT_FALSE(locked.blocked);
    EXPECT_EQ(Shown(locked), "s3");  // code 30: the 4 of clubs
    EXPECT_EQ(locked.keyCountText->text, "3");
    EXPECT_FALSE(lock.gameObject().activeSelf());
    EXPECT_EQ(lock.GetCurrent(0)->timeScale, 0);

    // More time passes to show that the finished animation does not raise the event again.
    Run(2.0);
    EXPECT_EQ(probe->unlocked.size(), 1u);
}

TEST_F(CardTest, DeactivationDropsLockKeyAndWaitingCount) {
    Card& card = LockedCard();
    card.SetIsKey(true);
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 1);
    // The count is taken while the card still listens, so the drop of one at the end is this
    // card's own handler.
    const size_t listening = EventManager::instance()->HandlerCount(NotificationType::HideLock);
    card.gameObject().SetActive(false);
    EXPECT_FALSE(card.Locked());
    EXPECT_FALSE(card.IsKey());
    Run(4.0);
    EXPECT_EQ(card.keyCountText->text, "3") << "the waiting count ended with the card";

    EXPECT_EQ(EventManager::instance()->HandlerCount(NotificationType::HideLock), listening - 1);
}

}  // namespace
}  // namespace quorvell
