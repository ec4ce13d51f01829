// The "GameTips" popup, placed in the game scene: the tip pages in a portrait and a landscape
// variant, each with its page dots, page counter and paging controls (same names in both).
#include <string>
#include <vector>

#include "content/popup_variants.h"
#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "content/art.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/tips_controller.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kInk = Color::Rgb(0x3B2314);

struct Tip {
    const char* title;
    const char* body;
};
// What the pages teach, in the order they show.
const Tip kTips[] = {
    {"Combine cards",
     "Tap the uncovered card at the foot of a pile when its value is one above or one below "
     "the stash card. King and ace are neighbours, and a joker goes with anything. No move? "
     "Tap the deck for a fresh stash card."},
    {"Combos and multiplier",
     "Every card you play in a row adds to your combo and lights the meter. At each star the "
     "multiplier goes up and every card scores more. A card from the deck ends the combo."},
    {"Keys and the lock",
     "Three keys are hidden in the piles. Uncover all three to open the locked pile and score "
     "an unlock bonus."},
    {"Bonus",
     "Clearing a pile and clearing the whole board earn bonuses. When the hand ends with time "
     "on the clock, half the seconds left times the cards left in the deck is added."},
    {"Undo",
     "Played the wrong card? The undo button beside the stash takes your last move back, once "
     "per hand."},
};

struct TipsLayout {
    Vec2 panelSize;
    Vec2 pageSize;
    float dotsY, prevNextY, prevNextX;
};
constexpr TipsLayout kPortrait{{810, 1160}, {700, 700}, -400, -490, 200};
constexpr TipsLayout kLandscape{{1400, 800}, {1200, 420}, -240, -320, 420};

struct Variant {
    GameObject* panel = nullptr;
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<Image>> dots;
    Ref<Text> counter;
};

Variant BuildVariant(GameObject& root, const std::string& name, const TipsLayout& at,
                     const Ref<TipsController>& tips) {
    Variant v;
    v.panel = &AddVariantPanel(root, name, "How to play", at.panelSize);
    GameObject& panel = *v.panel;
    int i = 0;
    for (const Tip& tip : kTips) {
        GameObject* page = AddRect(panel, "Tip" + std::to_string(++i), kCentre, {0, 40},
                                   at.pageSize);
        Text& heading = AddLabel(*page, "TipTitle", tip.title, 52, {0.5f, 1}, {0, -40},
                                 {at.pageSize.x, 80}, kInk);
        heading.bold = true;
        Text& body = AddLabel(*page, "TipText", tip.body, 40, kCentre, {0, -40},
                              {at.pageSize.x, at.pageSize.y - 160}, kInk);
        body.verticalAlignment = VerticalAlign::Top;
        v.pages.emplace_back(page);
    }
    const float gap = 44;
    const int count = static_cast<int>(std::size(kTips));
    for (int k = 0; k < count; ++k) {
        GameObject* dot = AddRect(panel, "Dot" + std::to_string(k + 1), kCentre,
                                  {(k - (count - 1) * 0.5f) * gap, at.dotsY}, {24, 24});
        v.dots.emplace_back(&AddImage(*dot, "screens/dot_off"));
    }
    v.counter = &AddLabel(panel, "TipsCounter", "1/5", 40, kCentre, {0, at.prevNextY}, {160, 60},
                          kInk);
    auto action = [tips](void (TipsController::*method)()) {
        return [tips, method] {
            if (TipsController* t = tips.get()) (t->*method)();
        };
    };
    AddButton(panel, "TipsPrevButton", "Back", kCentre, {-at.prevNextX, at.prevNextY}, {260, 96},
              action(&TipsController::PrevTip), kPlainColour);
    AddButton(panel, "TipsNextButton", "Next", kCentre, {at.prevNextX, at.prevNextY}, {260, 96},
              action(&TipsController::NextTip), kPlayColour);
    AddIconButton(panel, "TipsCloseButton", art::kGlyphClose, {1, 1}, {-30, -30},
                  action(&TipsController::ClosePopup));
    return v;
}
}  // namespace

std::unique_ptr<GameObject> BuildTipsPopup(Engine& engine, GameObject& gameScreen) {
    Resources& r = engine.resources();
    if (!r.GetSprite("screens/dot_on")) r.RegisterSprite("screens/dot_on", art::DotOn());
    if (!r.GetSprite("screens/dot_off")) r.RegisterSprite("screens/dot_off", art::DotOff());
    auto popup = MakeVariantPopup(engine, "GameTips");
    auto& tips = popup->AddComponent<TipsController>();
    Ref<TipsController> self(&tips);
    Variant portrait = BuildVariant(*popup, "TipsPortrait", kPortrait, self);
    Variant landscape = BuildVariant(*popup, "TipsLandscape", kLandscape, self);
    tips.timer = gameScreen.GetComponentInChildren<Timer>(true);
    tips.portraitPanel = portrait.panel;
    tips.landscapePanel = landscape.panel;
    tips.portraitTips = portrait.pages;
    tips.landscapeTips = landscape.pages;
    tips.portraitNavigationImages = portrait.dots;
    tips.landscapeNavigationImages = landscape.dots;
    tips.portraitNavigationText = portrait.counter;
    tips.landscapeNavigationText = landscape.counter;
    tips.onImage = engine.resources().GetSprite("screens/dot_on");
    tips.offImage = engine.resources().GetSprite("screens/dot_off");
    return popup;
}

}  // namespace quorvell::content
