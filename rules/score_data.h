#pragma once
// One award of points, handed from the board to the floating points and on to the score
// display: the points of this award, the board's score before the last pile move, and the
// combo count when the award was made.

#include <memory>

namespace quorvell {

class ScoreData {
  public:
    ScoreData(int score_, int oldScore_, int combo_)
        : score(score_), oldScore(oldScore_), combo(combo_) {}
    int score = 0;
    int oldScore = 0;
    int combo = 0;
};
using ScoreDataPtr = std::shared_ptr<const ScoreData>;

inline ScoreDataPtr MakeScoreData(int score, int oldScore, int combo) {
    return std::make_shared<const ScoreData>(score, oldScore, combo);
}

}  // namespace quorvell
