#include "analysis/position.h"

#include <algorithm>

#include "rules/awards.h"
#include "rules/hand_state.h"
#include "rules/rules.h"

namespace quorvell::analysis {

std::string StepName(LineStep step) {
    if (IsPileStep(step)) return "pile " + std::to_string(StepPile(step));
    return step == LineStep::Deck ? "deck" : "wait";
}

Game::Game(const Deal& deal_, const LineTiming& timing_) : deal(deal_), timing(timing_) {
    for (const Pile& pile : deal.piles) pileCards += static_cast<int>(pile.size());
    for (int stash = 1; stash < 54; ++stash)
        for (int code = 1; code < 54; ++code) combines[stash][code] = CodesCombine(stash, code);
    for (int step = 0; step < 8; ++step) {
        card[step] = CardPoints(step);
        key[step] = KeyPoints(step);
        pile[step] = PilePoints(step);
        board[step] = BoardPoints(step);
        unlock[step] = UnlockPoints(step);
    }
    const int most = NUMBER_OF_PILES * NUMBER_OF_CARDS_PER_PILE;
    runBound.assign(static_cast<size_t>(8 * (kComboCap + 1) * (most + 1)), 0);
    for (int step = 0; step < 8; ++step)
        for (int combo = 0; combo <= kComboCap; ++combo) {
            int* row = &runBound[static_cast<size_t>((step * (kComboCap + 1) + combo) * (most + 1))];
            int s = step, c = combo;
            for (int n = 1; n <= most; ++n) {
                ++c;
                s = NextMultiplierStep(s, c);
                row[n] = row[n - 1] + card[s];
            }
        }
}

int Game::RunBound(int step, int combo, int cards) const {
    const int most = NUMBER_OF_PILES * NUMBER_OF_CARDS_PER_PILE;
    combo = std::min(combo, kComboCap);
    cards = std::min(cards, most);
    return runBound[static_cast<size_t>((step * (kComboCap + 1) + combo) * (most + 1) + cards)];
}

uint64_t Position::Key() const {
    uint64_t key = 0;
    for (uint8_t h : heights) key = key << 4 | h;
    return (key << 6 | deckLeft) << 3 | topFrom;
}

uint64_t MergeKey(const Game& game, const Position& p) {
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

Position StartPosition(const Game& game) {
    Position p;
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile)
        p.heights[pile] = static_cast<uint8_t>(game.deal.piles[pile].size());
    p.left = static_cast<uint8_t>(game.pileCards);
    const int deck = static_cast<int>(game.deal.deck.size());
    if (deck > 0) {
        p.stashTop = game.deal.deck[static_cast<size_t>(deck - 1)];
        p.deckLeft = static_cast<uint8_t>(deck - 1);
    }
    return p;
}

int TopCode(const Game& game, const Position& position, int pile) {
    const int h = position.heights[pile];
    return h == 0 ? 0 : game.deal.piles[pile][static_cast<size_t>(h - 1)];
}

namespace {
bool InTime(const Game& game, const Position& p) {
    return game.timing.TapFrame(p.tap) < game.timing.timeoutFrame;
}

bool LockOpenAt(const Game& game, const Position& p) {
    return p.keys >= kKeys && p.lockOpens <= game.timing.TapFrame(p.tap);
}

// The lock's award, once the frame it opens in has passed: at the step the hand had then,
// which is the step before the next tap.
void PayUnlockIfOpened(const Game& game, Position& p) {
    if (p.keys >= kKeys && !p.unlockPaid && LockOpenAt(game, p)) {
        p.score += game.unlock[p.step];
        p.unlockPaid = true;
    }
}

void ApplyPile(const Game& game, Position& p, int pile) {
    const LineTiming& timing = game.timing;
    p.combo = static_cast<uint8_t>(p.combo + 1);
    p.step = static_cast<uint8_t>(NextMultiplierStep(p.step, p.combo));
    p.score += game.card[p.step];
    p.stashTop = static_cast<int8_t>(TopCode(game, p, pile));
    p.topFrom = static_cast<uint8_t>(pile);
    const int left = --p.heights[pile];
    --p.left;
    if (left > 0) {
        if (IsKeyPosition(pile, left - 1)) {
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
}  // namespace

uint32_t LegalSteps(const Game& game, const Position& p) {
    if (p.BoardCleared() || !InTime(game, p)) return 0;
    const bool open = LockOpenAt(game, p);
    uint32_t steps = 0;
    if (p.deckLeft > 0) steps |= 1u << static_cast<int>(LineStep::Deck);
    if (p.keys >= kKeys && !open) steps |= 1u << static_cast<int>(LineStep::Wait);
    if (p.stashTop == 0) return steps;
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile) {
        const int h = p.heights[pile];
        if (h == 0 || (pile == kLockedPile && !open)) continue;
        if (game.Combines(p.stashTop, game.deal.piles[pile][static_cast<size_t>(h - 1)]))
            steps |= 1u << pile;
    }
    return steps;
}

bool Legal(const Game& game, const Position& p, LineStep step) {
    return (LegalSteps(game, p) >> static_cast<int>(step) & 1) != 0;
}

void Apply(const Game& game, Position& p, LineStep step) {
    PayUnlockIfOpened(game, p);
    if (IsPileStep(step)) {
        ApplyPile(game, p, StepPile(step));
    } else if (step == LineStep::Deck) {
        p.combo = 0;
        p.step = 0;
        p.stashTop = game.deal.deck[static_cast<size_t>(p.deckLeft - 1)];
        --p.deckLeft;
        p.topFrom = 7;
    }
    ++p.tap;
}

bool Over(const Game& game, const Position& p) {
    return LegalSteps(game, p) == 0;
}

int FinalScore(const Game& game, const Position& p) {
    if (p.keys >= kKeys && !p.unlockPaid) return p.score + game.unlock[p.step];
    return p.score;
}

}  // namespace quorvell::analysis
