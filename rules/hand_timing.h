#pragma once
// How long the parts of a move that finish later take, in seconds. The hand's clock times its
// rules by them (a card's landing turns the next card up; the lock opens after the third key's
// journey has reached its glow) and the board and the HUD animate by the same numbers, so that
// what is shown and what the rules decide happen together.

namespace quorvell {

struct HandTiming {
    // A card's flight onto the stash; it lands when this is over.
    static constexpr float kFlight = 0.14f;
    // A found key's journey: it waits, rises to the middle of the board, glows, waits again,
    // flies to the lock and fades. Keys found meanwhile wait their turn.
    static constexpr float kKeyRiseDelay = 0.3f, kKeyRise = 0.8f;
    static constexpr float kKeyFlightDelay = 1.5f, kKeyFlight = 0.5f;
    static constexpr float kKeyFade = 0.2f;
    // The lock's opening, from the moment the third key starts to glow.
    static constexpr float kLockOpening = 0.8f;
};

}  // namespace quorvell
