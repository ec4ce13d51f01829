#include "board/match_progress.h"

#include "board/board.h"
#include "flow/daily_record.h"
#include "flow/interrupted_match.h"
#include "platform/engine.h"

namespace quorvell {

void MatchProgress::OnEnable() {
    // A new deal comes with every showing of the game screen.
    kept_.reset();
}

void MatchProgress::Update(float) {
    QuorvellSolitaire* b = board.get();
    if (!b || !b->dealt()) return;
    const HandState& state = b->state();
    const bool match = state.type == Constants::GameType::MultiPlay;
    if (!match && state.type != Constants::GameType::Daily) return;
    const Hand& hand = b->hand();
    const Signature now{state.score.Value(),  state.comboindex.Value(), state.keysFound,
                        state.numberOfPilesRemoved, state.highestCombo, state.undos,
                        hand.UnlockComing(),  state.ended};
    if (kept_ && *kept_ == now) return;
    kept_ = now;
    const std::string date = engine().Now().DayMonthYear();
    // After the end of the hand its own record; before, End Game now: no time bonus, the
    // lock's award paid if it is on its way.
    MoveEndState record;
    if (state.ended) {
        record = hand.Record(date);
    } else {
        Hand ended = hand;
        ended.End(true);
        record = ended.Record(date);
    }
    if (match)
        interrupted_match::Keep(engine().settings(), record);
    else
        daily::Write(engine(), daily::KeepAttempt(daily::Read(engine()), record, false));
}

}  // namespace quorvell
