#include "board/match_progress.h"

#include "board/board.h"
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
    if (state.type != Constants::GameType::MultiPlay) return;
    const Hand& hand = b->hand();
    const Signature now{state.score.Value(),  state.comboindex.Value(), state.keysFound,
                        state.numberOfPilesRemoved, state.highestCombo, state.undos,
                        hand.UnlockComing(),  state.ended};
    if (kept_ && *kept_ == now) return;
    kept_ = now;
    const std::string date = engine().Now().DayMonthYear();
    if (state.ended) {
        interrupted_match::Keep(engine().settings(), hand.Record(date));
        return;
    }
    // End Game now: no time bonus, the lock's award paid if it is on its way.
    Hand ended = hand;
    ended.End(true);
    interrupted_match::Keep(engine().settings(), ended.Record(date));
}

}  // namespace quorvell
