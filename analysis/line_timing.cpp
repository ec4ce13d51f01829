#include "analysis/line_timing.h"

#include <algorithm>
#include <cmath>

#include "rules/awards.h"
#include "rules/constants.h"
#include "rules/hand.h"

namespace quorvell::analysis {

namespace {
// Hearts codes are their ranks: a two on pile 0 above four more cards, the ace the stash card.
constexpr int8_t kAce = 1, kTwo = 2, kFiller = 26;

Deal OneKeyAway() {
    Deal deal;
    for (int k = 0; k < 4; ++k) deal.piles[0].push_back(kFiller);
    deal.piles[0].push_back(kTwo);
    for (int k = 0; k < 3; ++k) deal.deck.push_back(kFiller);
    deal.deck.push_back(kAce);
    return deal;
}

// Frames of `dt` until `done` holds, counting the frame it holds in.
template <class Done>
int FramesUntil(Hand& hand, float dt, Done done) {
    for (int n = 1; n < 100000; ++n) {
        const std::vector<ClockEvent> events = hand.Advance(dt);
        if (done(events)) return n;
    }
    return 100000;
}

bool Has(const std::vector<ClockEvent>& events, ClockEvent::Kind kind) {
    return std::any_of(events.begin(), events.end(),
                       [kind](const ClockEvent& e) { return e.kind == kind; });
}
}  // namespace

LineTiming LineTiming::For(float paceSeconds, float frameSeconds) {
    LineTiming t;
    frameSeconds = std::clamp(frameSeconds, 1.0f / 240, 0.1f);
    t.frameSeconds = frameSeconds;

    // The model on a rigged deal: the stash card's flight, then the third key found by the
    // first tap, its journey and the lock.
    Hand hand(OneKeyAway(), Constants::GameType::SinglePlay);
    hand.RunClock(false);
    t.landingFrames = FramesUntil(hand, frameSeconds, [&](const std::vector<ClockEvent>& e) {
        return Has(e, ClockEvent::Kind::Landed);
    });
    hand.EditState().keysFound = 2;
    hand.Play(Move::OnPile(0));
    int frame = 0;
    t.lockFrames = 0;
    t.journeyFrames = FramesUntil(hand, frameSeconds, [&](const std::vector<ClockEvent>& e) {
        ++frame;
        if (Has(e, ClockEvent::Kind::LockOpened)) t.lockFrames = frame;
        return !hand.state().playingKey;
    });

    const long perTap = std::lround(paceSeconds / frameSeconds);
    t.framesPerTap = static_cast<int>(std::clamp<long>(perTap, t.landingFrames, 1000000));

    // The countdown as the game's timer runs it: the time step taken off once a frame.
    float left = Constants::TIMELIMIT;
    t.timeLeft.push_back(left);
    while (left > 0) {
        left = left - frameSeconds;
        t.timeLeft.push_back(left > 0 ? left : 0);
    }
    t.timeoutFrame = static_cast<int>(t.timeLeft.size()) - 1;
    for (int tap = 0; t.TapFrame(tap) + t.landingFrames < t.timeoutFrame; ++tap)
        for (int deck = 0; deck < kDeckSizes; ++deck)
            t.boardBonus.push_back(t.ComputeBoardBonus(tap, deck));
    return t;
}

float LineTiming::TimeLeftAt(int frame) const {
    if (frame < 0) return timeLeft.front();
    if (frame >= static_cast<int>(timeLeft.size())) return 0;
    return timeLeft[static_cast<size_t>(frame)];
}

int LineTiming::ComputeBoardBonus(int tap, int deckCards) const {
    const int landing = TapFrame(tap) + landingFrames;
    if (landing >= timeoutFrame) return 0;
    return TimeBonus(TimeLeftAt(landing), deckCards);
}

}  // namespace quorvell::analysis
