// The pile-end banners and their queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "hud/pile_end_controller.h"
#include "hud_fixture.h"

namespace quorvell::testing {
namespace {

// Checks the banner shown when a pile ends: its picture, clip, growth, fading and queue.
// AnimatePileEnd() takes a pile count, and RunTo() steps frames while noting when the picture
// changes and when a pile-end clip starts. A banner takes 1.2 s with its clip at 0.6 s, and the
// next one waits for it to end.
class PileEndTest : public HudFixture {
  protected:
    PileEndTest() : pileEnd(*refs.pileEndController), banner(pileEnd.image->gameObject()) {}
    // Runs to `t` seconds after the mark, noting when each picture first shows and each
    // pile-end clip starts.
    void RunTo(double t) {
        while (Since() < t - 1e-9) {
            engine.Step(kFrame);
            const SpritePtr shown = pileEnd.image->sprite;
            if (shown && shown != lastSprite) {
                lastSprite = shown;
                pictureAt.push_back({shown->name, Since()});
            }
            // Played() empties the engine's list of started clips, so it is called every frame to
            // give each clip its own time.
            for (auto& clip : Played())
                if (clip.rfind("pileEnd", 0) == 0) soundAt.push_back({clip, Since()});
        }
    }
    PileEndController& pileEnd;
    GameObject& banner;
    SpritePtr lastSprite;
    std::vector<std::pair<std::string, double>> pictureAt, soundAt;
};

TEST_F(PileEndTest, TheSecondBannerStartsWhenTheFirstHasEnded) {
    ASSERT_GE(pileEnd.sprites.size(), 7u);
    // Read before anything plays, to compare with the position after the last banner.
    const Vec2 rest = banner.rect().anchoredPosition;
    Mark();
    pileEnd.AnimatePileEnd(1);
    RunTo(0.5);
    pileEnd.AnimatePileEnd(2);
    // The banner being played stays in the list until it ends, so both counts are there.
    EXPECT_EQ(pileEnd.endedPilesList, (std::vector<int>{1, 2}));
    RunTo(3.0);
    ASSERT_EQ(pictureAt.size(), 2u);
    EXPECT_EQ(pictureAt[0].first, pileEnd.sprites[0]->name);
    EXPECT_EQ(pictureAt[1].first, pileEnd.sprites[1]->name);
    EXPECT_NEAR(pictureAt[1].second - pictureAt[0].second, 1.2, 0.05);
    ASSERT_EQ(soundAt.size(), 2u);
    EXPECT_EQ(soundAt[0].first, "pileEnd 1");
    EXPECT_NEAR(soundAt[0].second, 0.6, 0.05);
    EXPECT_EQ(soundAt[1].first, "pileEnd 2");
    // The second banner starts 1.2 s after the first, and its clip comes 0.6 s into it: 1.8 s.
    EXPECT_NEAR(soundAt[1].second, 1.8, 0.05);

    // Back at rest: invisible, small, where it was.
    EXPECT_FALSE(pileEnd.isPlaying);
    EXPECT_TRUE(pileEnd.endedPilesList.empty());
    EXPECT_FLOAT_EQ(pileEnd.image->color.a, 0);
    EXPECT_FLOAT_EQ(banner.rect().localScale.x, 0.2f);
    EXPECT_EQ(banner.rect().anchoredPosition, rest);
}

TEST_F(PileEndTest, TheBannerGrowsFadesInSwellsAndFadesOut) {
    Mark();
    pileEnd.AnimatePileEnd(1);
    // Samples sit just past the steps: opaque by 0.3 s, full size by 0.6 s, then swelling to 1.3
    // while fading out by 1.2 s.
    RunTo(0.31);
    EXPECT_NEAR(pileEnd.image->color.a, 1, 0.02);
    RunTo(0.61);
    EXPECT_NEAR(banner.rect().localScale.x, 1, 0.02);
    RunTo(1.19);
    EXPECT_NEAR(banner.rect().localScale.x, 1.3, 0.02);
    EXPECT_NEAR(pileEnd.image->color.a, 0, 0.04);
}

TEST_F(PileEndTest, TheSeventhPileShowsPictureSevenAndABadCountIsSkipped) {
    Mark();
    pileEnd.AnimatePileEnd(8);
    EXPECT_TRUE(AnyError());
    // The refused count must not stay in the list, where it would block pile 7.
    EXPECT_TRUE(pileEnd.endedPilesList.empty());
    pileEnd.AnimatePileEnd(7);
    RunTo(1.0);
    ASSERT_EQ(pictureAt.size(), 1u);
    // Counts start at 1 and sprites at 0, so pile n shows sprites[n - 1].
    EXPECT_EQ(pictureAt[0].first, pileEnd.sprites[6]->name);
    ASSERT_EQ(soundAt.size(), 1u);
    EXPECT_EQ(soundAt[0].first, "pileEnd 7");
}

}  // namespace
}  // namespace quorvell::testing
