/*
 * Runs coroutines as timed routines. Start takes over a routine's handle, keeps it in a slot and
 * runs it to its first wait; await_transform notes in the promise when it may go on, and
 * ResumeDue, called once its time has come, resumes it through Resume. Slots are found again by
 * handle after any resume, since the running body may start or stop routines and so change slots_.
 * While runningDepth_ is above 0, stopping only marks a slot, and the coroutine is destroyed
 * later.
 */
#include "platform/routine.h"

#include "platform/engine.h"

namespace quorvell {

namespace {
// Slack in seconds for rounding in the clock: a wait due at 0.5 also resumes at 0.4999995 instead
// of a frame late.
constexpr double kTimeEpsilon = 1e-6;
}

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    // A wait of 0.5 begun at time 2.0 in frame 120 gives resumeAt 2.5 and resumeFrame 121. The
    // frame bound is what makes a wait of 0 seconds leave the current frame.
    resumeAt = engine->time() + wait.seconds;
    resumeFrame = engine->frame() + 1;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitFrame) {
    resumeAt = engine->time();
    resumeFrame = engine->frame() + 1;
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

int RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (!owner.isActiveAndEnabled()) {
        // An inactive component cannot run routines.
        handle.destroy();
        return 0;
    }
    // The body has not begun yet, because initial_suspend holds it, so the engine is set before
    // the first co_await reads its clock.
    handle.promise().engine = &engine_;
    const int id = nextId_++;
    slots_.push_back(Slot{handle, Ref<Component>(&owner), &owner, false, id});
    // The vector may grow while the routine runs; work on a copy and write back by handle.
    Slot slot = slots_.back();
    if (!Resume(slot)) {
        // Resume has already destroyed the coroutine; just its slot is left to remove.
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].handle == handle) slots_.erase(slots_.begin() + static_cast<long>(i));
        return 0;
    }
    return id;
}

void RoutineScheduler::Stop(int id) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == id) {
            StopSlot(i);
            return;
        }
    }
}

bool RoutineScheduler::IsRunning(int id) const {
    for (auto& slot : slots_)
        if (slot.id == id && !slot.stopped) return true;
    return false;
}

void RoutineScheduler::StopSlot(size_t index) {
    if (runningDepth_ > 0) {
        // It may be on the stack right now: mark it, it is destroyed when it suspends.
        slots_[index].stopped = true;
    } else {
        slots_[index].handle.destroy();
        slots_.erase(slots_.begin() + static_cast<long>(index));
    }
}

bool RoutineScheduler::Resume(Slot& slot) {
    Routine::Handle handle = slot.handle;
    ++runningDepth_;
    handle.resume();
    --runningDepth_;
    auto& promise = handle.promise();
    if (promise.error) {
        // The body may have destroyed its own owner, so the Ref is tested before the name is read.
        std::string who = slot.owner ? slot.owner->DebugName() : std::string("routine");
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            engine_.log().Error(who + ": " + e.what());
        } catch (...) {
            engine_.log().Error(who + ": unknown error in a routine");
        }
    }
    // A routine that stopped itself was marked in slots_, not in the caller's copy, so the mark is
    // read from there.
    bool stopped = false;
    for (auto& s : slots_)
        if (s.handle == handle) stopped = s.stopped;
    if (handle.done() || promise.error || stopped) {
        handle.destroy();
        return false;
    }
    return true;
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (size_t i = 0; i < slots_.size();) {
        // Compared by address alone, so this works whether or not the owner's Ref is still alive.
        if (slots_[i].ownerKey == &owner && !slots_[i].stopped) {
            bool erased = runningDepth_ == 0;
            StopSlot(i);
            // After an erase the next slot has moved to index i; after a mere mark it has not.
            if (!erased) ++i;
        } else {
            ++i;
        }
    }
}

void RoutineScheduler::ResumeDue() {
    // Snapshot: routines started during this phase wait for a later frame anyway.
    std::vector<Routine::Handle> due;
    for (auto& slot : slots_) {
        auto& p = slot.handle.promise();
        if (!slot.stopped && engine_.frame() >= p.resumeFrame &&
            engine_.time() + kTimeEpsilon >= p.resumeAt)
            due.push_back(slot.handle);
    }
    for (auto handle : due) {
        size_t index = slots_.size();
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].handle == handle) index = i;
        // A routine resumed earlier in this pass may have stopped this one.
        if (index == slots_.size() || slots_[index].stopped) continue;
        Slot slot = slots_[index];
        if (!slot.owner || !slot.owner->isActiveAndEnabled()) {
            slot.stopped = true;
            slots_[index].stopped = true;
        }
        bool waiting = !slot.stopped && Resume(slot);
        if (!waiting) {
            for (size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].handle == handle) {
                    // Resume destroys the coroutines that it ends. This one was not resumed, as
                    // its owner is gone or inactive, so it is destroyed here.
                    if (slot.stopped) handle.destroy();
                    slots_.erase(slots_.begin() + static_cast<long>(i));
                    break;
                }
            }
        }
    }
    // Routines stopped while they were running are destroyed now that nothing runs.
    if (runningDepth_ == 0) {
        for (size_t i = 0; i < slots_.size();) {
            if (slots_[i].stopped) {
                slots_[i].handle.destroy();
                slots_.erase(slots_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
}

// Destroys every coroutine at once without marking, so it must not be called from inside a running
// routine.
void RoutineScheduler::Clear() {
    for (auto& slot : slots_) slot.handle.destroy();
    slots_.clear();
}

}  // namespace quorvell
