/*
 * Fills the results popup when a hand ends, keeps the best record, and carries out what follows
 * when the popup closes. SetData starts a showing: it sets the countdown, begins the deal's
 * analysis, records the hand, writes both score columns and lets DailyResults adjust them. A
 * showing ends in Close, reached from the countdown, a direct call or Replay, and Close chooses
 * its steps by the screen manager's current game type. The high-score popup at the end is separate
 * and fills its rows from the stored scoreboard.
 */
#include "flow/game_over.h"

#include "flow/daily_results.h"
#include "flow/deal_analysis.h"
#include "flow/hand_ledger.h"
#include "flow/interrupted_match.h"
#include "flow/stored_records.h"
#include "flow/utils.h"
#include "hud/time_humanized.h"
#include "platform/engine.h"
#include "presentation/language_controller.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell {

using GameType = Constants::GameType;

namespace {
constexpr const char* kBestKey = "BESTSTATS";

// Without a screen manager the hand is treated as a tutorial.
GameType CurrentGameType() {
    ScreenManager* screens = ScreenManager::instance();
    return screens ? screens->gameType : GameType::Tutorial;
}

void Show(const Ref<Text>& label, int value) {
    if (Text* text = label.get()) text->text = std::to_string(value);
}
}  // namespace

// ---- best record ----

std::optional<MoveEndState> BestScore::BestData() const {
    std::vector<std::string> problems;
    auto record = ReadStoredRecordText(engine().settings().GetString(kBestKey, ""), problems);
    for (auto& problem : problems) engine().log().Error(std::string(kBestKey) + ": " + problem);
    return record;
}

void BestScore::SetBestData(const MoveEndState& record) {
    engine().settings().SetString(kBestKey, record.ToJson());
}

// The first hand is a new best. With equal scores and 6 rows each, 2 keys found beats 3; a full
// tie is not a new best, so the older record stays.
bool BestScore::IsNewBest(const std::optional<MoveEndState>& best, const MoveEndState& h) {
    if (!best) return true;
    if (best->score != h.score) return best->score < h.score;
    if (best->numberOfPilesRemoved != h.numberOfPilesRemoved)
        return best->numberOfPilesRemoved < h.numberOfPilesRemoved;
    return h.keysfound < best->keysfound;
}

// ---- results ----

void GameOver::Start() {
    if (Image* image = background.get()) image->material = blurMaterial;
}

void GameOver::SetTimerTime(float value) {
    timerTime = value;
    // Running out closes the popup from here, whoever set the time. The time is set to 0 first, so
    // that an uneven last frame, say 0.01 left less 0.016, never shows as negative.
    if (value <= 0) {
        timerTime = 0;
        isCounting = false;
        Close();
    }
    const std::string seconds = std::to_string(Humanize(timerTime).seconds);
    if (Text* text = timerText.get()) text->text = seconds;
    if (Text* text = watchTimerText.get()) text->text = seconds;
}

void GameOver::Update(float deltaTime) {
    if (isCounting) SetTimerTime(timerTime - deltaTime);
}

void GameOver::SetData(const ResponseData& state) {
    // Lets Close work again; it stays shut from one close until the next showing, and before the
    // first.
    closed_ = false;
    SetTimerTime(kCountdown);
    // The tutorial and matches close by themselves; a local hand and the daily deal wait.
    const GameType type = CurrentGameType();
    // Set after the time is filled in. While it is false, Update leaves the time alone and the
    // popup waits for the player.
    isCounting = type == GameType::Tutorial || type == GameType::MultiPlay;
    if (Text* text = timerText.get()) text->gameObject().SetActive(isCounting);
    if (Text* text = watchTimerText.get()) text->gameObject().SetActive(isCounting);
    const bool single = state.gameType == int(GameType::SinglePlay);
    if (GameObject* replay = replayButton.get()) replay->SetActive(single);
    if (Text* text = exitText.get())
        text->text = single ? TextOr(exitCaptionKey, "EXIT") : TextOr(okCaptionKey, "OK");
    // Kept for Close, which needs a match's final score after this call has returned.
    state_ = state;
    // Every hand but the tutorial's has its deal analysed, from now on.
    if (state.gameType != int(GameType::Tutorial))
        if (DealAnalysis* analysis = gameObject().GetComponent<DealAnalysis>())
            analysis->Begin(state.deal);
    // Counted for the statistics as its results show, once per hand.
    RecordHand(engine(), state);
    BestScore* bestScore = gameObject().GetComponent<BestScore>();
    if (!bestScore) {
        engine().log().Error("GameOver: no BestScore beside it");
        return;
    }
    // The comparison is made before WriteScoresToBoard stores a new best; afterwards the hand
    // would only tie with itself. Daily hands compete for this record too.
    WriteScoresToBoard(state, BestScore::IsNewBest(bestScore->BestData(), state.moveEndState));
    // Last, because for a daily hand it writes over the best column just filled.
    if (DailyResults* daily = gameObject().GetComponent<DailyResults>()) daily->Show(state);
}

void GameOver::WriteScoresToBoard(const ResponseData& data, bool isNewBest) {
    const MoveEndState& hand = data.moveEndState;
    BestScore* bestScore = gameObject().GetComponent<BestScore>();
    std::optional<MoveEndState> best;
    // A new best is shown straight from the hand, without reading it back. Otherwise the stored
    // one is read, and zeros show if there is none.
    if (isNewBest) {
        best = hand;
        if (bestScore) bestScore->SetBestData(hand);
    } else if (bestScore) {
        best = bestScore->BestData();
    }
    const MoveEndState shown = best.value_or(MoveEndState{});
    Show(highestComboBest, shown.highestCombo);
    Show(keysFoundBest, shown.keysfound);
    Show(rowsClearedBest, shown.numberOfPilesRemoved);
    Show(scoreBest, shown.score);
    Show(highestComboNow, hand.highestCombo);
    Show(keysFoundNow, hand.keysfound);
    Show(rowsClearedNow, hand.numberOfPilesRemoved);
    Show(scoreNow, hand.score);
}

void GameOver::Close() {
    // Once per showing: the countdown's end and a press in the same frame report once.
    if (closed_) return;
    // Set before the steps below, so that a Close called from within one of them, such as
    // finishTutorial, returns at once.
    closed_ = true;
    isCounting = false;
    switch (CurrentGameType()) {
        case GameType::Tutorial:
            if (finishTutorial) finishTutorial();
            break;
        case GameType::MultiPlay:
            // A match is removed from the interrupted ones before its score is sent.
            if (state_) {
                // Reported now: it is no longer a match to report at the next start.
                interrupted_match::Forget(engine().settings());
                Utils::SendFinalScore(state_->moveEndState.score);
                Utils::SaveScoreToScoreboard(state_->moveEndState);
            }
            break;
        case GameType::SinglePlay:
        case GameType::Daily:
            break;
    }
    if (PopupManager* popups = PopupManager::instance()) popups->CloseGameOverPopup();
    // The day's one attempt is over: back to the main screen.
    if (CurrentGameType() == GameType::Daily)
        if (ScreenManager* screens = ScreenManager::instance()) screens->OpenMainScreen();
}

void GameOver::Replay() {
    ScreenManager* screens = ScreenManager::instance();
    // Comes before the game type changes, because Close picks its steps by the type of the hand
    // just ended: a match replayed after its type became SinglePlay would never send its score. If
    // the popup has closed already, this does nothing and the new hand is still dealt.
    Close();
    if (!screens) return;
    screens->gameType = GameType::SinglePlay;
    // The game screen shows already: it is hidden and shown again, and the board deals anew.
    screens->OpenGameScreen(screens->LastScreen);
}

// ---- high scores ----

void HighScoresController::OnEnable() {
    // Every date row is emptied and its score set to 0 before the entries go in, so that a shorter
    // scoreboard leaves nothing behind from the last showing.
    for (size_t i = 0; i < counts.size(); ++i) {
        if (Text* date = counts[i].get()) {
            date->gameObject().SetActive(true);
            date->text = "";
        }
        if (i < scores.size())
            if (Text* score = scores[i].get()) {
                score->gameObject().SetActive(true);
                score->text = "0";
            }
    }
    ArrangeData();
}

void HighScoresController::ArrangeData() {
    std::vector<MoveEndState> entries = Utils::LoadScoreboardScores();
    for (size_t i = 0; i < entries.size(); ++i) {
        // An entry needs a place in both lists, so the shorter one sets the limit. With 10 rows
        // and 12 entries, the first 10 are shown, one error is logged and the rest are left out.
        if (i >= scores.size() || i >= counts.size()) {
            engine().log().Error("HighScores: more scoreboard entries than rows");
            return;
        }
        if (Text* score = scores[i].get()) {
            score->gameObject().SetActive(true);
            score->text = std::to_string(entries[i].score);
        }
        if (Text* date = counts[i].get()) date->text = entries[i].date;
    }
}

}  // namespace quorvell
