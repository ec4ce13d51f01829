/*
 * Reports where things stand on the screen, as rectangles [x, y, width, height] in pixels from the
 * top-left corner, y down. LayoutJson finds the board and gathers the piles, the controls, the HUD
 * and the tutorial panel. Nearly all of them end in ShownRect, which gives null for an object that
 * is unset or inactive, then flips the world rectangle with TopDown and rounds it in RectJson. The
 * combo meter is the exception: it joins several rectangles first and rounds only the result.
 */
#include "sim/layout_dump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board.h"
#include "hud/board_hud.h"
#include "hud/card.h"
#include "hud/combo_lights.h"
#include "hud/founded_key.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/graphics.h"
#include "platform/skeleton.h"
#include "presentation/dude_animation_controller.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_panel_controller.h"

namespace quorvell::sim {
namespace {

// Tenths of a pixel: enough to see an overlap, stable enough to compare.
double Tenths(double value) {
    // 12.36 becomes 123.6, rounds to 124 and gives 12.4.
    return std::round(value * 10.0) / 10.0;
}

// World rectangles have y up and start at their lower edge, so the top edge is y + height. On a
// screen 1920 high, a rectangle at y 100 with height 50 lands at 1920 - 150 = 1770.
Rect TopDown(Engine& engine, Rect world) {
    return {world.x, engine.screenSize().y - (world.y + world.height), world.width, world.height};
}

Json RectJson(const Rect& r) {
    return Json::array({Tenths(r.x), Tenths(r.y), Tenths(r.width), Tenths(r.height)});
}

Json ShownRect(Engine& engine, const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    return RectJson(TopDown(engine, object->rect().WorldRect()));
}

template <typename T>
Json ShownRect(Engine& engine, const Ref<T>& ref) {
    // The reference is tested here, before gameObject() is reached through it.
    return ref ? ShownRect(engine, &ref->gameObject()) : Json(nullptr);
}

Json TopCard(Engine& engine, const std::vector<Card*>& list) {
    // The last card of a list is taken as its top one. Null means either an empty list or a top
    // card that is not active.
    return list.empty() ? Json(nullptr) : ShownRect(engine, &list.back()->gameObject());
}

Json PilesJson(Engine& engine, const QuorvellSolitaire& board) {
    Json piles = Json::array();
    // Needs board.cards to be set, which LayoutJson checks. A card that is not active leaves a
    // null in its place, so the positions still match the pile's.
    for (auto& pile : *board.cards) {
        Json list = Json::array();
        for (const Card* card : pile) list.push_back(ShownRect(engine, &card->gameObject()));
        piles.push_back(std::move(list));
    }
    return piles;
}

// Every active control (button, toggle, slider) by object name; the first in hierarchy order
// wins, as "press" finds them.
Json ControlsJson(Engine& engine) {
    Json controls = Json::object();
    engine.ForEachActive([&](GameObject& o) {
        // A name is taken only once an enabled control has been recorded under it, so an active
        // object of the same name without a control does not block a later one.
        if (controls.contains(o.name())) return;
        for (auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                controls[o.name()] = ShownRect(engine, &o);
                // Leaves only the callback for this object; the walk goes on with the next one.
                return;
            }
    });
    return controls;
}

// The rectangle around every light of the meter the current orientation shows.
Json MeterJson(Engine& engine, const ComboLights& combo) {
    // Portrait lights are tried first, and the landscape ones count only when no portrait light is
    // active.
    for (auto* meter : {&combo.comboLightsPortrait, &combo.comboLightsLandscape}) {
        bool any = false;
        float left = 0, top = 0, right = 0, bottom = 0;
        for (auto& light : *meter) {
            if (!light || !light->gameObject().activeInHierarchy()) continue;
            Rect r = TopDown(engine, light->gameObject().rect().WorldRect());
            // The first active light sets the bounds and later ones widen them, so the zeros above
            // never enter the result. Lights spanning x 10 to 20 and 30 to 40 give left 10 and
            // width 30.
            left = any ? std::min(left, r.x) : r.x;
            top = any ? std::min(top, r.y) : r.y;
            right = any ? std::max(right, r.x + r.width) : r.x + r.width;
            bottom = any ? std::max(bottom, r.y + r.height) : r.y + r.height;
            any = true;
        }
        if (any) return RectJson({left, top, right - left, bottom - top});
    }
    return nullptr;
}

Json LockJson(Engine& engine, const QuorvellSolitaire& board) {
    // Only the last card of the seventh pile is looked at. The size and emptiness checks must come
    // before back().
    if (board.cards->size() < 7 || (*board.cards)[6].empty()) return nullptr;
    const Card* locked = (*board.cards)[6].back();
    if (!locked->Locked()) return nullptr;
    return ShownRect(engine, locked->keyCountText);
}

Json HudJson(Engine& engine, const QuorvellSolitaire* board) {
    auto* score = engine.FindComponent<ScoreBoard>();
    auto* timer = engine.FindComponent<Timer>();
    auto* key = engine.FindComponent<FoundedKey>();
    auto* combo = engine.FindComponent<ComboLights>();
    auto* mascot = engine.FindComponent<DudeAnimationController>();
    Json hud = Json::object();
    hud["score"] = score ? ShownRect(engine, &score->gameObject()) : Json(nullptr);
    hud["timer"] = timer ? ShownRect(engine, &timer->gameObject()) : Json(nullptr);
    hud["keys"] = key ? ShownRect(engine, key->keyFoundText) : Json(nullptr);
    // A board can exist before its cards do, hence both tests; LockJson dereferences cards.
    hud["lock"] = board && board->cards ? LockJson(engine, *board) : Json(nullptr);
    hud["comboMeter"] = combo ? MeterJson(engine, *combo) : Json(nullptr);
    hud["mascot"] = mascot ? ShownRect(engine, &mascot->gameObject()) : Json(nullptr);
    // The deck count is looked up only when there is a board, so without one it is null.
    auto* boardHud = board ? engine.FindComponent<BoardHud>() : nullptr;
    hud["deckCount"] = boardHud ? ShownRect(engine, boardHud->deckCountText) : Json(nullptr);
    return hud;
}

// The tutorial's text box while it shows.
Json TutorialPanelJson(Engine& engine) {
    auto* tutorial = engine.FindComponent<Tutorial>();
    // Each step passes null on, so a missing tutorial, panel or controller ends in null.
    GameObject* panel = tutorial ? tutorial->tutorialPanel.get() : nullptr;
    auto* controller = panel ? panel->GetComponent<TutorialPanelController>() : nullptr;
    return controller ? ShownRect(engine, controller->textImage.get()) : Json(nullptr);
}

}  // namespace

Json LayoutJson(Engine& engine) {
    Json out = Json::object();
    const Vec2 screen = engine.screenSize();
    out["screen"] = Json::array({int(screen.x), int(screen.y)});
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    // Without cards, the piles, deck and stash are all null, while the controls, HUD and tutorial
    // panel are still reported.
    const bool dealt = board && board->cards;
    out["piles"] = dealt ? PilesJson(engine, *board) : Json(nullptr);
    out["deck"] = dealt ? TopCard(engine, board->deckCards) : Json(nullptr);
    out["stash"] = dealt ? TopCard(engine, board->stashedCards) : Json(nullptr);
    out["controls"] = ControlsJson(engine);
    out["hud"] = HudJson(engine, board);
    out["tutorialPanel"] = TutorialPanelJson(engine);
    return out;
}

}  // namespace quorvell::sim
