/*
 * Plays named animations on numbered tracks, each with a current entry and a queue of entries to
 * follow. SetAnimation replaces what a track plays and empties its queue, while AddAnimation
 * appends to it. Advance moves every current entry's time on, tells the listeners when one reaches
 * its end, and then starts the queued entry that is due. Listeners may change tracks and listeners
 * while they are being called, so RaiseComplete works on copies and Advance looks its track up
 * again afterwards.
 */
#include "platform/skeleton.h"

#include <cmath>

#include "platform/engine.h"

namespace quorvell {

// With a duration of 2 and a track time of 5, a looping entry is at 1 and any other holds its end
// at 2.
float TrackEntry::AnimationTime() const {
    if (duration <= 0) return 0;
    if (loop) return std::fmod(trackTime, duration);
    return trackTime < duration ? trackTime : duration;
}

// Creates missing tracks and takes a negative number as track 0. Growing may move the Track
// objects, so a reference to one must not be kept across another call; the entries are allocated
// separately and stay put.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (track < 0) track = 0;
    if (static_cast<size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

bool SkeletonAnimation::HasAnimation(const std::string& animation) const {
    return skeletonData && skeletonData->Find(animation) != nullptr;
}

std::unique_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& animation,
                                                         bool loop) {
    const SkeletonAnimationData* data = skeletonData ? skeletonData->Find(animation) : nullptr;
    if (!data) {
        throw std::runtime_error("animation not found: " + animation + " in skeleton " +
                                 (skeletonData ? skeletonData->name : std::string("(none)")));
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->duration = data->duration;
    entry->loop = loop;
    entry->track = track;
    return entry;
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    // Looked up before any track is touched, so an unknown name throws and leaves what is playing
    // as it was.
    const SkeletonAnimationData* data = skeletonData ? skeletonData->Find(animation) : nullptr;
    if (!data) return MakeEntry(track, animation, loop).release();  // throws: not found
    Track& t = TrackAt(track);
    t.queue.clear();
    // The track's entry is reused: setting animations is frequent (a meter resets every
    // light at once) and need not allocate.
    if (!t.current) t.current = std::make_unique<TrackEntry>();
    // The entry may come from an earlier animation, so its time, speed and delay are reset below.
    // Pointers handed out for it before now describe the new animation.
    TrackEntry& entry = *t.current;
    entry.animation = animation;
    entry.duration = data->duration;
    entry.loop = loop;
    entry.trackTime = 0;
    entry.timeScale = 1;
    entry.delay = 0;
    entry.track = track;
    t.previousTime = 0;
    return &entry;
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& animation, bool loop,
                                            float delay) {
    auto entry = MakeEntry(track, animation, loop);
    entry->delay = delay;
    Track& t = TrackAt(track);
    // On an empty track the entry starts at once, whatever its delay.
    if (!t.current) {
        t.current = std::move(entry);
        t.previousTime = 0;
        return t.current.get();
    }
    t.queue.push_back(std::move(entry));
    return t.queue.back().get();
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
    // Asking about a track never creates it, unlike TrackAt.
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

const TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

bool SkeletonAnimation::HasQueued(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return false;
    return !tracks_[static_cast<size_t>(track)].queue.empty();
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    // Drops the current entry and the queue without telling the listeners; pointers to those
    // entries are no longer valid.
    tracks_[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimation::AddCompleteListener(const void* owner, CompleteHandler handler) {
    listeners_.push_back({owner, std::move(handler)});
}

void SkeletonAnimation::RemoveCompleteListener(const void* owner) {
    // Removes every handler registered under this owner, not just one.
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void SkeletonAnimation::RaiseComplete(const TrackEntry& entry) {
    // The copy keeps the loop valid when a handler adds or removes listeners. One added meanwhile
    // waits for the next completion, and one whose owner was removed meanwhile is skipped by the
    // check below.
    auto snapshot = listeners_;
    TrackEntry copy = entry;  // a listener may replace the entry
    for (auto& l : snapshot) {
        bool stillThere = false;
        for (auto& now : listeners_) stillThere |= now.owner == l.owner;
        if (stillThere) engine().Guard(*this, [&] { l.handler(copy); });
    }
}

void SkeletonAnimation::Advance(float deltaTime) {
    // Time spent frozen is not made up later: the entries go on from where they stopped.
    if (freeze) return;
    // The size is read anew each round, since a listener may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track* t = &tracks_[i];
        if (!t->current) continue;
        TrackEntry* entry = t->current.get();
        float before = entry->trackTime;
        entry->trackTime += deltaTime * entry->timeScale;
        float after = entry->trackTime;
        bool completed = false;
        float overshoot = 0;
        if (entry->duration > 0 && entry->timeScale != 0) {
            // The end of an iteration was crossed during this step.
            float cyclesBefore = std::floor(before / entry->duration);
            float cyclesAfter = std::floor(after / entry->duration);
            if (entry->loop) {
                // With a duration of 2, a step from 3.5 to 4.5 goes from cycle 1 to 2 and
                // overshoots by 0.5. A step across several ends still completes once.
                completed = cyclesAfter > cyclesBefore;
                overshoot = after - cyclesAfter * entry->duration;
            } else {
                // Requiring the time before the step to be short of the end keeps a finished entry
                // from completing again on every step.
                completed = before < entry->duration && after >= entry->duration;
                overshoot = after - entry->duration;
            }
        }
        // A queued entry with a positive delay starts that long after the current one began.
        bool next = false;
        if (!t->queue.empty()) {
            float delay = t->queue.front()->delay;
            // Without a delay the queued entry waits for the end of the current iteration. The
            // last condition lets it in when a non-looping entry had already ended before it was
            // queued, or has no length and so never completes.
            next = delay > 0 ? after >= delay
                             : completed || (!entry->loop && after >= entry->duration);
            if (delay > 0) overshoot = after - delay;
        }
        if (completed) {
            RaiseComplete(*entry);
            t = &tracks_[i];  // listeners may have changed the tracks
            // ClearTrack in a listener may have freed the entry, so only its address is compared.
            // If the track now holds another entry or none, the decision taken above no longer
            // applies.
            if (t->current.get() != entry) continue;
        }
        // The queue is tested again because a listener calling SetAnimation has emptied it.
        if (next && !t->queue.empty()) {
            t->current = std::move(t->queue.front());
            t->queue.pop_front();
            // The time past the switch carries over so that a chain does not drift: a delay of 1.5
            // noticed at 1.7 starts the next entry at 0.2.
            t->current->trackTime = overshoot > 0 ? overshoot : 0;
        }
    }
}

// Paired with OnDisable, so that the engine has this skeleton registered only while it is enabled.
void SkeletonAnimation::OnEnable() {
    engine().RegisterSkeleton(this);
}
void SkeletonAnimation::OnDisable() {
    engine().UnregisterSkeleton(this);
}

}  // namespace quorvell
