// The window's place and size between runs: what is written reads back, and a file that is
// damaged or holds a size the window cannot have reads as none.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/window_memory.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

TEST(WindowMemory, WhatIsWrittenReadsBackAndAnUnusableFileReadsAsNone) {
    TempDir dir;
    const std::string folder = dir.File("");
    EXPECT_FALSE(LoadWindowGeometry(folder)) << "nothing written yet";
    std::string error;
    ASSERT_TRUE(SaveWindowGeometry(folder, {-40, 1200, 700, 1100, true}, error)) << error;
    const auto back = LoadWindowGeometry(folder);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 1200);
    EXPECT_EQ(back->width, 700);
    EXPECT_EQ(back->height, 1100);
    EXPECT_TRUE(back->maximised);

    const char* unusable[] = {
        "",
        "{\"x\": 10, \"y\": 10, \"width\": 700",
        "[10, 10, 700, 1100]",
        R"({"x": 10, "y": 10, "width": 63, "height": 900})",
        R"({"x": 10, "y": 10, "width": 700, "height": 9000})",
        R"({"x": 10, "y": 10, "width": 700.5, "height": 900})",
        R"({"x": 99999999999, "y": 10, "width": 700, "height": 900})",
        R"({"x": "left", "y": 10, "width": 700, "height": 900})",
        R"({"y": 10, "width": 700, "height": 900})",
    };
    for (const char* text : unusable) {
        SCOPED_TRACE(text);
        std::ofstream(dir.File(kWindowFile), std::ios::trunc) << text;
        EXPECT_FALSE(LoadWindowGeometry(folder));
    }
    EXPECT_FALSE(LoadWindowGeometry("")) << "no data folder";
}

}  // namespace
}  // namespace quorvell
