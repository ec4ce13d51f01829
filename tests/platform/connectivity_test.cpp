// The interfaces' change watch: it must say "may have changed" at first (the first look
// must happen) and, while it listens, stay quiet when nothing has changed.
#include <gtest/gtest.h>

#include "platform/connectivity.h"

namespace quorvell {
namespace {

TEST(InterfaceChangesTest, FirstCallLooksThenQuietUntilANotice) {
    InterfaceChanges changes;
    EXPECT_TRUE(changes.MayHaveChanged());
    if (!changes.listening()) {
        // Without the system's notices every look must list the interfaces.
        EXPECT_TRUE(changes.MayHaveChanged());
        return;
    }
    EXPECT_FALSE(changes.MayHaveChanged());
    EXPECT_FALSE(changes.MayHaveChanged());
}

}  // namespace
}  // namespace quorvell
