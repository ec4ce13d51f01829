/*
 * Converts a release point into the board's local coordinates, hands the final score to the
 * tournament service and keeps the best results in the settings store. The conversion looks
 * through the camera that Start takes from the canvas, so it counts on Start having run. Saving a
 * result goes through loading: the stored list is read, the new entry is placed by score and the
 * whole array is written back.
 */
#include "flow/utils.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "flow/stored_records.h"
#include "platform/engine.h"
#include "platform/sdk.h"
#include "presentation/sound_controller.h"

namespace quorvell {

void Utils::Awake() {
    ClaimSingle(*this);
}

void Utils::Start() {
    if (Canvas* canvas = gameCanvas.get()) renderCamera = canvas->worldCamera;
}

Vec3 Utils::FindClickingPositionToCard(Vec3 screenPosition) const {
    Vec2 local = ScreenPointToLocalPointInRectangle(gameArea->rect(), screenPosition.xy(),
                                                    renderCamera.get());
    return {local.x, local.y, 0};
}

void Utils::SendFinalScore(int score) {
    if (SoundController* sound = SoundController::instance()) sound->PauseAmbient();
    if (Engine* engine = Engine::Current()) engine->sdks().tournament->ReportFinalScore(score);
}

std::vector<MoveEndState> Utils::LoadScoreboardScores() {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    std::vector<std::string> problems;
    // Problems are only logged; whatever entries the reader still returns are used.
    auto entries = ReadStoredScoreboard(engine->settings().GetString("boardScores", ""), problems);
    for (auto& problem : problems) engine->log().Error("boardScores: " + problem);
    return entries;
}

void Utils::SaveScoreToScoreboard(const MoveEndState& state) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<MoveEndState> list = LoadScoreboardScores();
    // Counts on descending order: with 900, 700, 700, 400 stored, a new 700 goes in just before
    // 400.
    auto lower = std::find_if(list.begin(), list.end(),
                              [&](const MoveEndState& e) { return e.score < state.score; });
    list.insert(lower, state);
    // One insertion needs at most one removal; a result below five stored ones is itself dropped.
    if (list.size() > kScoreboardSize) list.pop_back();
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + list[i].ToJson();
    engine->settings().SetString("boardScores", text + "]");
}

}  // namespace quorvell
