#pragma once
// The game-wide helper component: the conversion of a screen point into the board's game
// area, which every card uses on a release; the tournament's final score report; the local
// scoreboard of the five best match results, kept under "boardScores" as a compact JSON
// array, best score first, the older of equal scores first.

#include "platform/graphics.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/single_instance.h"

#include <vector>

#include "rules/move_records.h"

namespace quorvell {

class Utils : public Component, public SingleInstance<Utils> {
  public:
    // The game's one (instance()) is the first one created; a later one destroys its own object.

    // Set in the layout.
    Ref<Canvas> gameCanvas;    // the game screen's canvas
    Ref<GameObject> gameArea;  // the parent of every card object

    // Screen point (x, y in pixels, y up; z ignored) to (local x, local y, 0) in gameArea,
    // seen through the camera that renders gameCanvas.
    Vec3 FindClickingPositionToCard(Vec3 screenPosition) const;

    // Pauses the ambient sound and reports `score` to the tournament service.
    static void SendFinalScore(int score);
    // Inserts a result after every entry with at least its score; the sixth entry drops out.
    static void SaveScoreToScoreboard(const MoveEndState& state);
    // The stored scoreboard, best first; an unreadable one reads as empty (logged).
    static std::vector<MoveEndState> LoadScoreboardScores();
    static constexpr size_t kScoreboardSize = 5;

    void Awake() override;
    void Start() override;  // takes renderCamera from gameCanvas

  private:
    Ref<Camera> renderCamera;
};

}  // namespace quorvell
