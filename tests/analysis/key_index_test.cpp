// The searches' key table keeps only a 32-bit hash of each key: among a few hundred thousand
// keys some hashes are bound to be equal, and each key must still find its own index, as the
// table grows, after it is cleared and when it is filled anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "analysis/key_index.h"

namespace quorvell::analysis {
namespace {

// Keys shaped like the searches' merge keys: small counts in fields of a 64-bit word.
std::vector<uint64_t> ManyKeys(uint64_t count) {
    std::vector<uint64_t> keys;
    for (uint64_t i = 0; i < count; ++i) keys.push_back(i << 37 | ((i * 2654435761u) & 0x1FFFFFFFFFull));
    return keys;
}

TEST(KeyIndex, EachKeyFindsItsOwnIndexThroughGrowthClearingAndRefilling) {
    const std::vector<uint64_t> keys = ManyKeys(200000);
    KeyIndex table(16);
    std::vector<uint64_t> stored;  // the key each index stands for, as a search's list holds it
    const auto keyOf = [&](uint32_t index) { return stored[index]; };

    for (int round = 0; round < 2; ++round) {
        // Stored once, in another order each round (so that each index stands for another key).
        stored.clear();
        for (size_t k = 0; k < keys.size(); ++k) {
            const uint64_t key = round == 0 ? keys[k] : keys[keys.size() - 1 - k];
            ASSERT_EQ(table.FindOrInsert(key, static_cast<uint32_t>(stored.size()), keyOf),
                      KeyIndex::kNone)
                << "round " << round << ": key " << key << " was new";
            stored.push_back(key);
        }
        EXPECT_EQ(table.size(), keys.size());
        for (uint32_t index = 0; index < stored.size(); ++index)
            ASSERT_EQ(table.FindOrInsert(stored[index], 0xABCDu, keyOf), index)
                << "round " << round << ": key " << stored[index];
        table.Clear();
        EXPECT_EQ(table.size(), 0u);
    }

    // Filled anew with Insert (as after a cut), every other key: those find their indexes,
    // the others are new.
    stored.clear();
    for (size_t k = 0; k < keys.size(); k += 2) {
        table.Insert(keys[k], static_cast<uint32_t>(stored.size()));
        stored.push_back(keys[k]);
    }
    for (size_t k = 0; k < keys.size(); ++k) {
        const uint32_t found = table.FindOrInsert(keys[k], static_cast<uint32_t>(stored.size()), keyOf);
        if (k % 2 == 0) {
            ASSERT_EQ(found, k / 2) << "key " << keys[k];
        } else {
            ASSERT_EQ(found, KeyIndex::kNone) << "key " << keys[k];
            stored.push_back(keys[k]);
        }
    }
}

}  // namespace
}  // namespace quorvell::analysis
