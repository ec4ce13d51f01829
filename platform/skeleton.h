#pragma once
// The skeletal-animation stand-in: a display component that plays named animations of its
// skeleton data on tracks.
//
// Each track has a current entry and a queue. SetAnimation replaces what plays now (and
// clears the queue); AddAnimation queues an entry behind the last one: with delay 0 it starts
// when the entry before it ends (for a looping entry, at the end of its current loop), with a
// positive delay that many seconds after the entry before it started. Every entry has its own
// time scale (0 holds it still). Complete is raised each time an entry reaches the end of its
// animation (once per loop when looping). A frozen display does not advance at all.
// The renderer draws a display from its current entry's animation and time.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/skeleton_data.h"

namespace quorvell {

struct TrackEntry {
    std::string animation;
    float duration = 0;
    bool loop = false;
    float trackTime = 0;  // seconds into the entry (scaled)
    float timeScale = 1;
    float delay = 0;
    int track = 0;

    // Time within the animation (wraps when looping, holds at the end otherwise).
    float AnimationTime() const;
};

class SkeletonAnimation : public Component {
  public:
    SkeletonDataPtr skeletonData;
    bool freeze = false;
    Color color = Color::White();

    TrackEntry* SetAnimation(int track, const std::string& animation, bool loop);
    TrackEntry* AddAnimation(int track, const std::string& animation, bool loop, float delay);
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    // Whether entries wait behind the current one on the track.
    bool HasQueued(int track) const;
    bool HasAnimation(const std::string& animation) const;

    // Animation-complete listeners: (owner, action); removal by owner key.
    using CompleteHandler = std::function<void(const TrackEntry&)>;
    void AddCompleteListener(const void* owner, CompleteHandler handler);
    void RemoveCompleteListener(const void* owner);

    // Advances every track by dt (unless frozen) and raises the events. Called by the engine.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    // Whether the engine's skeleton phase advances it (while enabled).
    bool registered() const { return registered_; }

  private:
    friend class Engine;
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        float previousTime = 0;  // current entry's time at the last Advance
    };
    Track& TrackAt(int track);
    std::unique_ptr<TrackEntry> MakeEntry(int track, const std::string& animation, bool loop);
    void RaiseComplete(const TrackEntry& entry);

    std::vector<Track> tracks_;
    struct Listener {
        const void* owner;
        CompleteHandler handler;
    };
    std::vector<Listener> listeners_;
    bool registered_ = false;
};

}  // namespace quorvell
