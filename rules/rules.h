#pragma once
// The board's decisions as plain functions, callable without a scene: ranks and the combine
// rule, the multiplier step, the shrouded pile codes, whether a move is left and the gates that
// refuse a tap. The awards are in rules/awards.h.

#include <vector>

namespace quorvell {

// Rank value of a code: 1 (ace) to 13 (king); 0 for the joker.
int RankValue(int code);
bool IsJoker(int code);
// Ranks next to each other (king and ace are neighbours) or either card a joker.
bool Combines(int stashValue, bool stashJoker, int cardValue, bool cardJoker);
inline bool CodesCombine(int stashCode, int cardCode) {
    return Combines(RankValue(stashCode), IsJoker(stashCode), RankValue(cardCode),
                    IsJoker(cardCode));
}

// The combo counts that must be exceeded to reach each multiplier step.
inline constexpr int MULTIPLY_THRESHOLD[8] = {0, 3, 6, 10, 14, 18, 22, 27};
// The step after a combine that made the combo count `combo`: one step up at most, 7 at most.
int NextMultiplierStep(int step, int combo);

// What the end-of-hand test knows about the hand.
struct PileTop {
    int code = 0;
    bool faceUp = false;
};
struct HandFacts {
    std::vector<PileTop> tops;  // the uncovered card of each pile that still has cards
    int deckCards = 0;
    int stashTop = 0;            // 0 when the stash is empty
    bool cardsInFlight = false;  // a card still on its way to the stash
    bool unlockComing = false;   // all keys found, the lock not open yet
};
// Whether a move is left, or may still come. A card on its way counts as a move to come
// (its landing turns the next card up), and so does the lock about to open; a face-down top
// counts as nothing. A cleared board has none left.
bool MoveLeft(const HandFacts& hand);

// The lock gate: a card of the locked pile plays only once every key has been found.
bool LockGateOpen(int pile, int lockedPile, int keysFound, int keysNeeded);
// The deck takes a tap only while pile cards are left to play: once the last one has gone,
// the hand is cleared and a draw would only cost the time bonus.
bool DeckTakesTap(int pileCardsLeft);
// The tutorial gate for a tap on a card of `pile` (-1 the deck) at tutorial step `step`
// (1-based into cardQue: the pile each step plays, 8 any, -1 the deck). Before the first step
// and past the script, nothing plays; at step 20 anything but the scripted pile plays too.
bool TutorialTakesTap(int step, int pile, const std::vector<int>& cardQue);

// The dealt codes of every pile with the cards not shown replaced (-1, -2 key, -3 lock).
std::vector<std::vector<int>> ShroudedPiles(const std::vector<std::vector<int>>& piles,
                                            int keysFound, int lockedPile,
                                            const std::vector<int>& openCardIDs,
                                            const std::vector<std::pair<int, int>>& keys);

}  // namespace quorvell
