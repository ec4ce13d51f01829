#pragma once
// The results popup ("GameOver"): the hand's highest combo, keys found, rows cleared and
// score beside the best record; after a match or a practice hand, the deal analyser's best
// line for the hand's cards (flow/deal_analysis.h, on the same object); a 20-second countdown
// in the tutorial and in matches, after which the popup closes by itself. Closing finishes the hand's flow by the game type: the
// tutorial hands over to the tournament, a match reports its final score and enters the
// scoreboard, a local hand only closes, the daily deal goes back to the main screen (its
// part of the popup: flow/daily_results.h). The close runs once per showing. A match's or a
// practice hand's results also go into the hand ledger (flow/hand_ledger.h).
//
// BestScore, on the same object, keeps the best record under "BESTSTATS".

#include <functional>
#include <optional>
#include <string>

#include "platform/graphics.h"
#include "platform/object.h"
#include "rules/move_records.h"

namespace quorvell {

class BestScore : public Component {
  public:
    // None when nothing is stored or what is stored cannot be read (logged).
    std::optional<MoveEndState> BestData() const;
    void SetBestData(const MoveEndState& record);
    // Whether a hand's record beats the best: a higher score; with equal scores more rows
    // cleared; with equal rows too, fewer keys found.
    static bool IsNewBest(const std::optional<MoveEndState>& best, const MoveEndState& hand);
};

class GameOver : public Component {
  public:
    static constexpr float kCountdown = 20;

    // Set in the layout.
    Ref<Text> highestComboNow, keysFoundNow, rowsClearedNow, scoreNow;
    Ref<Text> highestComboBest, keysFoundBest, rowsClearedBest, scoreBest;
    Ref<GameObject> replayButton;
    Ref<Text> exitText;
    Ref<Image> background;
    std::string blurMaterial;
    Ref<Text> timerText;
    Ref<Text> watchTimerText;  // the countdown again, where it shows while a line is watched
    float timerTime = 0;
    bool isCounting = false;
    // Finishes the tutorial when a tutorial hand's results close.
    std::function<void()> finishTutorial;
    // The text keys of the close control's caption for a local hand ("EXIT") and for the
    // others ("OK"); without the language resource the English texts stand.
    std::string exitCaptionKey = "resultsExit", okCaptionKey = "resultsOk";

    float TimerTime() const { return timerTime; }
    void SetTimerTime(float value);

    void SetData(const ResponseData& state);
    void Close();
    // The replay control: a new local hand.
    void Replay();
    void WriteScoresToBoard(const ResponseData& data, bool isNewBest);

    void Start() override;
    void Update(float deltaTime) override;

    const std::optional<ResponseData>& state() const { return state_; }

  private:
    std::optional<ResponseData> state_;
    bool closed_ = true;
};

// The high-score popup: row i shows the date and score of scoreboard entry i; rows without
// an entry show an empty date and "0".
class HighScoresController : public Component {
  public:
    std::vector<Ref<Text>> counts;  // dates
    std::vector<Ref<Text>> scores;

    void ArrangeData();
    void OnEnable() override;
};

}  // namespace quorvell
