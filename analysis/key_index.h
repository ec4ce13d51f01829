#pragma once
// A table from 64-bit keys to indexes into a list kept beside it, for merging positions met
// twice: open addressing, grown as it fills, and emptied in time proportional to what it holds.

#include <cstdint>
#include <vector>

namespace quorvell::analysis {

class KeyIndex {
  public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    explicit KeyIndex(size_t slots = 1024) : slots_(RoundUp(slots)) {}

    // The index stored for the key, or kNone; `insert` is stored for a new key.
    uint32_t FindOrInsert(uint64_t key, uint32_t insert) {
        if ((used_.size() + 1) * 2 > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.index == kNone) {
                slot = {key, insert};
                used_.push_back(static_cast<uint32_t>(i));
                return kNone;
            }
            if (slot.key == key) return slot.index;
        }
    }
    // Starts fetching the key's first slot into the cache, for a FindOrInsert soon after: a
    // search's table is larger than the cache, and a probe otherwise waits for memory.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[Mix(key) & (slots_.size() - 1)]); }
    void Clear() {
        for (uint32_t i : used_) slots_[i].index = kNone;
        used_.clear();
    }
    size_t size() const { return used_.size(); }
    size_t MemoryUsed() const {
        return slots_.capacity() * sizeof(Slot) + used_.capacity() * sizeof(uint32_t);
    }

  private:
    struct Slot {
        uint64_t key = 0;
        uint32_t index = kNone;
    };
    static size_t RoundUp(size_t n) {
        size_t slots = 16;
        while (slots < n) slots *= 2;
        return slots;
    }
    static uint64_t Mix(uint64_t key) {
        key ^= key >> 31;
        key *= 0x9E3779B97F4A7C15ull;
        return key ^ (key >> 29);
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, Slot{});
        used_.clear();
        for (const Slot& slot : old)
            if (slot.index != kNone) FindOrInsert(slot.key, slot.index);
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> used_;
};

}  // namespace quorvell::analysis
