// The ambient hold: slow scenery shown in steps while the window is only watched.
#include "platform/sdl/ambient_hold.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/picture.h"

namespace quorvell {
namespace {

// Clouds at the top, the city and the plants over it lower down, and a card, on a 540 x 960
// window.
struct Scene {
    // The sprites are made once per Scene, so two lists from one Scene point to the same sprites
    // and differ just in their offsets. A test that wants another picture in a layer replaces the
    // pointer here before building its next list.
    SpritePtr clouds = MakeSprite("clouds", Picture{});
    SpritePtr city = MakeSprite("city", Picture{});
    SpritePtr plants = MakeSprite("plants", Picture{});
    SpritePtr card = MakeSprite("card", Picture{});
    int cloudsX = 0, cityX = 0, plantsX = 0, cardX = 100;

    // Builds a list from the current offsets, in drawing order: items[0] is the clouds, [1] the
    // card, [2] the city, [3] the plants. With a height of 400 the clouds span rows 0 to 400, the
    // city 500 to 900 and the plants 700 to 1100, so the city and plants overlap while the clouds
    // touch neither. The card crosses both bands but is not ambient.
    DrawList List(int width = 540, int height = 960) const {
        DrawList list;
        list.layout = CentredLayout(width, height, width, height);
        auto add = [&](const SpritePtr& sprite, int x, int y, bool ambient) {
            DrawItem& item = list.items.emplace_back();
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = sprite;
            item.rect = {x, y, 1024, 400};
            item.ambient = ambient;
        };
        add(clouds, cloudsX, 0, true);
        add(card, cardX, 300, false);
        add(city, cityX, 500, true);
        add(plants, plantsX, 700, true);
        // Hashing comes last, once the rects and flags are final, because the tests compare these
        // hashes to tell whether a held list equals one already shown.
        HashDrawList(list);
        return list;
    }
};

TEST(AmbientHoldTest, WatchedSceneryStepsOnceALayerIsAStepAwayWithTheLayersItOverlaps) {
    Scene scene;
    AmbientHold hold;
    const DrawList first = scene.List();
    // Apply changes the list it is given, so it gets a copy and first keeps the untouched hashes
    // for the comparisons below.
    DrawList list = first;
    EXPECT_FALSE(hold.Apply(list, true)) << "the first list is what is shown";

    scene.cloudsX = scene.plantsX = -1;
    scene.cardX = 104;
    list = scene.List();
    EXPECT_TRUE(hold.Apply(list, true));
    EXPECT_EQ(list.items[0].rect.x, 0) << "a layer a pixel off stays where it was shown";
    EXPECT_EQ(list.items[1].rect.x, 104) << "what is not scenery shows at once";
    EXPECT_EQ(list.itemHashes[0], first.itemHashes[0]) << "hashed again: the layer is unchanged";
    EXPECT_NE(list.hash, first.hash);

    // The clouds and plants still ask for -1 but are held at 0, so with the card back at 100 the
    // list is the first one again.
    scene.cardX = 100;
    list = scene.List();
    hold.Apply(list, true);
    EXPECT_EQ(list.hash, first.hash) << "nothing else moved: nothing to draw";

    scene.cityX = -2;  // a step on a 540-pixel window
    list = scene.List();
    EXPECT_TRUE(hold.Apply(list, true));
    EXPECT_EQ(list.items[2].rect.x, -2);
    EXPECT_EQ(list.items[3].rect.x, -1) << "the plants over the city step with it";
    EXPECT_EQ(list.items[0].rect.x, 0) << "the clouds, apart from both, wait for their own step";

    // The plants were last shown at -1, so asking for -2 is a move of one pixel, short of the
    // two-pixel step.
    scene.plantsX = -2;
    list = scene.List();
    EXPECT_TRUE(hold.Apply(list, true));
    EXPECT_EQ(list.items[3].rect.x, -1) << "held again from the new place";

    // Painted bands decide, where the renderer says where the items painted: clouds that
    // paint only their lower part reach down into the city's band.
    std::vector<PixelRect> painted;
    // One rect per item in item order. The clouds' band is then moved to rows 300 to 550, past the
    // city's top at 500, although their item rect still ends at 400.
    for (const DrawItem& item : list.items) painted.push_back(item.rect);
    painted[0] = {0, 300, 1024, 250};
    // The city was shown at -2, so -4 is a full step. The clouds have waited at 0 while asking for
    // -1, and now go along.
    scene.cityX = -4;
    list = scene.List();
    hold.Apply(list, true, painted);
    EXPECT_EQ(list.items[0].rect.x, -1) << "the clouds overlapping the city step with it";
}

TEST(AmbientHoldTest, InputAnotherPictureOrAnotherItemShowTheSceneryAtOnce) {
    struct Case {
        const char* what;
        bool hold;
        bool otherPicture;
        bool onlyOneLayer;
    };
    const Case cases[] = {
        {"the player is at the window", false, false, false},
        {"a layer shows another picture", true, true, false},
        {"a layer left the screen", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        AmbientHold hold;
        DrawList list = scene.List();
        hold.Apply(list, true);
        // One pixel is short of a step on this window, so without the case's own reason these
        // layers would be held at 0.
        scene.cloudsX = -1;
        scene.cityX = -1;
        if (c.otherPicture) scene.city = MakeSprite("city at night", Picture{});
        list = scene.List();
        // Drops the plants, the last item, leaving three items against the four shown before. The
        // clouds stay at index 0 for the check below.
        if (c.onlyOneLayer) list.items.pop_back();
        EXPECT_FALSE(hold.Apply(list, c.hold));
        EXPECT_EQ(list.items[0].rect.x, -1);
    }
}

TEST(AmbientHoldTest, TheStepGrowsWithTheWindow) {
    struct Case {
        int width, height, step;
    };
    // Beyond 1080 pixels across the step grows with the window's area.
    for (Case c : {Case{540, 960, 2}, Case{960, 540, 2}, Case{1080, 1920, 4}, Case{2520, 1080, 4},
                   Case{200, 300, 2}, Case{1440, 2560, 7}, Case{3200, 1440, 7},
                   Case{2160, 3840, 16}, Case{3840, 2160, 16}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Scene scene;
        AmbientHold hold;
        DrawList list = scene.List(c.width, c.height);
        hold.Apply(list, true);
        // Just the clouds move. Apply returns true while it holds a layer back, so one pixel short
        // of the step gives true, and the full step, which leaves nothing held, gives false.
        scene.cloudsX = -(c.step - 1);
        list = scene.List(c.width, c.height);
        EXPECT_TRUE(hold.Apply(list, true)) << "held short of a step";
        scene.cloudsX = -c.step;
        list = scene.List(c.width, c.height);
        EXPECT_FALSE(hold.Apply(list, true)) << "shown at a step";
    }
}

}  // namespace
}  // namespace quorvell
