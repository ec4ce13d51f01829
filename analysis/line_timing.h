#pragma once
// When things happen in a line played at a steady pace, counted in frames of the game's clock.
//
// A line is a tap every `framesPerTap` frames, the first once that many frames have passed
// since the deal (the countdown counts from the deal's frame on). Frame numbers here count the
// countdown's frames: frame c is the c-th frame it has counted, and tap k comes just before
// frame TapFrame(k) + 1, the frame that follows it.
//
// How long a card's flight, a key's journey and the lock's opening take in frames is taken
// from the hand's model itself (played on a rigged deal), so that the search times its lines
// exactly as the game does at that frame step.

#include <cstddef>
#include <vector>

namespace quorvell::analysis {

struct LineTiming {
    // A pace of `paceSeconds` per tap, with frames of `frameSeconds` (1/240 to 0.1 s; the
    // headless host's default step is 1/60 s). Paces shorter than a card's flight are raised
    // to it, so that every card has landed by the next tap.
    static LineTiming For(float paceSeconds, float frameSeconds = 1.0f / 60);

    float frameSeconds = 1.0f / 60;
    int framesPerTap = 60;
    // A pile card tapped just before frame c + 1 lands in frame c + landingFrames.
    int landingFrames = 9;
    // A key's journey that first counts in frame s ends in frame s + journeyFrames - 1; the
    // next waiting key counts from s + journeyFrames. When it is the third, the lock opens in
    // frame s + lockFrames - 1.
    int journeyFrames = 200;
    int lockFrames = 115;
    // The first frame the countdown reads 0: the hand has run out of time in it.
    int timeoutFrame = 18000;
    // The countdown after each frame: timeLeft[c] after c frames (index 0 the full limit).
    std::vector<float> timeLeft;

    // The frames counted before tap k (0 the first tap).
    int TapFrame(int tap) const { return (tap + 1) * framesPerTap; }
    float TimeLeftAt(int frame) const;
    // The time bonus of a board cleared by tap `tap` with `deckCards` left: taken when its
    // card lands, none once the time is up.
    int BoardBonus(int tap, int deckCards) const {
        const size_t at = static_cast<size_t>(tap) * kDeckSizes + static_cast<size_t>(deckCards);
        if (tap >= 0 && deckCards >= 0 && deckCards < kDeckSizes && at < boardBonus.size())
            return boardBonus[at];
        return ComputeBoardBonus(tap, deckCards);
    }
    int ComputeBoardBonus(int tap, int deckCards) const;
    // BoardBonus for every tap before the time is up and every deck size, as the searches ask
    // it at each position (filled by For).
    static constexpr int kDeckSizes = 64;
    std::vector<int> boardBonus;
    float pace() const { return frameSeconds * static_cast<float>(framesPerTap); }
};

}  // namespace quorvell::analysis
