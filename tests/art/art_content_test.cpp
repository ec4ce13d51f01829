// The generated artwork: the card sheet's order and names, what the cards look like once
// rasterized, the skeletons' animations, and the scenery strips' seams.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "content/art.h"
#include "tests/art/raster_test_util.h"

namespace quorvell {
namespace {

using art_test::PixelAt;
using art_test::Rasterize;

FontCache& Fonts() {
    static FontCache fonts;
    return fonts;
}

TEST(CardSheet, HoldsFiftyFourCardsInSheetOrder) {
    const auto sheet = art::CardSheet();
    ASSERT_EQ(sheet.size(), 54u);
    const std::pair<size_t, const char*> expected[] = {
        {0, "card_clubs_1"},     {12, "card_clubs_13"},    {13, "card_spades_1"},
        {25, "card_spades_13"},  {26, "card_hearts_1"},    {38, "card_hearts_13"},
        {39, "card_diamonds_1"}, {51, "card_diamonds_13"}, {52, "card_joker"},
        {53, "card_back"},
    };
    for (const auto& [index, name] : expected) EXPECT_EQ(sheet[index]->name, name) << index;
    std::set<std::string> names;
    for (const auto& sprite : sheet) {
        names.insert(sprite->name);
        EXPECT_EQ(sprite->picture->width, art::kCardWidth) << sprite->name;
        EXPECT_EQ(sprite->picture->height, art::kCardHeight) << sprite->name;
    }
    EXPECT_EQ(names.size(), 54u);
}

// Pixels that read as the card red, and as the near-black ink.
struct InkCount {
    int red = 0, dark = 0;
};

InkCount CountInk(const SDL_Surface* s) {
    InkCount count;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const auto p = PixelAt(s, x, y);
            if (p.a < 200) continue;
            if (p.r > 150 && p.g < 90 && p.b < 90) ++count.red;
            if (p.r < 60 && p.g < 60 && p.b < 60) ++count.dark;
        }
    }
    return count;
}

TEST(CardSheet, RedSuitsAreRedAndBlackSuitsAreNot) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto sheet = art::CardSheet();
    // Five of each suit, small as in a portrait pile.
    for (size_t index : {4u, 17u, 30u, 43u}) {
        const auto ink = CountInk(Rasterize(*sheet[index]->picture, Fonts(), 130.f / 178.f).get());
        const bool red = index >= 26;
        EXPECT_EQ(ink.red > 300, red) << sheet[index]->name << " red " << ink.red;
        EXPECT_EQ(ink.dark > 300, !red) << sheet[index]->name << " dark " << ink.dark;
    }
}

double Luminance(const art_test::Rgba& p) {
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

// What a covered card shows of each face, as small as in a portrait pile: its index in the top
// strip, in the suit's own colour (a colour per suit on four-colour faces), at 4.5:1 at least
// from the card; large indices stand taller in that strip.
TEST(CardSheet, TheIndexInTheVisibleStripStandsOutInEveryCardFaceChoice) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    constexpr float kScale = 130.f / 178.f;
    const int strip = int(34 * kScale);
    std::map<bool, int> shortest;  // by large indices: rows with index ink, the fewest of any card
    for (bool four : {false, true})
        for (bool large : {false, true}) {
            const auto sheet = art::CardSheet({four, large});
            std::set<uint32_t> inks;
            for (size_t index : {9u, 22u, 35u, 48u}) {  // the tens: the widest index
                SCOPED_TRACE(sheet[index]->name + (four ? " four" : "") + (large ? " large" : ""));
                const auto surface = Rasterize(*sheet[index]->picture, Fonts(), kScale);
                // The index's ink: the darkest pixels of the strip (the face is near white).
                std::vector<std::pair<double, art_test::Rgba>> pixels;
                for (int y = 0; y < strip; ++y)
                    for (int x = 4; x < surface->w - 4; ++x) {
                        const auto p = PixelAt(surface.get(), x, y);
                        if (p.a > 250) pixels.push_back({Luminance(p), p});
                    }
                std::sort(pixels.begin(), pixels.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                const double ink = pixels[pixels.size() / 50].first;  // 2nd percentile
                const double face = pixels[pixels.size() * 3 / 4].first;
                EXPECT_GE((face + 0.05) / (ink + 0.05), 4.5);
                const auto& p = pixels.front().second;
                inks.insert(uint32_t(p.r / 32) << 16 | uint32_t(p.g / 32) << 8 | uint32_t(p.b / 32));
                int rows = 0;
                for (int y = 0; y < strip; ++y) {
                    bool inked = false;
                    for (int x = 4; x < surface->w - 4 && !inked; ++x)
                        inked = Luminance(PixelAt(surface.get(), x, y)) < ink + (face - ink) / 4;
                    rows += inked;
                }
                shortest[large] = shortest.count(large) ? std::min(shortest[large], rows) : rows;
            }
            EXPECT_EQ(inks.size(), four ? 4u : 2u) << "distinct index colours";
        }
    EXPECT_GE(shortest[true], shortest[false] + 3) << "large indices stand taller in the strip";
    EXPECT_GE(shortest[true], strip * 9 / 10);
}

TEST(CardSheet, FacesAreOpaqueCardsWithRoundedCornersAndDifferFromTheBack) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto sheet = art::CardSheet();
    const auto back = Rasterize(*sheet[53]->picture, Fonts());
    for (size_t index : {0u, 26u, 51u, 52u}) {
        const auto face = Rasterize(*sheet[index]->picture, Fonts());
        EXPECT_EQ(PixelAt(face.get(), 0, 0).a, 0) << sheet[index]->name;
        EXPECT_EQ(PixelAt(face.get(), 89, 111).a, 255) << sheet[index]->name;
        int differing = 0;
        for (int y = 0; y < face->h; y += 2) {
            for (int x = 0; x < face->w; x += 2) {
                const auto a = PixelAt(face.get(), x, y), b = PixelAt(back.get(), x, y);
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        }
        EXPECT_GT(differing, face->w * face->h / 4 / 3) << sheet[index]->name;
    }
}

TEST(CardSheet, RanksDifferWithinASuit) {
    // Every face of a suit must be told apart from its neighbours by its pixels.
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto sheet = art::CardSheet();
    for (size_t i = 26; i < 38; ++i) {
        const auto a = Rasterize(*sheet[i]->picture, Fonts(), 0.5f);
        const auto b = Rasterize(*sheet[i + 1]->picture, Fonts(), 0.5f);
        EXPECT_NE(0, std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * size_t(a->h)))
            << sheet[i]->name;
    }
}

struct AnimationCase {
    const char* skeleton;
    std::function<SkeletonDataPtr()> make;
    const char* animation;
    float duration;
    int width, height;
};

const AnimationCase kAnimations[] = {
    {"key overlay", art::KeyOverlay, "key", 0.6f, 178, 223},
    {"lock overlay", art::LockOverlay, "lock", 0.8f, 178, 223},
    {"tutorial highlight", art::TutorialHighlight, "animation", 1.0f, 178, 223},
    {"hint ring", art::HintRing, "animation", 1.0f, 178 + 2 * art::kHintMargin, 223 + 2 * art::kHintMargin},
    {"key light", art::KeyLight, "key light", 1.0f, 200, 200},
    {"timer highlight", art::TimerHighlight, "time", 1.0f, 260, 110},
    {"combo light", art::ComboLight, "circle_glow", 0.25f, 48, 48},
    {"combo light", art::ComboLight, "star_glow", 0.25f, 48, 48},
    {"combo light", art::ComboLight, "circle", 0.8f, 48, 48},
    {"combo light", art::ComboLight, "star", 0.8f, 48, 48},
    {"mascot", art::Mascot, "smelling_coffee", 2.0f, 300, 360},
    {"mascot", art::Mascot, "drinking_coffee", 1.2f, 300, 360},
    {"mascot", art::Mascot, "laughting", 1.2f, 300, 360},
    {"mascot", art::Mascot, "spitting_coffee", 1.4f, 300, 360},
    {"logo", art::Logo, "animation", 1.5f, 800, 300},
};

TEST(Skeletons, HaveTheNamedAnimationsWithTheirDurationsAndFrames) {
    for (const auto& c : kAnimations) {
        SCOPED_TRACE(std::string(c.skeleton) + " / " + c.animation);
        const auto skeleton = c.make();
        ASSERT_TRUE(skeleton);
        EXPECT_TRUE(skeleton->setupPose);
        const auto* animation = skeleton->Find(c.animation);
        ASSERT_NE(animation, nullptr);
        EXPECT_FLOAT_EQ(animation->duration, c.duration);
        EXPECT_GE(animation->frames.size(), 4u);
        EXPECT_LE(animation->frames.size(), 12u);
        for (const auto& frame : animation->frames) {
            EXPECT_EQ(frame->picture->width, c.width);
            EXPECT_EQ(frame->picture->height, c.height);
        }
    }
}

// Alpha-weighted brightness, summed over the picture.
double Light(const Picture& picture) {
    const auto s = Rasterize(picture, Fonts());
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const auto p = PixelAt(s.get(), x, y);
            sum += (p.r + p.g + p.b) / 3.0 * p.a / 255.0;
        }
    }
    return sum;
}

// The light's fill, at its middle, goes from the unlit socket's dark to the lit gold; the
// flash between passes, so a light at rest has no halo.
TEST(Skeletons, ComboGlowsStartUnlitAndEndLit) {
    const auto light = art::ComboLight();
    for (const char* name : {"circle_glow", "star_glow"}) {
        const auto& frames = light->Find(name)->frames;
        auto middle = [](const Picture& picture) {
            const auto s = Rasterize(picture, Fonts());
            const auto p = PixelAt(s.get(), 24, 26);
            return (p.r + p.g + p.b) / 3.0;
        };
        EXPECT_GT(middle(*frames.back()->picture), middle(*frames.front()->picture) * 3) << name;
        // Beside the light, outside its edge: the flash's halo midway, nothing at rest.
        auto beside = [](const Picture& picture) {
            const auto s = Rasterize(picture, Fonts());
            return PixelAt(s.get(), 2, 24).a;
        };
        EXPECT_GT(beside(*frames[frames.size() / 2]->picture), 0) << name;
        EXPECT_EQ(beside(*frames.back()->picture), 0) << name;
    }
}

TEST(Skeletons, RestPosesShowWhatTheCardNeeds) {
    // The closed lock is drawn from the deal and carries the key count on a dark plate; the
    // key and the key light rest invisible (a face-down card must not give its key away).
    const auto lock =
        Rasterize(*art::LockOverlay()->Find("lock")->frames.front()->picture, Fonts());
    const auto plate = PixelAt(lock.get(), int(art::kLockTextX), int(art::kLockTextY));
    EXPECT_EQ(plate.a, 255);
    EXPECT_LT(plate.r + plate.g + plate.b, 200);
    EXPECT_EQ(Light(*art::KeyOverlay()->Find("key")->frames.front()->picture), 0);
    EXPECT_EQ(Light(*art::KeyLight()->Find("key light")->frames.front()->picture), 0);
    EXPECT_GT(Light(*art::KeyOverlay()->Find("key")->frames.back()->picture), 0);
}

TEST(Sprites, BannersAreSevenDistinctPictures) {
    const auto banners = art::PileEndBanners();
    ASSERT_EQ(banners.size(), 7u);
    std::set<std::string> names;
    for (const auto& b : banners) names.insert(b->name);
    EXPECT_EQ(names.size(), 7u);
}

TEST(Sprites, PixelsForTintingAndMasking) {
    const auto white = Rasterize(*art::WhitePixel()->picture, Fonts());
    const auto mask = Rasterize(*art::MaskSprite()->picture, Fonts());
    ASSERT_EQ(white->w * white->h, 1);
    const auto w = PixelAt(white.get(), 0, 0), m = PixelAt(mask.get(), 0, 0);
    EXPECT_EQ(w.r + w.g + w.b + w.a, 4 * 255);
    EXPECT_EQ(m.r + m.g + m.b, 0);
    EXPECT_GT(m.a, 60);
    EXPECT_LT(m.a, 230);
}

TEST(Scenery, StripsJoinSeamlesslyWhenTiled) {
    // Column 0 continues the last column: shapes crossing one side reappear on the other.
    const std::pair<const char*, SpritePtr> strips[] = {
        {"clouds portrait", art::CloudsPortrait()},
        {"clouds landscape", art::CloudsLandscape()},
        {"plants", art::Plants()}};
    for (const auto& [name, sprite] : strips) {
        const auto s = Rasterize(*sprite->picture, Fonts(), 0.5f);
        double step = 0, inner = 0;
        for (int y = 0; y < s->h; ++y) {
            step += std::abs(PixelAt(s.get(), 0, y).a - PixelAt(s.get(), s->w - 1, y).a);
            inner += std::abs(PixelAt(s.get(), 1, y).a - PixelAt(s.get(), 0, y).a);
        }
        EXPECT_LT(step, inner * 3 + 2 * 255) << name;
    }
    // The skyline's buildings fill the width exactly, so the ground line has no gap.
    const auto city = Rasterize(*art::City()->picture, Fonts(), 0.5f);
    for (int x = 0; x < city->w; ++x) EXPECT_EQ(PixelAt(city.get(), x, city->h - 1).a, 255) << x;
}

TEST(Scenery, CloudPicturesKeepTheLayerProportions) {
    const auto portrait = art::CloudsPortrait()->picture,
               landscape = art::CloudsLandscape()->picture;
    EXPECT_NEAR(float(portrait->width) / float(portrait->height), 2048.f / 1083.f, 0.01f);
    EXPECT_NEAR(float(landscape->width) / float(landscape->height), 2048.f / 619.f, 0.02f);
}

}  // namespace
}  // namespace quorvell
