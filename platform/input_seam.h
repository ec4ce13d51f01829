#pragma once
// The one way in: every input of a frame reaches the engine through its InputSeam, whether it
// comes from the desktop window, the headless host, a replayed recording or random play:
//   - pointer events (down, up, drag) and key presses,
//   - the player going away from the game (its window loses focus or is minimised, its page
//     is hidden),
//   - screen size changes,
//   - the outside services' callbacks (privacy status, match will begin, service exit) and
//     the device's connectivity,
//   - the frame's time step (Frame runs one engine step).
// Positions are in the host's screen pixels, origin at the top-left corner and y down; the
// seam turns them into the engine's y-up screen space here and nowhere else, when it delivers
// them, with the screen height of the step that delivers them.
//
// Pointer events, keys and callbacks are queued and delivered in the input phase of the next
// step, in the order they came. A callback that a service stand-in raises from its own screens
// (Raise) is queued the same way, except while a recording replays: the recording carries
// that callback as it happened, so the one raised again by the replayed taps is dropped.
//
// Observers see every input as it is fed and every frame's step before it runs: that is what
// a recorder writes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/input.h"
#include "platform/ref.h"

namespace quorvell {

class Component;
class Engine;

struct ScreenPointer {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;
    float x = 0, y = 0;  // host screen pixels, y down
};
struct KeyPress {
    std::string key;  // "Escape"
};
// The game's window lost focus or was minimised, or its page was hidden.
struct WentAway {};
struct ScreenResize {
    int width = 0, height = 0;
};
struct PrivacyStatus {
    bool accepted = false;
};
struct MatchWillBegin {
    float random = 0;  // the match's synchronised random value, 0 to 1
    std::optional<bool> isCash;
    std::optional<float> entryCash;
    std::optional<uint64_t> player;
};
struct ServiceWillExit {};
struct Connectivity {
    bool online = true;
};

using Input = std::variant<ScreenPointer, KeyPress, WentAway, ScreenResize, PrivacyStatus,
                           MatchWillBegin, ServiceWillExit, Connectivity>;

// Whether the input is one of the outside services' callbacks (or connectivity).
bool IsServiceCallback(const Input& input);

class InputObserver {
  public:
    virtual ~InputObserver() = default;
    virtual void OnInput(const Input& input) = 0;
    // Before the step runs.
    virtual void OnFrame(float deltaTime) = 0;
    // After it has run.
    virtual void AfterFrame() {}
};

class InputSeam {
  public:
    explicit InputSeam(Engine& engine) : engine_(engine) {}

    // Anything from outside the game: queued (a resize is pending at once), observed.
    void Feed(const Input& input);
    // A callback raised by a service stand-in's own screens (see above).
    void Raise(const Input& input);
    // One frame of `deltaTime` seconds: observers hear of it, then the engine steps.
    void Frame(float deltaTime);

    // Convenience forms of Feed.
    void Pointer(PointerPhase phase, int id, float x, float y) {
        Feed(ScreenPointer{phase, id, x, y});
    }
    void Resize(int width, int height) { Feed(ScreenResize{width, height}); }
    void Key(const std::string& key) { Feed(KeyPress{key}); }

    // Set while a recording replays.
    void SetReplaying(bool replaying) { replaying_ = replaying; }
    bool replaying() const { return replaying_; }

    // Observers are not owned; remove one before it goes away.
    void AddObserver(InputObserver* observer);
    void RemoveObserver(InputObserver* observer);

    // Key presses go to these listeners while their owner is active and enabled; so does
    // the player's going away, to the away listeners.
    void ListenForKeys(Component& owner, std::function<void(const std::string& key)> listener);
    void ListenForAway(Component& owner, std::function<void()> listener);

    // The engine's input phase: everything queued, in order.
    void DeliverQueued();
    // How many inputs wait for the next input phase.
    size_t queued() const { return queue_.size(); }

    // The inverse of the seam's conversion: an engine screen point (y up) in host pixels, for
    // hosts that aim at something the engine placed.
    Vec2 HostPoint(Vec2 enginePoint) const;

  private:
    void Deliver(const Input& input);
    struct Listener {
        Ref<Component> owner;
        std::function<void(const std::string&)> listener;
    };
    // To every listener whose owner is active and enabled; listeners of destroyed owners go.
    void DeliverTo(std::vector<Listener>& listeners, const std::string& key);

    Engine& engine_;
    std::vector<InputObserver*> observers_;
    std::vector<Input> queue_;
    std::vector<Listener> keyListeners_, awayListeners_;
    bool replaying_ = false;
};

}  // namespace quorvell
