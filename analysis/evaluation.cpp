#include "analysis/evaluation.h"

#include <algorithm>
#include <array>

#include "rules/awards.h"
#include "rules/hand_state.h"
#include "rules/rules.h"

namespace quorvell::analysis {

int UpperBound(const Game& game, const Position& p) {
    const int left = p.PileCardsLeft();
    if (left == 0) return p.score;
    // Every card left in one combo from here, the multiplier rising as fast as it can; every
    // key, pile, the board and the lock at the highest step; no draw, so the whole deck for
    // the time bonus at the earliest tap the board could be cleared.
    int bound = p.score + game.RunBound(p.step, p.combo, left);
    // The step the run ends at bounds every award on the way.
    const int step = std::min(7, std::max<int>(p.step + std::min(left, 7), 0));
    int piles = 0;
    for (uint8_t h : p.heights) piles += h > 0;
    bound += (kKeys - p.keys) * game.key[step] + piles * game.pile[step] + game.board[step];
    if (!p.unlockPaid) bound += game.unlock[step];
    return bound + game.timing.BoardBonus(p.tap + left - 1, p.deckLeft);
}

namespace {
// The run positions one look has met, stamped with the look so that a look starts with
// nothing to clear. A run position is its piles and the pile its stash card came from.
class SeenRuns {
  public:
    void NextLook() { ++stamp_; }
    // Whether the run position is new to this look (it is then remembered).
    bool Insert(uint64_t key) {
        for (size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - kBits);; i = (i + 1) & (kSlots - 1)) {
            if (stamps_[i] != stamp_) {
                stamps_[i] = stamp_;
                keys_[i] = key;
                return true;
            }
            if (keys_[i] == key) return false;
        }
    }
    static constexpr int kMost = 1024;  // fewer than half the slots: a probe always ends

  private:
    static constexpr int kBits = 11;
    static constexpr size_t kSlots = size_t{1} << kBits;
    std::array<uint64_t, kSlots> keys_{};
    std::array<uint32_t, kSlots> stamps_{};
    uint32_t stamp_ = 0;
};

struct RunLook {
    const Game& game;
    SeenRuns& seen;
    int most;
    int looked = 0;

    // Runs reaching the same piles from the same pile have played the same cards, so each is
    // followed once.
    int Longest(const Position& p) {
        const uint32_t legal = LegalSteps(game, p);
        int longest = 0;
        for (int pile = 0; pile < NUMBER_OF_PILES && looked < most; ++pile) {
            if (!(legal >> pile & 1)) continue;
            Position next = p;
            Apply(game, next, PileStep(pile));
            ++looked;
            uint64_t key = 0;
            for (uint8_t h : next.heights) key = key << 4 | h;
            if (!seen.Insert(key << 3 | static_cast<uint64_t>(pile))) continue;
            longest = std::max(longest, 1 + Longest(next));
        }
        return longest;
    }
};
}  // namespace

int LongestRun(const Game& game, const Position& p, int most, int64_t& looked) {
    thread_local SeenRuns seen;
    seen.NextLook();
    RunLook look{game, seen, std::min(most, SeenRuns::kMost)};
    const int longest = look.Longest(p);
    looked += look.looked;
    return longest;
}

int GreedyRun(const Game& game, const Position& p) {
    if (p.stashTop == 0) return 0;
    std::array<uint8_t, NUMBER_OF_PILES> heights = p.heights;
    const bool lockOpen = p.keys >= kKeys && p.lockOpens <= game.timing.TapFrame(p.tap);
    int card = p.stashTop, run = 0;
    // Each card of the run takes a tap, and none is played once time is up.
    while (game.timing.TapFrame(p.tap + run) < game.timing.timeoutFrame) {
        int chosen = -1;
        for (int pile = 0; pile < NUMBER_OF_PILES; ++pile) {
            const int h = heights[pile];
            if (h == 0 || (pile == kLockedPile && !lockOpen)) continue;
            if (game.Combines(card, game.TopAt(pile, h)) && (chosen < 0 || h > heights[chosen]))
                chosen = pile;
        }
        if (chosen < 0) break;
        card = game.TopAt(chosen, heights[chosen]--);
        ++run;
    }
    return run;
}

float Evaluate(const Game& game, const Position& p, const Weights& weights, int64_t* looked) {
    const int left = p.PileCardsLeft();
    if (left == 0) return static_cast<float>(p.score);
    // The cards left, at an average step, those of the run the stash opens at what it pays;
    // the combo under way carries the next few higher.
    int64_t uncounted = 0;
    int64_t& count = looked ? *looked : uncounted;
    int run = 0;
    if (weights.runLook > 0) {
        run = LongestRun(game, p, weights.runLook, count);
    } else if (weights.greedyRun) {
        run = GreedyRun(game, p);
    }
    const float cards = weights.cardValue * static_cast<float>(left - run) +
                        static_cast<float>(game.RunBound(p.step, p.combo, run));
    // The draws the rest of the hand is likely to take, and the bonus of the deck kept.
    const int drawn = weights.greedyRun ? left - run : left;
    const int draws = std::min<int>(p.deckLeft, static_cast<int>(weights.drawsPerCard * drawn + 0.5f));
    const int lastTap = p.tap + left + draws - 1;
    const float bonus = static_cast<float>(game.timing.BoardBonus(lastTap, p.deckLeft - draws));
    const float momentum = 20.0f * static_cast<float>(p.step) * 3.0f;
    const float unlock = p.keys >= kKeys && !p.unlockPaid ? static_cast<float>(game.unlock[p.step]) : 0.f;
    int piles = 0;
    for (uint8_t h : p.heights) piles += h > 0;
    const float later = weights.pileValue * static_cast<float>(piles) +
                        weights.keyValue * static_cast<float>(kKeys - p.keys);
    return static_cast<float>(p.score) + bonus + cards + momentum + unlock + later;
}

}  // namespace quorvell::analysis
