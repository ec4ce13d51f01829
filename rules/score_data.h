#pragma once
// One award of points, handed from the board to the floating points and on to the score
// display: the points of this award, the board's score before the last pile move, and the
// combo count when the award was made. `move` names the board's move that made it (0 for
// none), so that what is still on its way from a move that is undone can be dropped.

#include <memory>

namespace quorvell {

class ScoreData {
  public:
    ScoreData(int score_, int oldScore_, int combo_, int move_ = 0)
        : score(score_), oldScore(oldScore_), combo(combo_), move(move_) {}
    int score = 0;
    int oldScore = 0;
    int combo = 0;
    int move = 0;
};
using ScoreDataPtr = std::shared_ptr<const ScoreData>;

inline ScoreDataPtr MakeScoreData(int score, int oldScore, int combo, int move = 0) {
    return std::make_shared<const ScoreData>(score, oldScore, combo, move);
}

}  // namespace quorvell
