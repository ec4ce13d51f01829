// Synthesised clips kept between runs: made once per build, read back after, and made again
// whenever the file is not this build's or not whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/clip_cache.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

struct CountedClip {
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
    std::shared_ptr<int> made = std::make_shared<int>(0);
    CountedClip() {
        clip->name = "ambient";
        clip->length = 0.01f;
        clip->render = [made = made](std::vector<int16_t>& out) {
            ++*made;
            out = {1, -2, 3, -4, 32767, -32768};
        };
    }
};

const std::vector<int16_t> kSamples = {1, -2, 3, -4, 32767, -32768};

TEST(ClipCacheTest, AClipIsMadeOncePerBuildAndReadBackAfter) {
    TempDir dir;
    const std::string cacheDir = dir.File("cache");
    {
        CountedClip first;
        EXPECT_EQ(ClipCache(cacheDir, "build 1").Samples(*first.clip), kSamples);
        EXPECT_EQ(*first.made, 1);
    }
    CountedClip next;  // the next run: a fresh clip, the same build
    EXPECT_EQ(ClipCache(cacheDir, "build 1").Samples(*next.clip), kSamples);
    EXPECT_EQ(*next.made, 0);

    CountedClip rebuilt;  // another build never reads this one's file
    EXPECT_EQ(ClipCache(cacheDir, "build 2").Samples(*rebuilt.clip), kSamples);
    EXPECT_EQ(*rebuilt.made, 1);
}

TEST(ClipCacheTest, AFileThatIsNotWholeIsMadeAgainAndRewritten) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 3); }},
        {"a sample changed",
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-2, std::ios::end);
             f.put('\x55');
         }},
        {"bytes after the end", [](const std::string& p) { std::ofstream(p, std::ios::app) << "x"; }},
        {"not a cache file", [](const std::string& p) { std::ofstream(p) << "hello"; }},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ClipCache cache(dir.File("cache"), "build");
        CountedClip first;
        cache.Samples(*first.clip);
        c.damage(cache.PathFor(*first.clip));

        CountedClip again;
        EXPECT_EQ(cache.Samples(*again.clip), kSamples);
        EXPECT_EQ(*again.made, 1);
        CountedClip after;  // the file written anew is read back
        EXPECT_EQ(cache.Samples(*after.clip), kSamples);
        EXPECT_EQ(*after.made, 0);
    }
}

TEST(ClipCacheTest, WithoutAWritableDirectoryTheClipIsStillMade) {
    TempDir dir;
    std::ofstream(dir.File("taken")) << "a file where the directory would go";
    const ClipCache cache(dir.File("taken") + "/cache", "build");
    CountedClip clip;
    EXPECT_EQ(cache.Samples(*clip.clip), kSamples);
    CountedClip again;
    EXPECT_EQ(cache.Samples(*again.clip), kSamples);
    EXPECT_EQ(*again.made, 1);
}

// A cache folder that is a link, or a clip's file that is a link or a pipe: the clip is made
// and nothing outside the folder is read or written.
TEST(ClipCacheTest, NothingIsReadOrWrittenThroughALink) {
    struct Case {
        const char* name;
        void (*plant)(const std::string& cacheDir, const std::string& file, const fs::path& out);
    };
    const Case cases[] = {
        {"the folder is a link",
         [](const std::string& d, const std::string&, const fs::path& out) {
             fs::create_symlink(out, d);
         }},
        {"the file is a link",
         [](const std::string& d, const std::string& f, const fs::path& out) {
             fs::create_directories(d);
             fs::create_symlink(out / "precious.pcm", f);
         }},
        {"the file is a pipe",
         [](const std::string& d, const std::string& f, const fs::path&) {
             fs::create_directories(d);
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path outside = dir.File("outside");
        fs::create_directories(outside);
        {
            // A file this build wrote, moved out of the way: only a link could bring it back.
            CountedClip clip;
            const ClipCache cache(outside.string(), "build");
            cache.Samples(*clip.clip);
            fs::rename(cache.PathFor(*clip.clip), outside / "precious.pcm");
        }
        const std::string before = ReadBytes((outside / "precious.pcm").string());
        const ClipCache cache(dir.File("cache"), "build");
        CountedClip clip;
        c.plant(dir.File("cache"), cache.PathFor(*clip.clip), outside);
        EXPECT_EQ(cache.Samples(*clip.clip), kSamples);
        EXPECT_EQ(*clip.made, 1) << "never read through the link";
        EXPECT_EQ(ReadBytes((outside / "precious.pcm").string()), before);
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(outside)) ++files;
        EXPECT_EQ(files, 1);
    }
}

TEST(ClipCacheTest, ASilentClipHasNoSamplesAndNoFile) {
    TempDir dir;
    const ClipCache cache(dir.File("cache"), "build");
    const AudioClipPtr silent = MakeSilentClip("pause", 1);
    EXPECT_TRUE(cache.Samples(*silent).empty());
    EXPECT_FALSE(fs::exists(cache.PathFor(*silent)));
}

}  // namespace
}  // namespace quorvell
