/*
 * Answers each rules question from its arguments alone, keeping nothing between calls. Card codes
 * become ranks and a joker flag, which the combine test compares; the end-of-hand test runs that
 * comparison on the face-up pile tops once quicker answers are exhausted.
 */
#include "rules/rules.h"

#include <algorithm>

#include "rules/move_records.h"

namespace quorvell {

int RankValue(int code) {
    if (code >= 53) return 0;
    if (code < 14) return code;
    // The king's remainder is 0, so it is mapped back: 26 gives 13, 27 gives 1.
    int value = code % 13;
    return value == 0 ? 13 : value;
}

bool IsJoker(int code) {
    return code >= 53;
}

bool Combines(int stashValue, bool stashJoker, int cardValue, bool cardJoker) {
    if (stashJoker || cardJoker) return true;
    // Modulo 13 turns the king into 0, next to both ace (1) and queen (12 + 1 wraps to 0). Jokers
    // must be handled before this, as their rank 0 would pass for a king.
    int f = stashValue % 13, c = cardValue % 13;
    return f == (c + 1) % 13 || c == (f + 1) % 13;
}

// The comparison is strict: from step 0, combo 3 stays and combo 4 moves to step 1.
int NextMultiplierStep(int step, int combo) {
    // Past the last threshold there is no next step to reach.
    if (step + 1 < 8 && MULTIPLY_THRESHOLD[step + 1] < combo) return step + 1;
    return step;
}

bool MoveLeft(const HandFacts& hand) {
    // Tested before the empty board, so the hand lasts until its final card has landed.
    if (hand.cardsInFlight) return true;
    if (hand.tops.empty()) return false;
    if (hand.deckCards > 0 || hand.unlockComing) return true;
    // An empty stash's 0 would otherwise act as a king and match an ace or queen.
    if (hand.stashTop == 0) return false;
    return std::any_of(hand.tops.begin(), hand.tops.end(), [&](const PileTop& top) {
        return top.faceUp && CodesCombine(hand.stashTop, top.code);
    });
}

bool LockGateOpen(int pile, int lockedPile, int keysFound, int keysNeeded) {
    return pile != lockedPile || keysFound >= keysNeeded;
}

bool DeckTakesTap(int pileCardsLeft) {
    return pileCardsLeft > 0;
}

bool TutorialTakesTap(int step, int pile, const std::vector<int>& cardQue) {
    if (step < 1 || static_cast<size_t>(step) > cardQue.size()) return false;
    int q = cardQue[static_cast<size_t>(step - 1)];
    return q == 8 || (pile == q && q != -1) || (pile != q && step == 20);
}

std::vector<std::vector<int>> ShroudedPiles(const std::vector<std::vector<int>>& piles,
                                            int keysFound, int lockedPile,
                                            const std::vector<int>& openCardIDs,
                                            const std::vector<std::pair<int, int>>& keys) {
    std::vector<std::vector<int>> out;
    for (size_t j = 0; j < piles.size(); ++j) {
        std::vector<int> shrouded;
        int pile = static_cast<int>(j);
        int last = static_cast<int>(piles[j].size()) - 1;
        for (int i = 0; i <= last; ++i) {
            bool open = std::find(openCardIDs.begin(), openCardIDs.end(), i) != openCardIDs.end();
            bool isKey = std::find(keys.begin(), keys.end(), std::make_pair(pile, i)) != keys.end();
            // Until three keys are found, even the locked pile's open positions stay hidden.
            if ((keysFound >= 3 || pile != lockedPile) && (open || i == last))
                shrouded.push_back(piles[j][static_cast<size_t>(i)]);
            else if (pile == lockedPile && i == last)
                shrouded.push_back(kLockedCard);
            else
                shrouded.push_back(isKey ? kHiddenKey : kHiddenCard);
        }
        out.push_back(std::move(shrouded));
    }
    return out;
}

}  // namespace quorvell
