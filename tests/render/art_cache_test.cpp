// Rasterized pictures kept between runs: what a file must be to be used, what the folder
// keeps, and the renderer storing pictures at rest during start-up and reading them back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/art_cache.h"
#include "platform/sdl/picture_raster.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/surface_target.h"

namespace quorvell {
namespace {

namespace fs = std::filesystem;

// Checks the cache of rasterized pictures at three levels: the files themselves, the keys they are
// stored under, and the renderer that fills and reads them. The cache tests rasterize a small
// picture, store it under a key, then disturb the file or its folder and see whether Load refuses
// it and Store recovers. The renderer tests draw the same badge over and over on an SDL surface
// and count the files that appear. The fixtures share one temporary folder per test, and every
// picture is rasterized here with this one font cache, which lives as long as the process.
FontCache& Fonts() {
    static FontCache fonts;
    return fonts;
}

// Equal colours give equal shapes, which the key test relies on when it compares two separately
// made badges. The gradient and the see-through ellipse give the image varied pixels, unlike the
// plain rows of the backdrop used further down.
Picture Badge(Color color) {
    Picture p;
    p.width = 60;
    p.height = 40;
    p.AddRoundRect({4, 4, 52, 32}, 8, color).fillBottom = Color::Rgb(0x203040);
    p.AddEllipse({20, 10, 20, 20}, Color{1, 1, 1, 0.6f});
    return p;
}

// A fresh folder per test, removed afterwards.
class ArtCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quorvell-art-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is removed but not made again, so the first Store in a test has to create the
        // cache folder along with its parent.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // One level below dir_, so that a test can put files beside the cache folder and still have
    // TearDown remove them.
    std::string Dir() const { return (dir_ / "art-cache").string(); }

    struct Made {
        std::unique_ptr<PixelImage> image;
        ArtPlace place;
    };
    // The scale comes from the width alone, 120 / 60 = 2 for the badge, so callers pass a height
    // in the same proportion: 80 for 40.
    static Made Make(const Picture& picture, int w, int h) {
        Made m;
        m.image = RasterizePictureImage(picture, float(w) / float(picture.width), Fonts(), w, h,
                                        m.place.content);
        m.place.fullW = w, m.place.fullH = h;
        // Four different numbers, unrelated to the picture, so that a field lost or swapped on the
        // way through the file shows up in the round trip.
        m.place.opaque = {1, 2, 3, 4};
        return m;
    }

    fs::path dir_;
};

// Compares the pixels as well as the row tables, because an image may be kept as row colours
// instead of pixels.
void ExpectSameImage(const PixelImage& a, const PixelImage& b) {
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.opaque, b.opaque);
    EXPECT_EQ(a.runs, b.runs);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.rowStart, b.rowStart);
    EXPECT_EQ(a.rowColor, b.rowColor);
}

TEST_F(ArtCacheTest, WhatIsStoredComesBackWithItsPlace) {
    Picture backdrop;  // rows of one colour each: kept as row colours
    backdrop.width = 10, backdrop.height = 50;
    backdrop.AddRoundRect({0, 0, 10, 50}, 0, Color::Red()).fillBottom = Color::Rgb(0x0000FF);
    ArtCache cache(Dir(), "build 1");
    for (const Picture& picture : {Badge(Color::Rgb(0x884422)), backdrop}) {
        const Made m = Make(picture, picture.width * 2, picture.height * 2);
        // An empty font description is enough here, since neither picture contains text.
        const uint64_t key = ArtKey(picture, m.place.fullW, m.place.fullH, "");
        ASSERT_TRUE(cache.Store(key, *m.image, m.place));
        ArtPlace place;
        const auto loaded = cache.Load(key, place);
        ASSERT_TRUE(loaded);
        ExpectSameImage(*loaded, *m.image);
        EXPECT_EQ(place.content, m.place.content);
        EXPECT_EQ(place.opaque, m.place.opaque);
        EXPECT_EQ(place.fullW, m.place.fullW);
        EXPECT_EQ(place.fullH, m.place.fullH);
    }
}

// Each damage leaves the file unused; storing again makes it usable.
TEST_F(ArtCacheTest, AFileDamagedCutEmptiedOrNotOursIsNotUsedAndIsWrittenAgain) {
    const Picture picture = Badge(Color::Rgb(0x336699));
    const Made m = Make(picture, 120, 80);
    const uint64_t key = ArtKey(picture, 120, 80, "");
    struct Damage {
        const char* name;
        std::function<void(const std::string& path)> apply;
    };
    // Reads the whole file, lets the edit change the bytes and writes them back. The input is
    // closed before the same path is truncated, and the temporary output stream closes at the end
    // of its statement, so Load sees the finished damage.
    auto rewrite = [](const std::string& path, const std::function<void(std::string&)>& edit) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        in.close();
        edit(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::vector<Damage> damages = {
        {"a pixel changed",
         [&](const std::string& p) {
             // Flips one bit near the end and leaves the length alone, so the change can be
             // noticed from the content but not from the size.
             rewrite(p, [](std::string& b) { b[b.size() - 3] ^= 0x10; });
         }},
        {"cut short",
         [&](const std::string& p) { rewrite(p, [](std::string& b) { b.resize(b.size() / 2); }); }},
        {"cut inside the header",
         [&](const std::string& p) { rewrite(p, [](std::string& b) { b.resize(20); }); }},
        {"grown", [&](const std::string& p) { rewrite(p, [](std::string& b) { b += "more"; }); }},
        {"emptied", [&](const std::string& p) { rewrite(p, [](std::string& b) { b.clear(); }); }},
        {"not ours",
         [&](const std::string& p) {
             rewrite(p, [](std::string& b) { b.replace(0, 4, "PNG\x0d"); });
         }},
        {"a directory in its place",
         [&](const std::string& p) {
             // The child folder makes this directory non-empty, so a plain remove would fail on
             // it.
             fs::remove(p);
             fs::create_directories(p + "/x");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ArtCache cache(Dir(), "build 1");
        ASSERT_TRUE(cache.Store(key, *m.image, m.place) || fs::is_directory(cache.PathFor(key)));
        damage.apply(cache.PathFor(key));
        ArtPlace place;
        EXPECT_FALSE(cache.Load(key, place));
        // remove_all also clears the non-empty directory of the last case. The path is then free
        // for the second Store, and the next case starts from a good file.
        fs::remove_all(cache.PathFor(key));
        ASSERT_TRUE(cache.Store(key, *m.image, m.place));
        EXPECT_TRUE(cache.Load(key, place));
    }
}

TEST_F(ArtCacheTest, AnotherBuildsFilesAreNotReadAndGoAtTheFirstWrite) {
    const Picture picture = Badge(Color::Rgb(0x336699));
    const Made m = Make(picture, 120, 80);
    const uint64_t key = ArtKey(picture, 120, 80, "");
    ArtCache old(Dir(), "build 1");
    ASSERT_TRUE(old.Store(key, *m.image, m.place));
    const std::string oldFile = old.PathFor(key);

    ArtCache next(Dir(), "build 2");
    ArtPlace place;
    EXPECT_FALSE(next.Load(key, place));
    EXPECT_TRUE(fs::exists(oldFile)) << "reading alone removes nothing";
    // Puts the old build's bytes under the name the new build looks for, which shows that the
    // build is checked in the file's content too and not just in its name.
    fs::copy_file(oldFile, next.PathFor(key));
    EXPECT_FALSE(next.Load(key, place)) << "nor under this build's name";
    // Takes the planted copy away, so the file loaded at the end can come from nothing but the
    // Store that follows.
    fs::remove(next.PathFor(key));
    ASSERT_TRUE(next.Store(key, *m.image, m.place));
    EXPECT_FALSE(fs::exists(oldFile));
    EXPECT_TRUE(next.Load(key, place));
    // One file left means that the old file went and that the write left no temporary file behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir())) ++files;
    EXPECT_EQ(files, 1);
}

// The first write of a build removes the other builds' files and nothing else: what has the
// cache's name pattern but not its header, links (and what they point to), folders, and the
// files of anyone else stay as they were.
TEST_F(ArtCacheTest, TheSweepRemovesOnlyTheCachesOwnFiles) {
    const Picture picture = Badge(Color::Rgb(0x336699));
    const Made m = Make(picture, 120, 80);
    ArtCache old(Dir(), "build 1");
    // The key is an arbitrary nonzero number, as this test is about names and headers and not
    // about what the key stands for.
    ASSERT_TRUE(old.Store(7, *m.image, m.place));
    const std::string oldName = fs::path(old.PathFor(7)).filename().string();
    const fs::path folder = Dir();
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "precious.txt") << "keep";
    const std::string otherName = "00000000000000aa-00000000000000bb.art";
    // A genuine cache file under a temporary name, as an interrupted write could leave it. It is
    // missing from the expected names below, so the sweep has to take it along with the old file.
    fs::copy_file(folder / oldName, folder / ("." + oldName + ".0123456789abcdef.tmp"));
    // The name fits the pattern but the content does not, so a sweep that went by names alone
    // would delete it.
    std::ofstream(folder / otherName) << "QAR? not our header";
    std::ofstream(folder / "notes.txt") << "the player's own";
    fs::create_directories(folder / "sub");
    // Carries the very name that is swept one level up, so it would be lost if the sweep went into
    // subfolders.
    std::ofstream(folder / "sub" / oldName) << "inside a folder";
    // This link has a cache file's name and the next one leads to a folder. Following either would
    // reach the file outside, whose text is checked at the end.
    fs::create_symlink(outside / "precious.txt", folder / "00000000000000cc-00000000000000dd.art");
    fs::create_symlink(outside, folder / "linked");

    ArtCache next(Dir(), "build 2");
    ASSERT_TRUE(next.Store(7, *m.image, m.place));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    const std::string newName = fs::path(next.PathFor(7)).filename().string();
    EXPECT_EQ(names, (std::set<std::string>{newName, otherName, "notes.txt", "sub", "linked",
                                            "00000000000000cc-00000000000000dd.art"}));
    EXPECT_TRUE(fs::exists(folder / "sub" / oldName));
    std::ifstream kept(outside / "precious.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

// A cache folder that is a link, or a cache file that is a link or a pipe: never read, written
// or emptied through it.
TEST_F(ArtCacheTest, NothingIsReadOrWrittenThroughALink) {
    const Picture picture = Badge(Color::Rgb(0x336699));
    const Made m = Make(picture, 120, 80);
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "precious.txt") << "keep";
    // The cache folder itself is now a link to a real, writable folder, so a Store that followed
    // it would succeed and leave a second file there.
    fs::create_symlink(outside, Dir());
    ArtCache linked(Dir(), "build 1");
    EXPECT_FALSE(linked.Store(7, *m.image, m.place));
    ArtPlace place;
    EXPECT_FALSE(linked.Load(7, place));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(outside)) ++files;
    EXPECT_EQ(files, 1);

    // Removing a link leaves its target alone, so the file outside is still there for the second
    // half of the test.
    fs::remove(Dir());
    ArtCache cache(Dir(), "build 1");
    ASSERT_TRUE(cache.Store(7, *m.image, m.place));
    ASSERT_TRUE(cache.Store(8, *m.image, m.place));
    fs::remove(cache.PathFor(7));
    fs::create_symlink(outside / "precious.txt", cache.PathFor(7));
    fs::remove(cache.PathFor(8));
    ASSERT_EQ(::mkfifo(cache.PathFor(8).c_str(), 0644), 0);
    // A fresh cache object, so that nothing remembered from the two stores above can answer in
    // place of the files.
    ArtCache again(Dir(), "build 1");
    EXPECT_FALSE(again.Load(7, place));
    EXPECT_FALSE(again.Load(8, place));  // at once: a pipe is never opened to wait on
    ASSERT_TRUE(again.Store(7, *m.image, m.place));
    // symlink_status looks at the path itself and not at what it leads to. The check therefore
    // proves that Store put a regular file in the link's place, where is_regular_file on the bare
    // path would also accept the link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache.PathFor(7))));
    std::ifstream kept(outside / "precious.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

TEST_F(ArtCacheTest, AFolderThatCannotBeWrittenOnlyMeansNothingIsKept) {
    // SetUp leaves dir_ absent, and the stream on the next line cannot create a file without its
    // parent folder.
    fs::create_directories(dir_);
    std::ofstream(Dir()) << "a file where the folder would go";
    const Picture picture = Badge(Color::Rgb(0x336699));
    const Made m = Make(picture, 120, 80);
    ArtCache cache(Dir(), "build 1");
    // The failure comes back as false and not as an exception, so a caller can go on without a
    // cache.
    EXPECT_FALSE(cache.Store(1, *m.image, m.place));
    ArtPlace place;
    EXPECT_FALSE(cache.Load(1, place));
}

TEST(ArtKeyTest, ChangesWithWhatDecidesThePixels) {
    const Picture base = Badge(Color::Rgb(0x336699));
    const uint64_t key = ArtKey(base, 120, 80, "");
    Picture moved = base;
    // Each variant changes one thing: a position by a quarter of a unit, a lower fill colour by a
    // hundredth, or the number of shapes. Small differences have to count, or an old image would
    // be shown for a changed picture.
    moved.shapes[1].box.x += 0.25f;
    Picture recoloured = base;
    recoloured.shapes[0].fillBottom.g += 0.01f;
    Picture grown = base;
    grown.AddLine({0, 0}, {1, 1}, 1, Color::White());
    EXPECT_NE(ArtKey(moved, 120, 80, ""), key);
    EXPECT_NE(ArtKey(recoloured, 120, 80, ""), key);
    EXPECT_NE(ArtKey(grown, 120, 80, ""), key);
    EXPECT_NE(ArtKey(base, 121, 80, ""), key);
    EXPECT_NE(ArtKey(base, 120, 81, ""), key);
    // A second badge made from scratch gets the same key, so the key depends on the content and
    // not on the object. That is what lets a later run find the file.
    EXPECT_EQ(ArtKey(Badge(Color::Rgb(0x336699)), 120, 80, "faces"), key) << "no text, no fonts";

    Picture text = base;
    text.AddText("7", 10, 10, 12, Color::White());
    // Zero stands for "no key". With the fonts unknown, two runs could draw the same text
    // differently under one key.
    EXPECT_EQ(ArtKey(text, 120, 80, ""), 0u) << "text without known fonts has no key";
    EXPECT_NE(ArtKey(text, 120, 80, "faces 1"), ArtKey(text, 120, 80, "faces 2"));
    Picture retyped = text;
    retyped.shapes.back().text = "8";
    EXPECT_NE(ArtKey(retyped, 120, 80, "faces 1"), ArtKey(text, 120, 80, "faces 1"));
}

// The renderer, on our compositor: a picture drawn in a few draws during start-up is written;
// a fresh renderer reads it back instead of rasterizing; a size drawn once is not written.
class RendererArtTest : public ArtCacheTest {
  protected:
    void SetUp() override {
        ArtCacheTest::SetUp();
        // The surface is 200 x 100 with 32 bits a pixel and the layout has the same size, so list
        // coordinates are surface pixels.
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        list_.layout = CentredLayout(200, 100, 200, 100);
        DrawItem& badge = list_.items.emplace_back();
        badge.kind = DrawItem::Kind::Sprite;
        badge.sprite = MakeSprite("badge", Badge(Color::Rgb(0x884422)));
        // The 60 x 40 badge is shown at twice its size, which is the 120 x 80 that BadgeKey asks
        // for.
        badge.rect = {10, 10, 120, 80};
    }
    void TearDown() override {
        SDL_FreeSurface(target_);
        ArtCacheTest::TearDown();
    }
    // Draws the list `draws` times with a renderer of its own on `cache`.
    std::vector<uint32_t> Draw(const std::shared_ptr<ArtCache>& cache, int draws) {
        // The renderer is new on each call, so its count of draws starts again from zero. Draws of
        // an earlier call do not help a picture come to rest in this one.
        SurfaceTarget surface(target_);
        UiRenderer ui(surface);
        ui.UseArtCache(cache);
        for (int i = 0; i < draws; ++i) {
            HashDrawList(list_);
            ui.Draw(list_);
        }
        const auto* p = static_cast<const uint32_t*>(target_->pixels);
        // Copies 200 * 100 = 20000 pixels in one piece, which works because a row of 200 pixels at
        // 4 bytes fills the surface's pitch of 800 bytes.
        return {p, p + 200 * 100};
    }
    size_t Files() const {
        size_t n = 0;
        // A folder that was never created counts as zero files. Iterating over it directly would
        // throw.
        if (fs::is_directory(Dir()))
            for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir())) ++n;
        return n;
    }
    uint64_t BadgeKey() const { return ArtKey(*list_.items[0].sprite->picture, 120, 80, ""); }

    SDL_Surface* target_ = nullptr;
    DrawList list_;
};

TEST_F(RendererArtTest, APictureAtRestIsWrittenAndReadBackByTheNextRun) {
    auto cache = std::make_shared<ArtCache>(Dir(), "build 1");
    // One draw short of rest, so nothing is written. The pixels are kept to show that drawing with
    // the write gives the same result.
    const std::vector<uint32_t> first = Draw(cache, UiRenderer::kRestDraws - 1);
    EXPECT_EQ(Files(), 0u) << "not yet at rest";
    EXPECT_EQ(Draw(cache, UiRenderer::kRestDraws), first);
    ASSERT_EQ(Files(), 1u);
    ArtPlace place;
    EXPECT_TRUE(cache->Load(BadgeKey(), place));

    // What the next run draws comes from the file: one made from another picture under the
    // badge's key shows instead.
    Picture other;
    other.width = 60, other.height = 40;
    other.AddRoundRect({0, 0, 60, 40}, 0, Color::Rgb(0x00ff00));
    const Made m = Make(other, 120, 80);
    ASSERT_TRUE(cache->Store(BadgeKey(), *m.image, m.place));
    // A new cache object and a single draw, as in the first frame of another run. That is too few
    // draws for a picture to come to rest, so this run does not overwrite the planted file.
    const std::vector<uint32_t> next = Draw(std::make_shared<ArtCache>(Dir(), "build 1"), 1);
    // The point x = 70, y = 50 is the middle of the badge's rect, which covers x 10 to 130 and y
    // 10 to 90. Its index is 50 * 200 + 70 = 10070, and opaque green there can come from nothing
    // but the planted picture.
    EXPECT_EQ(next[size_t(50) * 200 + 70], 0xff00ff00u);
}

TEST_F(RendererArtTest, SizesDrawnOnceAndPicturesAfterStartUpAreNotWritten) {
    auto cache = std::make_shared<ArtCache>(Dir(), "build 1");
    {
        // A tween: a new size every draw.
        SurfaceTarget surface(target_);
        UiRenderer ui(surface);
        ui.UseArtCache(cache);
        for (int i = 0; i < 20; ++i) {
            // Widths 60 to 79, each drawn once, so no size is repeated and none comes to rest.
            list_.items[0].rect.w = 60 + i;
            HashDrawList(list_);
            ui.Draw(list_);
        }
        EXPECT_EQ(Files(), 0u);
        // At rest, first during start-up and then long after it.
        for (int width : {180, 120}) {
            list_.items[0].rect.w = width;
            for (uint64_t i = 0; i < UiRenderer::kStartupDraws; ++i) {
                HashDrawList(list_);
                ui.Draw(list_);
            }
        }
    }
    EXPECT_EQ(Files(), 1u) << "only the size that rested during start-up";
    ArtPlace place;
    // The key is spelled out with 180, because the item's width is 120 by now and BadgeKey would
    // name the size that was not written.
    EXPECT_TRUE(cache->Load(ArtKey(*list_.items[0].sprite->picture, 180, 80, ""), place));
}

}  // namespace
}  // namespace quorvell
