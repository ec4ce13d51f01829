/*
 * Walks the lines on a stack of its own, so that Work can stop between steps and go on later. The
 * constructor enters the start position; Work then plays the top frame's next step on a copy and
 * ends, drops or enters the result. While frames remain, path_ holds one step fewer than stack_
 * has frames. Each better line raises Floor(), which cuts later branches.
 */
#include "analysis/exact_search.h"

#include <algorithm>

#include "analysis/evaluation.h"
#include "rules/hand_state.h"

namespace quorvell::analysis {

namespace {
uint64_t Mix(uint64_t key) {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
}
}  // namespace

ExactSearch::ExactSearch(const Game& game, int floor, size_t tableBytes)
    : game_(game), floor_(floor) {
    // A power of two, as SeenNoWorse masks the hash to a slot, and at least 1024 however small
    // tableBytes is.
    size_t entries = 1024;
    while (entries * 2 * sizeof(Entry) <= tableBytes) entries *= 2;
    table_.assign(entries, Entry{});
    Enter(StartPosition(game));
}

size_t ExactSearch::MemoryUsed() const {
    return table_.capacity() * sizeof(Entry) + stack_.capacity() * sizeof(Frame) +
           path_.capacity();
}

void ExactSearch::Enter(const Position& position) {
    Frame frame;
    frame.position = position;
    std::array<float, kStepKinds> value{};
    for (int s = 0; s < kStepKinds; ++s) {
        const LineStep step = static_cast<LineStep>(s);
        if (!Legal(game_, position, step)) continue;
        Position child = position;
        Apply(game_, child, step);
        value[frame.count] = Evaluate(game_, child);
        frame.order[frame.count++] = step;
    }
    // No frame is pushed here, which Work takes as the sign to drop the step from path_.
    if (frame.count == 0) {
        Ended(position);
        return;
    }
    // The most promising first, so that good lines raise the floor early.
    for (int i = 1; i < frame.count; ++i)
        for (int j = i; j > 0 && value[j] > value[j - 1]; --j) {
            std::swap(value[j], value[j - 1]);
            std::swap(frame.order[j], frame.order[j - 1]);
        }
    stack_.push_back(frame);
}

void ExactSearch::Ended(const Position& position) {
    const int score = FinalScore(game_, position);
    if (score > Floor()) best_ = FoundLine{score, path_};
}

bool ExactSearch::SeenNoWorse(const Position& p) {
    // Positions that play on alike: the same piles, deck, stash top, tap and lock; the key
    // queue matters only while keys are still to be found.
    const int now = game_.timing.TapFrame(p.tap) + 1;
    // Counted from now, so that queues already run out compare alike.
    const int queue = p.keys < kKeys ? std::max(p.nextKeyStart, now) - now : 0;
    uint64_t hash = Mix(p.Key());
    hash = Mix(hash ^ (static_cast<uint64_t>(p.tap) << 1 | p.unlockPaid));
    hash = Mix(hash ^ static_cast<uint64_t>(static_cast<uint32_t>(p.lockOpens)));
    // The low bit set keeps a hash from being 0, the mark of an empty entry.
    hash = Mix(hash ^ static_cast<uint64_t>(static_cast<uint32_t>(queue)) << 20) | 1;
    // A slot keeps the latest position alone. With 300 points stored, 280 at the same combo and
    // step is dropped, while 320 at a lower combo is followed and stored instead.
    Entry& entry = table_[hash & (table_.size() - 1)];
    if (entry.hash == hash && entry.score >= p.score && entry.combo >= p.combo &&
        entry.step >= p.step)
        return true;
    entry = Entry{hash, p.score, p.combo, p.step};
    return false;
}

int64_t ExactSearch::Work(int64_t budget) {
    int64_t done = 0;
    while (!stack_.empty() && done < budget) {
        Frame& top = stack_.back();
        if (top.next == top.count) {
            stack_.pop_back();
            if (!path_.empty()) path_.pop_back();
            continue;
        }
        const LineStep step = top.order[top.next++];
        Position child = top.position;
        Apply(game_, child, step);
        ++generated_;
        ++done;
        path_.push_back(step);
        // SeenNoWorse comes last because it stores what it is asked about: a position cut by its
        // bound takes no slot.
        const bool enter = !child.BoardCleared() && UpperBound(game_, child) > Floor() &&
                           !SeenNoWorse(child);
        const size_t depth = stack_.size();
        if (child.BoardCleared())
            Ended(child);
        else if (enter)
            Enter(child);
        // Entered: the path stays for the new frame; else the step is done with.
        if (stack_.size() == depth) path_.pop_back();
    }
    return done;
}

}  // namespace quorvell::analysis
