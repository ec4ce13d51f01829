#include "analysis/line_replay.h"

#include "rules/hand.h"

namespace quorvell::analysis {

namespace {
Move ToMove(LineStep step) {
    return step == LineStep::Deck ? Move::OnDeck() : Move::OnPile(StepPile(step));
}
}  // namespace

ReplayedLine ReplayLine(const Deal& deal, const LineTiming& timing,
                        const std::vector<LineStep>& line) {
    ReplayedLine result;
    // The tutorial's cards are played as a free hand; match and practice hands alike.
    Hand hand(deal, Constants::GameType::SinglePlay);
    int frame = 0;
    auto runTo = [&](int until) {
        for (; frame < until && !hand.state().ended; ++frame) hand.Advance(timing.frameSeconds);
    };
    for (size_t k = 0; k < line.size(); ++k) {
        runTo(timing.TapFrame(static_cast<int>(k)));
        if (line[k] == LineStep::Wait) continue;
        if (!hand.Play(ToMove(line[k])).played()) {
            result.refusedTap = static_cast<int>(k);
            break;
        }
    }
    // What the last taps started runs on (the last card lands, the lock opens) until the hand
    // ends, at the latest when its time is up.
    for (; frame <= timing.timeoutFrame + 1 && !hand.state().ended; ++frame)
        hand.Advance(timing.frameSeconds);
    result.score = hand.state().score.Value();
    return result;
}

}  // namespace quorvell::analysis
