#pragma once
// The state of one hand as plain values, copied as a whole (no heap unless something is under
// way: a card in flight, a key's journey).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/constants.h"
#include "rules/deal.h"
#include "rules/fixed_list.h"
#include "rules/hide_number.h"

namespace quorvell {

inline constexpr int NUMBER_OF_UNDOS = 1;
inline constexpr int kLockedPile = 6;
inline constexpr int kKeys = 3;
inline constexpr int kStashCapacity = NUMBER_OF_PILES * NUMBER_OF_CARDS_PER_PILE + kDeckCards;

// Pile positions dealt face up in every pile, and where the keys lie.
inline constexpr std::array<int, 2> kOpenCardIDs{4, 5};
inline constexpr std::array<std::array<int, 2>, kKeys> kKeyPositions{{{0, 3}, {2, 3}, {4, 3}}};
bool IsKeyPosition(int pile, int index);

// A card on its way onto the stash: it lands once `elapsed` reaches HandTiming::kFlight.
struct Flight {
    int8_t code = 0;
    int8_t pile = -1;  // where it came from; -1 the deck
    int move = 0;
    float elapsed = 0;
};

// A found key on its journey to the lock (or waiting for its turn).
struct KeyJourney {
    enum class Stage : int8_t { Rise, Flight, Fade };
    int keysFound = 0;  // the keys found, this one included
    int move = 0;
    Stage stage = Stage::Rise;
    float elapsed = 0;  // in the current stage
};

// What the undo restores: the state before the last accepted move.
struct UndoRecord {
    int score = 0;
    int combo = 0;
    bool jokerused = false;
    int keysFound = 0;
    bool keyFound = false;
    int highestCombo = 0;
    int pilesRemoved = 0;
    bool unlockPaid = false;
};

struct HandState {
    Deal deal;  // as dealt; never changed
    Constants::GameType type = Constants::GameType::SinglePlay;

    // The live piles (index 0 first dealt, the last the uncovered card), which of their cards
    // show their face (bit k for card k), and whether each pile's last card may be played
    // (not while the card above it is still on its way, nor the locked card, nor after the end).
    std::array<Pile, NUMBER_OF_PILES> piles;
    std::array<uint8_t, NUMBER_OF_PILES> faceUp{};
    std::array<bool, NUMBER_OF_PILES> uncovered{};
    DeckCodes deck;  // the last is the top
    // The stash, the last its top, and where each of its cards came from (-1 the deck).
    FixedList<int8_t, kStashCapacity> stash;
    FixedList<int8_t, kStashCapacity> stashFrom;

    HideNumber score, comboindex, multiplyID;  // the score, the combo count, the multiplier step
    int undoScore = -1;                        // the score before the last pile move
    int keysFound = 0;
    bool keyFound = false;  // the last pile move uncovered a key
    int numberOfPilesRemoved = 0;
    int highestCombo = 0;
    int undos = NUMBER_OF_UNDOS;
    bool jokerused = false;
    int moves = 0;  // accepted moves so far; each is numbered by this count
    std::optional<UndoRecord> states;

    // The lock: open once its opening has ended; its award is paid once.
    bool lockOpen = false;
    bool unlockPaid = false;
    int unlockPoints = 0;
    int unlockMove = 0;  // the move that found the third key

    // The tutorial's steps shown so far (0 to 21); it gates moves while 20 or less.
    int tutorialStep = 0;
    bool ended = false;

    // The countdown of the time limit.
    float timeLeft = Constants::TIMELIMIT;
    bool clockRunning = false;

    // What is under way.
    std::vector<Flight> flights;  // oldest first
    std::optional<KeyJourney> playingKey;
    std::vector<KeyJourney> waitingKeys;  // oldest first
    bool lockOpening = false;
    float lockTime = 0;

    bool FaceUp(int pile, int index) const { return (faceUp[pile] >> index) & 1; }
    void SetFaceUp(int pile, int index, bool up) {
        const uint8_t bit = static_cast<uint8_t>(1u << index);
        faceUp[pile] = static_cast<uint8_t>(up ? faceUp[pile] | bit : faceUp[pile] & ~bit);
    }
    int StashTop() const { return stash.empty() ? 0 : stash.back(); }
    bool IsTutorial() const { return type == Constants::GameType::Tutorial; }
};

}  // namespace quorvell
