// The window's redraws over the moving scenery, on the real main screen: the scenery held
// and stepped while nobody plays, the drifting mascot and the rest repainted only where they
// changed, must leave exactly the picture a fresh full draw makes (no trails, nothing stale).
#include <gtest/gtest.h>

#include "platform/sdl/ambient_hold.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/surface_target.h"
#include "tests/game_scene_fixture.h"

namespace quorvell {
namespace {

class SceneryRedrawTest : public testing::GameSceneFixture {
  protected:
    SceneryRedrawTest() : GameSceneFixture(540, 960) {}

    static SDL_Surface* Surface() {
        return SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    }
};

TEST_F(SceneryRedrawTest, WatchedStepsAndPartialRepaintsLeaveNoTrails) {
    const ScreenLayout layout = CentredLayout(540, 960, 540, 960);
    const PixelRect window{0, 0, 540, 960};
    SDL_Surface* kept = Surface();
    SDL_Surface* fresh = Surface();
    {
        SurfaceTarget keptTarget(kept);
        UiRenderer ui(keptTarget);
        ui.SetPartialRedraw(true);
        AmbientHold hold;
        DrawList list;
        int held = 0, partial = 0;
        // Ten seconds of watched frames, twelve a second.
        for (int frame = 0; frame < 120; ++frame) {
            Frames(5);
            BuildDrawList(engine, layout, list);
            held += hold.Apply(list, true, ui.paintedBounds());
            const std::vector<PixelRect>& areas = ui.Draw(list);
            partial += !(areas.size() == 1 && areas[0] == window);
        }
        EXPECT_GT(held, 0) << "the scenery was held between steps";
        EXPECT_GT(partial, 0) << "frames were repainted in part";

        SurfaceTarget freshTarget(fresh);
        UiRenderer full(freshTarget);
        full.Draw(list);
    }
    int differing = 0;
    for (int y = 0; y < 960; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(kept->pixels) +
                                                        size_t(y) * size_t(kept->pitch));
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(fresh->pixels) +
                                                        size_t(y) * size_t(fresh->pitch));
        for (int x = 0; x < 540; ++x) differing += (a[x] & 0xffffff) != (b[x] & 0xffffff);
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
}

}  // namespace
}  // namespace quorvell
