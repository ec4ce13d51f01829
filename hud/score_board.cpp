/*
 * Keeps the displayed total and animates the text towards it. A ScoreUpdate event reaches the
 * payload overload of SetScore, which notes the old total and passes the points to the integer
 * overload, where the count starts. tweenID remembers the latest count so that a new award or
 * ResetScore can stop it.
 */
#include "hud/score_board.h"

#include <algorithm>
#include <climits>
#include <string>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "presentation/sound_controller.h"
#include "rules/score_data.h"

namespace quorvell {

namespace {
int TruncateToInt(float value) {
    // Converting an out-of-range float to int is undefined, so the value is clamped first, in
    // double, which holds both int limits exactly. A count at 129.9 shows 129.
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}
}  // namespace

void ScoreBoard::OnEnable() {
    EventManager::StartListening(NotificationType::ScoreUpdate, {this, &ScoreBoard::SetScore});
}

void ScoreBoard::OnDisable() {
    EventManager::StopListening(NotificationType::ScoreUpdate, {this, &ScoreBoard::SetScore});
}

void ScoreBoard::SetScore(const Payload& payload) {
    auto record = payload.AsRecord<ScoreData>();
    if (!record) {
        engine().log().Error(DebugName() + ": ScoreUpdate without a score record");
        return;
    }
    // With 120 shown and 50 landing, the count runs from 120 to 170. An award landing midway
    // starts from 170, since score already holds the full total.
    oldScore = score;
    SetScore(record->score);
}

void ScoreBoard::SetScore(int value) {
    score += value;
    engine().log().Debug("value : " + std::to_string(value) +
                         "     score : " + std::to_string(score));
    if (score == 0) {
        if (scoreText) scoreText->text = "0";
        return;
    }
    // Two counts running together would both write the same text.
    if (tweenID != -1) engine().tweens().Cancel(tweenID);
    if (SoundController* sound = SoundController::instance()) sound->PlaySound(SoundType::Score);
    Ref<Text> text = scoreText;
    Tween& count = engine().tweens().Value(gameObject(), static_cast<float>(oldScore),
                                           static_cast<float>(score), 0.6f);
    count.OwnedBy(*this).SetEase(Ease::InCirc).OnUpdate([text](float current) {
        if (Text* t = text.get()) t->text = std::to_string(TruncateToInt(current));
    });
    tweenID = count.id();
}

void ScoreBoard::ResetScore(int value) {
    if (tweenID != -1) engine().tweens().Cancel(tweenID);
    tweenID = -1;
    score = value;
    if (scoreText) scoreText->text = std::to_string(value);
}

bool ScoreBoard::Counting() const {
    // The id outlives a finished count, so it takes the tween manager to tell whether that count
    // still runs.
    return tweenID != -1 && engine().tweens().IsRunning(tweenID);
}

}  // namespace quorvell
