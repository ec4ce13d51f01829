#pragma once
// What a hand pays, and for what. Every award of a move is its base points times the move's
// factor, the multiplier step + 1; the time bonus is not multiplied.
//
//   card    a pile card moved onto the stash          20 x factor
//   key     a key card uncovered                      25 x factor
//   pile    a pile emptied                            60 x factor
//   board   all seven piles emptied                   65 x factor (with the pile's)
//   unlock  the lock opened (at the step of that moment)  50 x factor
//   bonus   the board cleared with time and deck cards left: seconds x 0.5 x deck cards,
//           in single precision, truncated

#include "rules/hide_number.h"

namespace quorvell {

inline const HideNumber SCORE_NORMAL{20};
inline const HideNumber SCORE_KEYFOUND{25};
inline const HideNumber SCORE_UNLOCK{50};
inline const HideNumber SCORE_FINISH_PILE{60};
inline const HideNumber SCORE_FINISH_GAME{65};

// Why points were paid.
enum class AwardKind { Card, Key, Pile, Board, Unlock, TimeBonus };

// The points of each kind of award at a multiplier step (0 to 7).
int CardPoints(int step);
int KeyPoints(int step);
int PilePoints(int step);
int BoardPoints(int step);
int UnlockPoints(int step);
// The time bonus: remaining seconds x 0.5 x deck cards left, in single precision, truncated.
int TimeBonus(float remainingSeconds, int deckCards);

}  // namespace quorvell
