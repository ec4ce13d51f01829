#pragma once
// A table from 64-bit keys to indexes into a list kept beside it, for merging positions met
// twice: open addressing, grown as it fills, and emptied in time proportional to what it holds.
//
// A slot holds an index and a 32-bit hash of its key, 8 bytes: the searches' tables outgrow
// the processor's nearer caches, and each probe of a new key is likely a wait for memory, so
// the smaller the table the better. The key itself is in the list: when a hash matches, the
// caller's `keyOf(index)` gives the key to compare.

#include <cstdint>
#include <vector>

namespace quorvell::analysis {

class KeyIndex {
  public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    explicit KeyIndex(size_t slots = 1024) { Resize(slots); }

    // The index stored for the key, or kNone; `insert` is stored for a new key.
    template <class KeyOf>
    uint32_t FindOrInsert(uint64_t key, uint32_t insert, const KeyOf& keyOf) {
        if ((used_.size() + 1) * 2 > slots_.size()) Grow();
        const uint32_t hash = Hash(key);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash >> shift_;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.index == kNone) {
                slot = {hash, insert};
                used_.push_back(static_cast<uint32_t>(i));
                return kNone;
            }
            if (slot.hash == hash && keyOf(slot.index) == key) return slot.index;
        }
    }
    // Stores `index` for a key that nothing stored has (as when the table is filled anew).
    void Insert(uint64_t key, uint32_t index) {
        if ((used_.size() + 1) * 2 > slots_.size()) Grow();
        Place({Hash(key), index});
    }
    // Starts fetching the key's first slot into the cache, for a FindOrInsert soon after.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[Hash(key) >> shift_]); }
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
        uint32_t hash = 0;
        uint32_t index = kNone;
    };
    // The top bits of the hash choose the first slot, so a grown table places a slot from its
    // hash alone.
    static uint32_t Hash(uint64_t key) {
        key ^= key >> 31;
        key *= 0x9E3779B97F4A7C15ull;
        return static_cast<uint32_t>((key ^ (key >> 29)) >> 32);
    }
    void Resize(size_t n) {
        size_t slots = 16;
        int bits = 4;
        while (slots < n) {
            slots *= 2;
            ++bits;
        }
        slots_.assign(slots, Slot{});
        shift_ = 32 - bits;
    }
    void Place(Slot slot) {
        const size_t mask = slots_.size() - 1;
        size_t i = slot.hash >> shift_;
        while (slots_[i].index != kNone) i = (i + 1) & mask;
        slots_[i] = slot;
        used_.push_back(static_cast<uint32_t>(i));
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        Resize(old.size() * 2);
        used_.clear();
        for (const Slot& slot : old)
            if (slot.index != kNone) Place(slot);
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> used_;
    int shift_ = 0;
};

}  // namespace quorvell::analysis
