// Contrast measured on the pictures the game draws, screen by screen, either way up: every
// text against what lies around its letters at least 4.5:1, every control a player can tap
// against what lies around it, and the combo meter's lights (unlit against what is behind
// them, lit against unlit), at least 3:1. Contrast is WCAG's: (L1 + 0.05) / (L2 + 0.05) of
// the sRGB relative luminances.
//
// How it is measured: the frame is drawn twice, once as it is and once with the one text (or
// control, or light) made invisible; the pixels that differ are the thing itself.
//  - A text's letters are those of its pixels within a few levels of its own colour; what
//    lies around them is the pixels 2 to 3 pixels away from a letter pixel (past the
//    anti-aliased edge: an outline, or the background). Nine in ten of those must stand
//    4.5:1 from the text's colour.
//  - A control's (or a light's) outline: its rings one pixel deep from the outermost to 8
//    pixels in, the best of them against the 2 pixels just outside it; the medians of their
//    luminances must stand 3:1 apart (a dark edge with a light rim shows on dark by its rim).
//  - Lit against unlit: the median luminance of a lit light's fill (its pixels 5 and more in
//    from its edge) against an unlit one's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hud/combo_lights.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/skeleton.h"
#include "platform/sdl/screenshot.h"
#include "sim/autoplay.h"
#include "sim/host.h"

namespace quorvell {
namespace {

struct Frame {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // ARGB, top row first
    uint32_t At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

Frame Capture(OffscreenRenderer& renderer, const Engine& engine) {
    SDL_Surface* s = renderer.Render(engine);
    Frame f{s->w, s->h, std::vector<uint32_t>(size_t(s->w) * size_t(s->h))};
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&f.px[size_t(y) * size_t(s->w)],
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    return f;
}

double Channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t argb) {
    return 0.2126 * Channel((argb >> 16) & 255) + 0.7152 * Channel((argb >> 8) & 255) +
           0.0722 * Channel(argb & 255);
}
double Luminance(Color c) {
    return Luminance((uint32_t(std::lround(c.r * 255)) << 16) |
                     (uint32_t(std::lround(c.g * 255)) << 8) | uint32_t(std::lround(c.b * 255)));
}
double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A mask over the frame, with its pixel count and the box around it.
struct Mask {
    int w, h;
    std::vector<char> on;
    size_t count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * size_t(w) + size_t(x)];
    }
    void Set(int x, int y) {
        on[size_t(y) * size_t(w) + size_t(x)] = 1;
        ++count;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

Mask Where(const Frame& f, const std::function<bool(int x, int y)>& test) {
    Mask m{f.w, f.h, std::vector<char>(f.px.size())};
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            if (test(x, y)) m.Set(x, y);
    return m;
}

Mask Changed(const Frame& with, const Frame& without) {
    return Where(with, [&](int x, int y) { return Distance(with.At(x, y), without.At(x, y)) > 12; });
}

// The pixels from `inner` to `outer` pixels (Chebyshev) from the mask, outside it.
template <class F>
void Around(const Mask& m, int inner, int outer, F each) {
    for (int y = std::max(0, m.y0 - outer); y <= std::min(m.h - 1, m.y1 + outer); ++y)
        for (int x = std::max(0, m.x0 - outer); x <= std::min(m.w - 1, m.x1 + outer); ++x) {
            if (m.At(x, y)) continue;
            int nearest = outer + 1;
            for (int dy = -outer; dy <= outer && nearest > inner; ++dy)
                for (int dx = -outer; dx <= outer; ++dx)
                    if (m.At(x + dx, y + dy))
                        nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
            if (nearest >= inner && nearest <= outer) each(x, y);
        }
}

// The mask's own pixels within `depth` of its edge.
template <class F>
void Edge(const Mask& m, int depth, F each) {
    for (int y = std::max(0, m.y0); y <= m.y1; ++y)
        for (int x = std::max(0, m.x0); x <= m.x1; ++x) {
            if (!m.At(x, y)) continue;
            bool edge = false;
            for (int dy = -depth; dy <= depth && !edge; ++dy)
                for (int dx = -depth; dx <= depth && !edge; ++dx) edge = !m.At(x + dx, y + dy);
            if (edge) each(x, y);
        }
}

uint32_t Rgb(Color c) {
    return (uint32_t(std::lround(c.r * 255)) << 16) | (uint32_t(std::lround(c.g * 255)) << 8) |
           uint32_t(std::lround(c.b * 255));
}

// Every graphic under `o`, made see-through for one picture and then put back.
void Invisibly(GameObject& o, OffscreenRenderer& renderer, const Engine& engine, Frame& out) {
    std::vector<Graphic*> graphics;
    o.GetComponentsInChildren(graphics, false);
    std::vector<std::pair<Color, Color>> kept;
    for (Graphic* g : graphics) {
        Color outline = Color::Clear();
        if (auto* t = dynamic_cast<Text*>(g)) outline = t->outline, t->outline.a = 0;
        kept.push_back({g->color, outline});
        g->color.a = 0;
    }
    std::vector<std::pair<SkeletonAnimation*, float>> skeletons;
    std::vector<SkeletonAnimation*> displays;
    o.GetComponentsInChildren(displays, false);
    for (SkeletonAnimation* s : displays) skeletons.push_back({s, s->color.a}), s->color.a = 0;
    out = Capture(renderer, engine);
    for (size_t i = 0; i < graphics.size(); ++i) {
        graphics[i]->color = kept[i].first;
        if (auto* t = dynamic_cast<Text*>(graphics[i])) t->outline = kept[i].second;
    }
    for (auto& [s, a] : skeletons) s->color.a = a;
}

struct Finding {
    std::string what;
    double ratio;
};

class ContrastTest : public ::testing::TestWithParam<bool> {
  protected:
    void Launch(bool tutorialDone = true) {
        host.settings().SetInt("tutorial", tutorialDone ? 1 : 0);
        sim::LaunchOptions launch;
        launch.width = GetParam() ? 1280 : 720;
        launch.height = GetParam() ? 720 : 1280;
        launch.scene = 1;
        host.Launch(launch);
        host.Advance(2);
        renderer = std::make_unique<OffscreenRenderer>(launch.width, launch.height);
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(sim::PressControl(host, name)) << name;
        host.Advance(1.5);
    }

    // Whatever a popup, a service screen or the tutorial's dimming was drawn over is out of
    // sight (and out of reach): everything before the last picture that spans the screen,
    // the scenery aside.
    std::vector<GameObject*> InSight() {
        std::vector<GameObject*> objects;
        const Vec2 screen = host.engine().screenSize();
        size_t lastCover = 0;
        bool scenery = true;
        host.engine().ForEachActive([&](GameObject& o) {
            objects.push_back(&o);
            for (auto& c : o.components())
                if (const Graphic* g = c->AsGraphic(); g && g->isActiveAndEnabled() && g->color.a > 0.2f) {
                    const Rect r = o.rect().WorldRect();
                    const bool spans = r.x <= 0 && r.y <= 0 && r.x + r.width >= screen.x &&
                                       r.y + r.height >= screen.y;
                    if (spans && !scenery) lastCover = objects.size() - 1;
                    scenery &= spans;  // the sky comes first, then its layers
                }
        });
        return {objects.begin() + long(lastCover), objects.end()};
    }

    void CheckTexts(const std::string& where, std::vector<Finding>& low) {
        const Frame with = Capture(*renderer, host.engine());
        for (GameObject* o : InSight()) {
            Text* text = o->GetComponent<Text>();
            if (!text || !text->isActiveAndEnabled() || text->text.empty() || text->color.a < 0.99f)
                continue;
            Frame without;
            Invisibly(*o, *renderer, host.engine(), without);
            const Mask changed = Changed(with, without);
            if (changed.count == 0) continue;  // drawn under something, or off the screen
            const uint32_t ink = Rgb(text->color), outline = Rgb(text->outline);
            const bool outlined = text->outline.a > 0;
            const Mask letters = Where(with, [&](int x, int y) {
                return changed.At(x, y) && Distance(with.At(x, y), ink) <= 24;
            });
            if (letters.count == 0) continue;
            // Around the letters: the outline where there is one, else what is behind the
            // text; the anti-aliased blend of the two on a letter's edge is neither.
            std::vector<double> ratios;
            const double inkLuminance = Luminance(text->color);
            Around(letters, 2, 3, [&](int x, int y) {
                const uint32_t p = with.At(x, y);
                const bool behind = !changed.At(x, y) && Distance(p, without.At(x, y)) <= 12;
                if (behind || (outlined && Distance(p, outline) <= 40))
                    ratios.push_back(Ratio(inkLuminance, Luminance(p)));
            });
            std::sort(ratios.begin(), ratios.end());
            const double tenth = ratios.empty() ? 0 : ratios[ratios.size() / 10];
            if (tenth < 4.5) low.push_back({where + ": text " + o->name() + " \"" + text->text + "\"", tenth});
        }
    }

    // How well `o`'s outline stands out from what is around it: the best of its rings one
    // pixel deep, from the outermost in to 8 pixels (a dark edge with a light rim inside it
    // shows on a dark background by its rim), against the 2 pixels just outside.
    double EdgeContrast(GameObject& o) {
        const Frame with = Capture(*renderer, host.engine());
        Frame without;
        Invisibly(o, *renderer, host.engine(), without);
        Mask self = Changed(with, without);
        std::vector<double> around;
        Around(self, 1, 2, [&](int x, int y) { around.push_back(Luminance(with.At(x, y))); });
        if (around.empty()) return 0;
        const double behind = Median(around);
        double best = 0;
        for (int ring = 0; ring < 8 && self.count > 0; ++ring) {
            std::vector<double> edge;
            std::vector<std::pair<int, int>> peeled;
            Edge(self, 1, [&](int x, int y) {
                edge.push_back(Luminance(with.At(x, y)));
                peeled.push_back({x, y});
            });
            if (edge.empty()) break;
            best = std::max(best, Ratio(Median(edge), behind));
            for (auto [x, y] : peeled) self.on[size_t(y) * size_t(self.w) + size_t(x)] = 0, --self.count;
        }
        return best;
    }

    void CheckControls(const std::string& where, std::vector<Finding>& low) {
        for (GameObject* o : InSight()) {
            bool control = false;
            for (auto& c : o->components())
                control |= dynamic_cast<Selectable*>(c.get()) && c->isActiveAndEnabled();
            if (!control) continue;
            const double ratio = EdgeContrast(*o);
            if (ratio < 3.0) low.push_back({where + ": control " + o->name(), ratio});
        }
    }

    void Check(const std::string& where, std::vector<Finding>& low) {
        CheckTexts(where, low);
        CheckControls(where, low);
    }

    sim::Host host;
    std::unique_ptr<OffscreenRenderer> renderer;
};

std::string Report(const std::vector<Finding>& low) {
    std::string text;
    for (const Finding& f : low) text += "  " + f.what + ": " + std::to_string(f.ratio) + "\n";
    return text;
}

TEST_P(ContrastTest, MainScreenAndItsPopups) {
    Launch();
    std::vector<Finding> low;
    Check("main screen", low);
    for (const char* opens :
         {"SettingsButton", "StatisticsButton", "HighScoresButton", "DailyButton"}) {
        Press(opens);
        Check(opens, low);
        host.engine().input().Key("Escape");
        host.Advance(0.5);
    }
    Press("PlayButton");
    Check("lobby", low);
    EXPECT_TRUE(low.empty()) << Report(low);
}

TEST_P(ContrastTest, TheDailyDealsResultsAndPopupOncePlayed) {
    Launch();
    Press("DailyButton");
    Press("DailyPlayButton");
    host.Advance(1);
    Press("PauseButton");
    Press("EndGameButton");
    host.Advance(4);
    std::vector<Finding> low;
    Check("daily results", low);
    Press("ResultsCloseButton");
    host.Advance(1);
    Check("main screen, daily deal played", low);
    Press("DailyButton");
    Check("daily deal played", low);
    EXPECT_TRUE(low.empty()) << Report(low);
}

TEST_P(ContrastTest, AHandItsPopupsAndTheComboMeter) {
    Launch();
    Press("PracticeButton");
    host.Advance(2);
    std::vector<Finding> low;
    Check("hand", low);
    auto* combo = host.engine().FindComponent<ComboLights>();
    ASSERT_NE(combo, nullptr);
    const auto& lights =
        GetParam() ? combo->comboLightsLandscape : combo->comboLightsPortrait;
    combo->ShowCombo(3);
    host.Advance(1);
    for (size_t i : {size_t(0), size_t(2), size_t(3), size_t(5)}) {
        const double ratio = EdgeContrast(lights[i]->gameObject());
        if (ratio < 3.0)
            low.push_back({"combo light " + std::to_string(i) + (i < 3 ? " lit" : " unlit"), ratio});
    }
    // Lit against unlit: the fill inside the edge and rim (what is 5 pixels and more in).
    auto fill = [&](size_t i) {
        const Frame with = Capture(*renderer, host.engine());
        Frame without;
        Invisibly(lights[i]->gameObject(), *renderer, host.engine(), without);
        Mask self = Changed(with, without);
        for (int ring = 0; ring < 5; ++ring) {
            std::vector<std::pair<int, int>> peeled;
            Edge(self, 1, [&](int x, int y) { peeled.push_back({x, y}); });
            for (auto [x, y] : peeled) self.on[size_t(y) * size_t(self.w) + size_t(x)] = 0;
        }
        std::vector<double> l;
        for (size_t p = 0; p < with.px.size(); ++p)
            if (self.on[p]) l.push_back(Luminance(with.px[p]));
        return Median(l);
    };
    const double litUnlit = Ratio(fill(0), fill(3));
    if (litUnlit < 3.0) low.push_back({"combo lights lit against unlit", litUnlit});
    for (const char* step : {"PauseButton", "PauseSettingsButton"}) {
        Press(step);
        Check(step, low);
    }
    Press("SettingsCloseButton");
    Press("GameRulesButton");
    Check("tips", low);
    Press("TipsCloseButton");
    Press("PauseButton");
    Press("EndGameButton");
    Check("results", low);
    EXPECT_TRUE(low.empty()) << Report(low);
}

TEST_P(ContrastTest, TheTutorialHand) {
    Launch(false);
    Press("PlayButton");
    std::vector<Finding> low;
    Check("tutorial", low);
    Press("TutorialNextButton");
    Press("TutorialNextButton");
    Check("tutorial, third step", low);
    EXPECT_TRUE(low.empty()) << Report(low);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ContrastTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace quorvell
