#pragma once
// A tournament match is never lost silently. While one is played, the record End Game would
// report if it were pressed now (after the end of the hand: the results' own record) is kept
// in the settings store under kKey (board/match_progress.h keeps it up to date); the results'
// close, which reports the match, forgets it first. A match left before that (the page
// reloaded or closed, the window closed, the game stopped) is still kept at the next start:
// the first time the main screen shows, it is forgotten, its score is reported to the
// tournament service and its record entered in the local scoreboard, as the results' close
// would have done, and the popup "MatchInterrupted" tells the player. Forgotten before it is
// reported, it is reported once at most, never twice.

#include <optional>
#include <string>

#include "platform/graphics.h"
#include "platform/object.h"
#include "rules/move_records.h"

namespace quorvell {

class Engine;
class SettingsStore;

namespace interrupted_match {

inline constexpr const char* kKey = "matchInProgress";

// The record kept for the match being played; forgetting it.
void Keep(SettingsStore& settings, const MoveEndState& record);
void Forget(SettingsStore& settings);
// The kept record; none when there is none or it cannot be read (the problem is logged).
std::optional<MoveEndState> Kept(Engine& engine);
// A kept match, reported and entered as its results would have: forgotten first, then its
// score to the tournament service and its record to the scoreboard. Its record, or none when
// there was none.
std::optional<MoveEndState> ReportKept(Engine& engine);

}  // namespace interrupted_match

// On the main screen: at its first showing, a match kept from before is reported and the
// player told ("MatchInterrupted", its score in the body).
class InterruptedMatchReport : public Component {
  public:
    void OnEnable() override;

  private:
    bool looked_ = false;
};

// The popup that says so: its body shows the key's text with the score for "{0}".
class MatchInterruptedPopup : public Component {
  public:
    static constexpr const char* kBodyKey = "matchInterruptedBody";
    Ref<Text> body;
    void Show(int score);
};

}  // namespace quorvell
