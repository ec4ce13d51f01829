#pragma once
// A hand in the middle of a line, as the search keeps it: a few bytes that say everything the
// rest of the line depends on, for a deal known in full and taps at a steady pace.
//
// It follows the hand's model (rules/hand.h) exactly for such lines: the same combine rule,
// awards, keys and lock, and the same moments for the key journeys, the lock's opening (paid at
// the multiplier step of the frame it opens in) and the time bonus. The tests hold it to the
// model tap for tap; every line the analyser reports is replayed through the model too.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/line_timing.h"
#include "rules/deal.h"
#include "rules/hand_state.h"

namespace quorvell::analysis {

// One tap of a line: the uncovered card of a pile (0 to 6), the deck, or a tap's time let
// pass without a tap (worth it only while the lock is about to open).
enum class LineStep : uint8_t { Pile0 = 0, Deck = 7, Wait = 8 };
inline constexpr int kStepKinds = 9;
inline LineStep PileStep(int pile) { return static_cast<LineStep>(pile); }
inline int StepPile(LineStep step) { return static_cast<int>(step); }
inline bool IsPileStep(LineStep step) { return static_cast<int>(step) < NUMBER_OF_PILES; }
// "pile 3", "deck" or "wait".
std::string StepName(LineStep step);

// The deal and the pace a search plays, with the rules' answers it asks most looked up once.
struct Game {
    Game(const Deal& deal, const LineTiming& timing);
    const Deal& deal;
    const LineTiming& timing;
    int pileCards = 0;  // as dealt

    // Whether a card goes onto the stash card (codes 0 to 53; 0 an empty stash or pile: never).
    bool Combines(int stash, int card) const { return combines[stash][card]; }
    // The uncovered card of a pile of `height` cards left (0 for none).
    int TopAt(int pile, int height) const { return tops[pile][height]; }
    // Whether the card a pile of `height` cards left uncovers is a key.
    bool KeyUncovered(int pile, int height) const { return keyUncovered[pile][height]; }
    // The multiplier step a card played at `step` reaches with the combo it makes.
    int NextStep(int step, int combo) const { return nextStep[step][std::min(combo, kComboCap)]; }
    // The awards at each multiplier step.
    std::array<int, 8> card{}, key{}, pile{}, board{}, unlock{};
    // What n more cards in one combo can pay from a step and combo count (combos beyond 28
    // count as 28), the multiplier rising as fast as the combo allows: runBound[step][combo][n].
    static constexpr int kComboCap = 28;
    std::vector<int> runBound;
    int RunBound(int step, int combo, int cards) const {
        constexpr int most = NUMBER_OF_PILES * NUMBER_OF_CARDS_PER_PILE;
        const size_t row = static_cast<size_t>(step * (kComboCap + 1) + std::min(combo, kComboCap));
        return runBound[row * (most + 1) + static_cast<size_t>(std::min(cards, most))];
    }

  private:
    std::array<std::array<bool, 54>, 54> combines{};
    std::array<std::array<int8_t, NUMBER_OF_CARDS_PER_PILE + 1>, NUMBER_OF_PILES> tops{};
    std::array<std::array<bool, NUMBER_OF_CARDS_PER_PILE + 1>, NUMBER_OF_PILES> keyUncovered{};
    std::array<std::array<uint8_t, kComboCap + 1>, 8> nextStep{};
};

struct Position {
    std::array<uint8_t, NUMBER_OF_PILES> heights{};  // cards left in each pile
    uint8_t deckLeft = 0;   // the deck's cards left: the next draw is deal.deck[deckLeft - 1]
    int8_t stashTop = 0;    // its code; 0 for an empty stash
    uint8_t topFrom = 7;    // where the stash top came from: a pile, or 7 the deck
    uint8_t combo = 0;      // the combo count
    uint8_t step = 0;       // the multiplier step
    uint8_t keys = 0;       // keys found
    bool unlockPaid = false;
    uint8_t left = 0;       // pile cards left
    int16_t tap = 0;        // taps made (or let pass) so far
    int32_t score = 0;      // including the time bonus once the board is cleared
    int32_t nextKeyStart = 0;  // the first frame a key found now could count its journey in
    int32_t lockOpens = 0;     // the frame the lock opens in, once every key is found

    int PileCardsLeft() const { return left; }
    bool BoardCleared() const { return left == 0; }
    // What makes two positions of one line length the same for the rest of the hand but for
    // score, combo and the lock's timing: the piles, the deck and where the stash top came from.
    uint64_t Key() const;
};

// What makes two positions of one line length play on alike but for their score, combo and
// multiplier: the piles, the deck, the stash top and the taps, and the state of the keys and
// the lock (how long the key journeys still queue while keys are missing; when the lock
// opens, until it pays).
uint64_t MergeKey(const Game& game, const Position& position);

// A whole line and what it scores.
struct FoundLine {
    int score = 0;
    std::vector<LineStep> steps;
};

// The hand as dealt, its first stash card landed.
Position StartPosition(const Game& game);

// The steps that can be played at the position's next tap, one bit each (bit s for step s),
// and whether one of them can.
uint32_t LegalSteps(const Game& game, const Position& position);
bool Legal(const Game& game, const Position& position, LineStep step);
// Plays it (it must be legal).
void Apply(const Game& game, Position& position, LineStep step);
// No step is left: the hand is over (its board cleared, its deck and moves used up, or its
// time up).
bool Over(const Game& game, const Position& position);
// The score the hand ends with if no tap follows: with the lock's award still to come, if
// every key is found (it pays at the step the hand has then).
int FinalScore(const Game& game, const Position& position);

// The uncovered card of a pile (its code), or 0 for an empty pile.
int TopCode(const Game& game, const Position& position, int pile);

// The searches play these for every position they look at: they are defined here so that
// they inline into the searches' loops.

inline uint64_t Position::Key() const {
    uint64_t key = 0;
    for (uint8_t h : heights) key = key << 4 | h;
    return (key << 6 | deckLeft) << 3 | topFrom;
}

inline uint64_t MergeKey(const Game& game, const Position& p) {
    uint64_t lock = 0;
    if (p.keys < kKeys) {
        const int now = game.timing.TapFrame(p.tap) + 1;
        lock = static_cast<uint64_t>(std::max(0, p.nextKeyStart - now));
    } else if (!p.unlockPaid) {
        lock = static_cast<uint64_t>(p.lockOpens) + 1;
    }
    // 37 bits of piles, deck and stash, 11 of taps, 16 of the lock's frames.
    return p.Key() | static_cast<uint64_t>(p.tap & 0x7FF) << 37 | (lock & 0xFFFF) << 48;
}

inline int TopCode(const Game& game, const Position& position, int pile) {
    return game.TopAt(pile, position.heights[pile]);
}

namespace detail {
inline bool LockOpenAt(const Game& game, const Position& p) {
    return p.keys >= kKeys && p.lockOpens <= game.timing.TapFrame(p.tap);
}

inline void ApplyPile(const Game& game, Position& p, int pile) {
    const LineTiming& timing = game.timing;
    p.combo = static_cast<uint8_t>(p.combo + 1);
    p.step = static_cast<uint8_t>(game.NextStep(p.step, p.combo));
    p.score += game.card[p.step];
    p.stashTop = static_cast<int8_t>(TopCode(game, p, pile));
    p.topFrom = static_cast<uint8_t>(pile);
    const int left = --p.heights[pile];
    --p.left;
    if (left > 0) {
        if (game.KeyUncovered(pile, left)) {
            ++p.keys;
            p.score += game.key[p.step];
            const int start = std::max(timing.TapFrame(p.tap) + 1, p.nextKeyStart);
            p.nextKeyStart = start + timing.journeyFrames;
            if (p.keys == kKeys) p.lockOpens = start + timing.lockFrames - 1;
        }
    } else {
        p.score += game.pile[p.step];
        if (p.BoardCleared())
            p.score += game.board[p.step] + timing.BoardBonus(p.tap, p.deckLeft);
    }
}
}  // namespace detail

inline uint32_t LegalSteps(const Game& game, const Position& p) {
    if (p.BoardCleared() || game.timing.TapFrame(p.tap) >= game.timing.timeoutFrame) return 0;
    const bool open = detail::LockOpenAt(game, p);
    uint32_t steps = 0;
    if (p.deckLeft > 0) steps |= 1u << static_cast<int>(LineStep::Deck);
    if (p.keys >= kKeys && !open) steps |= 1u << static_cast<int>(LineStep::Wait);
    // An empty stash or pile combines with nothing.
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile)
        steps |= static_cast<uint32_t>(game.Combines(p.stashTop, TopCode(game, p, pile))) << pile;
    if (!open) steps &= ~(1u << kLockedPile);
    return steps;
}

inline bool Legal(const Game& game, const Position& p, LineStep step) {
    return (LegalSteps(game, p) >> static_cast<int>(step) & 1) != 0;
}

inline void Apply(const Game& game, Position& p, LineStep step) {
    // The lock's award, once the frame it opens in has passed: at the step the hand had then,
    // which is the step before the next tap.
    if (p.keys >= kKeys && !p.unlockPaid && detail::LockOpenAt(game, p)) {
        p.score += game.unlock[p.step];
        p.unlockPaid = true;
    }
    if (IsPileStep(step)) {
        detail::ApplyPile(game, p, StepPile(step));
    } else if (step == LineStep::Deck) {
        p.combo = 0;
        p.step = 0;
        p.stashTop = game.deal.deck[static_cast<size_t>(p.deckLeft - 1)];
        --p.deckLeft;
        p.topFrom = 7;
    }
    ++p.tap;
}

inline bool Over(const Game& game, const Position& p) {
    return LegalSteps(game, p) == 0;
}

inline int FinalScore(const Game& game, const Position& p) {
    if (p.keys >= kKeys && !p.unlockPaid) return p.score + game.unlock[p.step];
    return p.score;
}

}  // namespace quorvell::analysis
