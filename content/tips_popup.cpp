// The "GameTips" popup, placed in the game scene: the tip pages in a portrait and a landscape
// variant, each with its page dots, page counter and paging controls (same names in both).
#include <string>
#include <vector>

#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/tips_controller.h"

namespace quorvell::content {

namespace {
// What the pages teach, in the order they show: the text keys of each page's title and text.
struct Tip {
    const char* title;
    const char* body;
};
// Both variants build their pages and dots from this table, so an entry added here appears in each
// of them.
const Tip kTips[] = {
    {"tipCombineTitle", "tipCombineText"}, {"tipComboTitle", "tipComboText"},
    {"tipKeysTitle", "tipKeysText"},       {"tipBonusTitle", "tipBonusText"},
    {"tipUndoTitle", "tipUndoText"},
};

// Offsets are from the panel's centre. In portrait the page is 700 high and centred at 40, so it
// ends at -310 and the dots at -400 lie below it; a taller page needs dotsY moved too.
struct TipsLayout {
    Vec2 panelSize;
    Vec2 pageSize;
    float dotsY, prevNextY, prevNextX;
};
constexpr TipsLayout kPortrait{{810, 1160}, {700, 700}, -400, -490, 200};
constexpr TipsLayout kLandscape{{1400, 800}, {1200, 420}, -240, -320, 420};

// What BuildVariant hands back for wiring to the controller. pages[k] and dots[k] belong to the
// same tip, and the objects themselves live in the popup's tree.
struct Variant {
    GameObject* panel = nullptr;
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<Image>> dots;
    Ref<Text> counter;
};

Variant BuildVariant(GameObject& root, const std::string& name, const TipsLayout& at,
                     const Ref<TipsController>& tips) {
    Variant v;
    v.panel = &AddPopupPanel(root, name, "howToPlay", at.panelSize);
    GameObject& panel = *v.panel;
    int i = 0;
    for (const Tip& tip : kTips) {
        GameObject* page =
            AddRect(panel, "Tip" + std::to_string(++i), kCentre, {0, 40}, at.pageSize);
        TextStyle headingStyle = WithSize(kPanelText, 52);
        headingStyle.bold = true;
        AddCaption(*page, "TipTitle", tip.title, headingStyle, kTopCentre, {0, -40},
                   {at.pageSize.x, 80});
        // The body is 160 shorter than the page and sits 40 lower, which clears the heading. On
        // the 700 high portrait page it is 540 high, from 230 down to -310.
        Text& body = AddCaption(*page, "TipText", tip.body, WithSize(kPanelText, 40), kCentre,
                                {0, -40}, {at.pageSize.x, at.pageSize.y - 160});
        body.verticalAlignment = VerticalAlign::Top;
        v.pages.emplace_back(page);
    }
    const float gap = 44;
    const int count = static_cast<int>(std::size(kTips));
    for (int k = 0; k < count; ++k) {
        // Centres the row whatever the count: five dots stand at -88, -44, 0, 44 and 88.
        GameObject* dot = AddRect(panel, "Dot" + std::to_string(k + 1), kCentre,
                                  {(k - (count - 1) * 0.5f) * gap, at.dotsY}, {24, 24});
        v.dots.emplace_back(&AddImage(*dot, "screens/dot_off"));
    }
    // The starting text is written out by hand for the five entries of kTips; it does not follow
    // count.
    v.counter = &AddValueText(panel, "TipsCounter", "1/5", kPanelText, {160, 60}, kCentre,
                              {0, at.prevNextY});
    // Wraps a controller method as a click handler. The handler holds its own copy of the Ref and
    // looks the controller up at each press, doing nothing if there is none.
    auto action = [tips](void (TipsController::*method)()) {
        return [tips, method] {
            if (TipsController* t = tips.get()) (t->*method)();
        };
    };
    AddButton(panel, "TipsPrevButton", "previous", kCentre, {-at.prevNextX, at.prevNextY},
              {260, 96}, action(&TipsController::PrevTip));
    AddButton(panel, "TipsNextButton", "next", kCentre, {at.prevNextX, at.prevNextY}, {260, 96},
              action(&TipsController::NextTip), ButtonStyle::Play);
    AddIconButton(panel, "TipsCloseButton", art::kGlyphClose, {1, 1}, {-30, -30},
                  action(&TipsController::ClosePopup));
    return v;
}
}  // namespace

std::unique_ptr<GameObject> BuildTipsPopup(Engine& engine, GameObject& gameScreen) {
    Resources& r = engine.resources();
    // Registered before the variants are built, because their dots ask for the sprite by name. An
    // existing sprite is kept, so building the popup again does not replace it.
    if (!r.GetSprite("screens/dot_on")) r.RegisterSprite("screens/dot_on", art::DotOn());
    if (!r.GetSprite("screens/dot_off")) r.RegisterSprite("screens/dot_off", art::DotOff());
    auto popup = MakePopupRoot(engine, "GameTips");
    // The controller has to exist before the variants, whose buttons capture a Ref to it. Both
    // variants share this one controller, so paging acts on the same object in either orientation.
    auto& tips = popup->AddComponent<TipsController>();
    Ref<TipsController> self(&tips);
    Variant portrait = BuildVariant(*popup, "TipsPortrait", kPortrait, self);
    Variant landscape = BuildVariant(*popup, "TipsLandscape", kLandscape, self);
    // The timer belongs to the game screen, not to this popup, so it must already be in gameScreen
    // when this runs.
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
