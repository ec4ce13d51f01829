// After a deal, the picture shows every card where the board put it: a face for a face-up
// card, the back for a face-down one, in portrait and in landscape.
#include <gtest/gtest.h>

#include <SDL.h>

#include "board/board.h"
#include "hud/card.h"
#include "platform/sdl/screenshot.h"
#include "sim/hand.h"
#include "sim/host.h"

namespace quorvell {
namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    double Luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

// The mean colour (0 to 1) of a world-space rectangle of the surface (world y is up).
Mean MeanColour(SDL_Surface* s, Rect world) {
    Mean m;
    int n = 0;
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    for (int y = int(world.y) + 1; y < int(world.y + world.height) - 1; ++y) {
        for (int x = int(world.x) + 1; x < int(world.x + world.width) - 1; ++x) {
            if (x < 0 || y < 0 || x >= s->w || y >= s->h) continue;
            uint32_t p =
                *reinterpret_cast<const uint32_t*>(pixels + (s->h - 1 - y) * s->pitch + x * 4);
            m.r += ((p >> 16) & 255) / 255.0;
            m.g += ((p >> 8) & 255) / 255.0;
            m.b += (p & 255) / 255.0;
            ++n;
        }
    }
    if (n) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

class BoardPixels : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BoardPixels, FacesAndBacksWhereTheBoardPutsThem) {
    auto [width, height] = GetParam();
    sim::Host host;
    sim::LaunchOptions o;
    o.width = width;
    o.height = height;
    o.seed = 11;
    sim::LaunchGameScene(host, o);
    auto* board = sim::OpenHand(host, Constants::GameType::SinglePlay);
    host.Advance(0.5);
    ASSERT_TRUE(board && board->cards);

    OffscreenRenderer renderer(width, height);
    ASSERT_TRUE(renderer.ok());
    SDL_Surface* picture = renderer.Render(host.engine());
    ASSERT_NE(picture, nullptr);

    for (size_t p = 0; p < board->cards->size(); ++p) {
        const auto& pile = (*board->cards)[p];
        for (size_t k = 0; k < pile.size(); ++k) {
            Rect r = pile[k]->rect().WorldRect();
            // The band of the card that the next one leaves visible (all of the last card).
            if (k + 1 < pile.size()) {
                Rect next = pile[k + 1]->rect().WorldRect();
                float visibleBottom = next.y + next.height;
                r.height = r.y + r.height - visibleBottom;
                r.y = visibleBottom;
            }
            // Its middle, clear of the white rim every card has.
            Rect inner{r.x + r.width * 0.25f, r.y + 2, r.width * 0.5f,
                       std::max(2.f, r.height * 0.5f)};
            Mean m = MeanColour(picture, inner);
            if (pile[k]->Flipped())
                EXPECT_GT(m.Luminance(), 0.6)
                    << "pile " << p << " card " << k << " should show its face";
            else if (pile[k]->Locked())
                EXPECT_LT(m.Luminance(), 0.55) << "the locked card shows its back under the lock";
            else
                EXPECT_TRUE(m.g > m.r && m.Luminance() < 0.55)
                    << "pile " << p << " card " << k << " should show the back";
        }
    }
    Rect deck = board->deckCards.back()->rect().WorldRect();
    EXPECT_LT(MeanColour(picture, deck).Luminance(), 0.55) << "the deck shows the back";
    Rect stash = board->stashedCards.back()->rect().WorldRect();
    EXPECT_GT(MeanColour(picture, stash).Luminance(), 0.6) << "the stash card shows its face";
}

INSTANTIATE_TEST_SUITE_P(Orientations, BoardPixels,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1920, 1080}));

}  // namespace
}  // namespace quorvell
