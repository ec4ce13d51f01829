#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink(...) { co_await WaitSeconds{0.5}; ...; co_await WaitFrame{}; ... }
//   component.StartRoutine(Blink(...));
//
// A routine runs synchronously up to its first wait. A wait, even of 0 seconds, resumes on a
// later frame, never inside the call that started it: WaitSeconds{s} resumes in the routine
// phase of the first later frame at which s seconds of engine time have passed since the
// wait began; WaitFrame{} in the next frame's routine phase. A routine stops for good when
// its owner is disabled or destroyed. An exception inside it is logged with the owner's name
// and ends that routine. Each started routine has an id (never 0), by which it can be stopped
// on its own or asked whether it still runs.

#include <exception>
#include <vector>
#include "platform/coroutine.h"

#include "platform/ref.h"

namespace quorvell {

class Component;
class Engine;

struct WaitSeconds {
    double seconds = 0;
};
struct WaitFrame {};

class Routine {
  public:
    struct promise_type {
        double resumeAt = 0;
        int resumeFrame = 0;
        std::exception_ptr error;
        Engine* engine = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        coro::suspend_always await_transform(WaitSeconds wait);
        coro::suspend_always await_transform(WaitFrame wait);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// Keeps the running routines and resumes them in the routine phase.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler() { Clear(); }

    // Returns the routine's id; 0 when it ended before its first wait or could not start.
    int Start(Component& owner, Routine routine);
    void Stop(int id);
    bool IsRunning(int id) const;
    void StopOwnedBy(const Component& owner);
    void ResumeDue();
    void Clear();
    size_t running() const { return slots_.size(); }

  private:
    struct Slot {
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        bool stopped = false;
        int id = 0;
    };
    void StopSlot(size_t index);
    // Runs the routine until its next wait; returns whether it is still waiting.
    bool Resume(Slot& slot);

    Engine& engine_;
    std::vector<Slot> slots_;
    int runningDepth_ = 0;
    int nextId_ = 1;
};

}  // namespace quorvell
