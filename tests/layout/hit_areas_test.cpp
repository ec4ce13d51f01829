// Every control a player taps, on every phone shape of the layout table, either way up and
// with either hand's layout: it takes presses over at least 44 CSS pixels each way (at the
// 360 CSS pixels a phone's short side has at the least; a 360-pixel window the same), a tap
// in the middle of that area reaches it, and no two controls' areas meet. Screens and popups
// are visited as a player reaches them; what a popup covers is out of reach and not counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hud/card.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "board/board.h"
#include "sim/autoplay.h"
#include "sim/host.h"

namespace quorvell {
namespace {

struct Shape {
    int w, h;
    const char* name;
};

// The layout table's phone shapes (its tablets and the square aside).
const Shape kPhones[] = {
    {900, 2200, "9:22"},  {1080, 2520, "9:21"}, {1080, 2340, "9:19.5"},
    {1080, 1920, "9:16"}, {540, 960, "9:16 small"}, {960, 540, "16:9 small"},
    {1920, 1080, "16:9"}, {2520, 1080, "21:9"},   {2200, 900, "22:9"},
    {360, 640, "a window 360 pixels wide"},
};

struct Target {
    std::string name;
    Rect area;  // screen pixels, y up
};

// The press area of an object's own ray target.
bool AreaOf(const GameObject& o, Rect& area) {
    for (auto& c : o.components())
        if (const Graphic* g = c->AsGraphic(); g && g->raycastTarget && g->isActiveAndEnabled()) {
            area = HitRect(*g);
            return true;
        }
    return false;
}

Vec2 Middle(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Whether a ray target of `o` spans the whole screen: a popup's mask or a service screen,
// which takes every press meant for what was drawn before it.
bool Covers(const GameObject& o, Vec2 screen) {
    Rect area;
    return AreaOf(o, area) && area.x <= 0 && area.y <= 0 && area.x + area.width >= screen.x &&
           area.y + area.height >= screen.y;
}

// What a player can tap now: every active control and every card that answers a tap (the
// uncovered card of a pile and the deck's top), unless a popup or a service screen was drawn
// over it. Where a tap at the middle of one lands on anything else, that is a fault.
std::vector<Target> Reachable(Engine& engine) {
    std::map<const GameObject*, int> order;
    int lastCover = -1;
    engine.ForEachActive([&](GameObject& o) {
        order[&o] = int(order.size());
        if (Covers(o, engine.screenSize())) lastCover = order[&o];
    });
    std::vector<Target> targets;
    auto add = [&](GameObject& o, const std::string& name) {
        Rect area;
        if (!AreaOf(o, area) || order[&o] < lastCover) return;
        GameObject* reached = engine.events().Raycast(Middle(area));
        EXPECT_EQ(reached, &o) << "a tap on " << name << " reaches "
                               << (reached ? reached->name() : "nothing");
        targets.push_back({name, area});
    };
    engine.ForEachActive([&](GameObject& o) {
        for (auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                add(o, o.name());
                return;
            }
    });
    if (auto* board = engine.FindComponent<QuorvellSolitaire>(); board && board->cards) {
        for (size_t i = 0; i < board->cards->size(); ++i)
            if (!(*board->cards)[i].empty())
                add((*board->cards)[i].back()->gameObject(), "pile " + std::to_string(i));
        if (!board->deckCards.empty()) add(board->deckCards.back()->gameObject(), "deck");
    }
    return targets;
}

bool Meet(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void ExpectTappable(Engine& engine, const std::string& where) {
    SCOPED_TRACE(where);
    const Vec2 screen = engine.screenSize();
    const float least = 44.f * std::min(screen.x, screen.y) / 360.f - 0.01f;
    const std::vector<Target> targets = Reachable(engine);
    EXPECT_FALSE(targets.empty());
    for (const Target& t : targets)
        EXPECT_TRUE(t.area.width >= least && t.area.height >= least)
            << t.name << " takes presses over " << t.area.width << " x " << t.area.height
            << " px, less than " << least;
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j)
            EXPECT_FALSE(Meet(targets[i].area, targets[j].area))
                << targets[i].name << " and " << targets[j].name << " share presses";
}

struct Case {
    Shape shape;
    bool leftHanded;
};

class HitAreaTest : public ::testing::TestWithParam<Case> {
  protected:
    void Launch(bool tutorialDone = true) {
        host.settings().SetInt("tutorial", tutorialDone ? 1 : 0);
        host.settings().SetInt("LeftHanded", GetParam().leftHanded ? 1 : 0);
        sim::LaunchOptions launch;
        launch.width = GetParam().shape.w;
        launch.height = GetParam().shape.h;
        launch.scene = 1;
        host.Launch(launch);
        host.Frames(3);
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(sim::PressControl(host, name)) << name;
        host.Advance(0.6);
    }
    void Check(const std::string& where) { ExpectTappable(host.engine(), where); }
    sim::Host host;
};

TEST_P(HitAreaTest, EveryControlOfTheMainScreenAndItsPopups) {
    Launch();
    Check("main screen");
    for (const char* opens :
         {"SettingsButton", "StatisticsButton", "HighScoresButton", "DailyButton"}) {
        Press(opens);
        Check(opens);
        host.engine().input().Key("Escape");
        host.Advance(0.3);
    }
    Press("PlayButton");
    Check("tournament lobby");
}

TEST_P(HitAreaTest, EveryControlAndCardOfAHandAndItsPopups) {
    Launch();
    Press("PracticeButton");
    host.Advance(1);
    Check("hand");
    Press("PauseButton");
    Check("pause");
    Press("PauseSettingsButton");
    Check("settings over the hand");
    Press("SettingsCloseButton");
    Press("GameRulesButton");
    Check("tips");
    Press("TipsCloseButton");
    Press("PauseButton");
    Press("EndGameButton");
    host.Advance(1);
    Check("results");
}

// The daily deal's results have a share control, and its popup once played has another.
TEST_P(HitAreaTest, EveryControlOfTheDailyDealsResultsAndPopup) {
    Launch();
    Press("DailyButton");
    Press("DailyPlayButton");
    host.Advance(1);
    Press("PauseButton");
    Press("EndGameButton");
    host.Advance(1);
    Check("daily results");
    Press("ResultsCloseButton");
    Press("DailyButton");
    Check("daily deal played");
}

TEST_P(HitAreaTest, EveryControlOfTheTutorialHand) {
    Launch(false);
    Press("PlayButton");
    host.Advance(1);
    Check("tutorial, first step");
    Press("TutorialNextButton");
    Press("TutorialNextButton");
    Check("tutorial, third step");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Shape& shape : kPhones)
        for (bool left : {false, true}) cases.push_back({shape, left});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Phones, HitAreaTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             return std::to_string(info.param.shape.w) + "x" +
                                    std::to_string(info.param.shape.h) +
                                    (info.param.leftHanded ? "_left" : "_right");
                         });

}  // namespace
}  // namespace quorvell
