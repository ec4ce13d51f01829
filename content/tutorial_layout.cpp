// The tutorial on the game screen. The script moves these nodes (tutorial/tutorial.h):
//
//   GameScreen
//     GamePanel             board frame
//       GameArea            the cards            -> gamePanel (the mask joins the cards)
//       BoardControls       undo, deck count     -> undoButton (brought over the mask)
//     HUD                                        -> scorePanel
//       ...
//       ComboLightsPortrait / ComboLightsLandscape -> the meters with their three lights
//       TimerPanel          last of the HUD      -> timerText (the mask goes just under it)
//     Tutorial              the script           (the panel comes here at the meter step)
//       TutorialArea                             -> gameArea (over the board and the HUD)
//         TutorialPanel     the instruction panel
//     Board ...
//
// so that at each step what the step talks about is drawn over the mask. The mask covers the
// screen wherever it is re-parented; it and the text box take no taps, so a tap goes to the
// card under it and the move rules decide.
#include "content/tutorial_layout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "bus/event_manager.h"
#include "content/hud.h"
#include "content/ui_kit.h"
#include "hud/card.h"
#include "hud/combo_lights.h"
#include "hud/founded_key.h"
#include "hud/score_board.h"
#include "presentation/dude_animation_controller.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "screens/orientation_manager.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_panel_controller.h"

namespace quorvell::content {

namespace {
constexpr Color kBoxColour = Color::Rgb(0x14283A, 0.92f);
constexpr Color kMaskColour = Color{0, 0, 0, 0.62f};
constexpr float kBoxHeight = 270;

// Places the text box (and its next control) over free space, on every shape: the box's own
// size delta and anchored position stay those of its layouts (TutorialPanelController); this
// frame around it is placed, sized and scaled so that the box lands in the largest band
// where no card, no deck, no stash and no part of the HUD lies. The bands: in portrait,
// below the deck row and between the piles and the deck row; in landscape, above the piles
// and below the deck row, each as wide as the HUD parts in its height leave it. The first
// band wins unless another lets the box be shown larger. A box that does not fit at full
// size is shown smaller. Measured when the panel shows and again after the screen changes
// size (once the board has laid its cards out anew), so that the box keeps its place while
// the piles shrink.
class TutorialBoxHolder : public Component {
  public:
    Ref<QuorvellSolitaire> board;
    Ref<GameObject> box, nextButton;
    // The HUD and board controls the box keeps clear of, and the game screen's own controls
    // (its children of these names).
    std::vector<Ref<GameObject>> avoid;
    Ref<GameObject> screen;
    std::vector<std::string> screenControls{"PauseButton", "BackButton"};

    static constexpr float kMargin = 0.012f;  // of the screen's shorter side
    static constexpr float kMinWidth = 700, kMaxWidth = 1300;  // the box, in canvas units

    void OnEnable() override {
        measuredFor_ = engine().screenSize();
        Measure();
        if (placed_) Place();
    }
    void Update(float) override {
        const Vec2 size = engine().screenSize();
        if (size.x != measuredFor_.x || size.y != measuredFor_.y) {
            measuredFor_ = size;
            measureIn_ = 2;  // the board lays its cards out for the new shape first
        }
        if (measureIn_ > 0 && --measureIn_ == 0) Measure();
        if (placed_) Place();
    }

  private:
    // A band in world space (y up).
    struct Band {
        float left, bottom, right, top;
        float width() const { return right - left; }
        float height() const { return top - bottom; }
    };
    static void Grow(std::optional<Band>& all, const Rect& r) {
        const Band b{r.x, r.y, r.x + r.width, r.y + r.height};
        if (!all) {
            all = b;
            return;
        }
        all = Band{std::min(all->left, b.left), std::min(all->bottom, b.bottom),
                   std::max(all->right, b.right), std::max(all->top, b.top)};
    }
    static Rect WorldRectOf(const GameObject* o) {
        return o && o->activeInHierarchy() ? o->rect().WorldRect() : Rect{};
    }

    // The widest stretch of [left, right] that none of `rects` crossing [bottom, top] covers.
    Band WidestGap(float left, float right, float bottom, float top) const {
        std::vector<std::pair<float, float>> taken;
        std::vector<const GameObject*> parts;
        for (const Ref<GameObject>& ref : avoid) parts.push_back(ref.get());
        if (GameObject* s = screen.get())
            for (const std::string& name : screenControls) parts.push_back(s->FindChild(name));
        for (const GameObject* part : parts) {
            const Rect r = WorldRectOf(part);
            if (r.width <= 0 || r.y >= top || r.y + r.height <= bottom) continue;
            taken.push_back({r.x - gap_, r.x + r.width + gap_});
        }
        std::sort(taken.begin(), taken.end());
        Band best{left, bottom, left, top};
        float from = left;
        for (auto [a, b] : taken) {
            if (a > from && std::min(a, right) - from > best.width()) best = {from, bottom, std::min(a, right), top};
            from = std::max(from, b);
        }
        if (right - from > best.width()) best = {from, bottom, right, top};
        return best;
    }

    void Measure() {
        QuorvellSolitaire* b = board.get();
        if (!b || !b->cards) return;
        std::optional<Band> piles, row;
        for (auto& pile : *b->cards)
            for (const Card* card : pile) Grow(piles, card->rect().WorldRect());
        if (!b->deckCards.empty()) Grow(row, b->deckCards.back()->rect().WorldRect());
        if (!b->stashedCards.empty()) Grow(row, b->stashedCards.back()->rect().WorldRect());
        if (!piles || !row) return;
        const Vec2 screen = engine().screenSize();
        const float margin = kMargin * std::min(screen.x, screen.y);
        gap_ = margin;
        OrientationManager* orientation = OrientationManager::instance();
        const bool portrait = !orientation || orientation->IsPortrait();
        std::vector<Band> bands;
        if (portrait) {
            bands.push_back(WidestGap(margin, screen.x - margin, margin, row->bottom - margin));
            bands.push_back(WidestGap(margin, screen.x - margin, row->top + margin, piles->bottom - margin));
        } else {
            bands.push_back(WidestGap(margin, screen.x - margin, piles->top + margin, screen.y - margin));
            bands.push_back(WidestGap(margin, screen.x - margin, margin, row->bottom - margin));
        }
        float bestScale = -1;
        for (const Band& band : bands) {
            const float scale = ScaleIn(band);
            if (scale > bestScale + 0.02f) {
                bestScale = scale;
                band_ = band;
            }
        }
        placed_ = bestScale > 0;
    }

    // Canvas units to world units at the holder's parent.
    float Unit() const {
        GameObject* parent = gameObject().parent();
        return parent ? parent->rect().WorldScale().y : 1.f;
    }
    float Overhang() const {
        return nextButton ? nextButton->rect().Size().y * 0.5f : 0.f;
    }
    // How large the box may be shown in the band: 1 at full size, never larger.
    float ScaleIn(const Band& band) const {
        if (!box || band.width() <= 0 || band.height() <= 0) return 0;
        const float unit = Unit();
        const float needed = (box->rect().sizeDelta.y + Overhang()) * unit;
        return std::min({1.f, band.height() / needed, band.width() / (kMinWidth * unit)});
    }

    void Place() {
        GameObject* b = box.get();
        if (!b) return;
        const float scale = ScaleIn(band_);
        if (!(scale > 0)) return;
        const float unit = Unit() * scale;  // world units per unit of the box
        const RectTransform& boxRect = b->rect();
        const float width = std::min(band_.width(), kMaxWidth * unit);
        const float height = (boxRect.sizeDelta.y + Overhang()) * unit;
        // The box and the next control's overhang, in the middle of the band.
        const Vec2 centre{(band_.left + band_.right) * 0.5f,
                          (band_.bottom + band_.top) * 0.5f + height * 0.5f -
                              boxRect.sizeDelta.y * unit * 0.5f};
        RectTransform& frame = rect();
        frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        frame.pivot = {0.5f, 0.5f};
        frame.localScale = {scale, scale, 1};
        // The box spans the frame's width plus its own size delta.
        frame.sizeDelta = {width / unit - boxRect.sizeDelta.x, 0};
        const Vec2 at = centre - boxRect.anchoredPosition * unit;
        frame.SetWorldPosition({at.x, at.y, 0});
        // A box shown smaller keeps its next control as easy to press as ever.
        if (GameObject* next = nextButton.get())
            if (auto* image = next->GetComponent<Image>())
                image->minHitSize = Vec2{kMinTapSize, kMinTapSize} * (1 / scale);
    }

    Vec2 measuredFor_{-1, -1};
    int measureIn_ = 0;
    bool placed_ = false;
    Band band_{};
    float gap_ = 0;
};

// The instruction follows the width of its box (the row lays it out at its own size).
class FitTextToBox : public Component {
  public:
    Ref<GameObject> box;
    Vec2 margin{60, 80};
    void Update(float) override {
        if (!box) return;
        Vec2 size = box->rect().Size();
        rect().sizeDelta = {std::max(0.f, size.x - margin.x), std::max(0.f, size.y - margin.y)};
    }
};

// Keeps its rectangle on the whole screen, whatever its parent (drawn exactly over the
// screen, it costs no more than any full-screen picture).
class CoverScreen : public Component {
  public:
    void Update(float) override {
        const Vec2 screen = engine().screenSize();
        const Vec2 scale = rect().WorldScale();
        if (scale.x == 0 || scale.y == 0) return;
        rect().SetSize({screen.x / scale.x, screen.y / scale.y});
        rect().SetWorldPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    }
};

GameObject* BuildMask(GameObject& parent) {
    GameObject* mask = AddRect(parent, "TutorialMask", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    mask->AddComponent<CoverScreen>();
    AddImage(*mask, "screens/white", kMaskColour).raycastTarget = false;
    mask->SetActive(false);
    return mask;
}

TutorialPanelController& BuildPanel(GameObject& area, Ref<QuorvellSolitaire> board) {
    GameObject* panel = AddStretched(area, "TutorialPanel");
    auto& controller = panel->AddComponent<TutorialPanelController>();
    GameObject* holder = AddStretched(*panel, "TextHolder");
    auto& frame = holder->AddComponent<TutorialBoxHolder>();
    frame.board = board;

    GameObject* box = holder->CreateChild("TutorialTextBox");
    box->rect().SetAnchors({0, 0.5f}, {1, 0.5f});
    box->rect().pivot = {0.5f, 0.5f};
    box->rect().sizeDelta = {0, kBoxHeight};
    AddImage(*box, "screens/white", kBoxColour).raycastTarget = false;

    GameObject* row = AddStretched(*box, "TextRow");
    row->rect().sizeDelta = {0, -30};
    row->rect().anchoredPosition = {0, 15};
    row->AddComponent<HorizontalLayoutGroup>();
    Text& text = AddValueText(*row, "TutorialText", "", WithSize(kHudText, 38), {900, 190});
    text.gameObject().AddComponent<FitTextToBox>().box = box;
    text.shrinkToFit = true;  // instructions differ in length from language to language

    Button& next = AddButton(
        *box, "TutorialNextButton", "next", kBottomRight, {-20, 0}, {220, 84},
        [board] {
            if (board) board->OnClickNextTutorialButton();
        },
        ButtonStyle::Play);
    next.gameObject().rect().pivot = {1, 0.5f};

    controller.textImage = box;
    controller.tutorialText = &text;
    controller.nextButton = &next.gameObject();
    frame.box = box;
    frame.nextButton = &next.gameObject();
    panel->SetActive(false);
    return controller;
}

// A pulse around the undo control while the script talks about it.
GameObject* BuildUndoIndicator(Engine& engine, GameObject& undoButton) {
    GameObject* indicator = AddStretched(undoButton, "UndoIndicator");
    indicator->rect().sizeDelta = {40, 40};
    auto& pulse = indicator->AddComponent<SkeletonAnimation>();
    pulse.skeletonData = engine.resources().GetSkeleton("card/highlight");
    pulse.SetAnimation(0, "animation", true);
    indicator->SetActive(false);
    return indicator;
}

Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
    return parent ? Ref<GameObject>(parent->FindChild(name)) : Ref<GameObject>();
}
}  // namespace

void BuildTutorialLayout(Engine& engine, GameObject& gameScreen, const HudRefs& hud) {
    GameObject* node = gameScreen.FindChild("Tutorial");
    GameObject* boardObject = gameScreen.FindChild("Board");
    GameObject* hudNode = gameScreen.FindChild("HUD");
    GameObject* gamePanel = gameScreen.FindChild("GamePanel");
    Tutorial* tutorial = node ? node->GetComponent<Tutorial>() : nullptr;
    if (!tutorial || !boardObject || !hudNode || !gamePanel || !hud.timer) return;
    auto* board = boardObject->GetComponent<QuorvellSolitaire>();
    GameObject* cards = gamePanel->FindChild("GameArea");
    GameObject* controls = gamePanel->FindChild("BoardControls");
    GameObject* undo = controls ? controls->FindChild("UndoButton") : nullptr;

    node->rect().Stretch();
    GameObject* area = AddStretched(*node, "TutorialArea");
    TutorialPanelController& panel = BuildPanel(*area, board);

    // The timer is the HUD's last part, so that the mask placed just under it at the clock
    // step dims the rest of the HUD.
    GameObject* timerPanel = &hud.timer->gameObject();
    timerPanel->SetAsLastSibling();

    // The box keeps clear of the HUD and the board's controls.
    if (auto* frame = panel.gameObject().GetComponentInChildren<TutorialBoxHolder>(true)) {
        frame->screen = &gameScreen;
        for (GameObject* part :
             {hud.scorePanel.get(), &hud.timer->gameObject(), hud.portraitComboLights.get(),
              hud.landscapeComboLights.get(), undo})
            frame->avoid.push_back(part);
        if (hud.dudeAnimation) frame->avoid.push_back(&hud.dudeAnimation->gameObject());
        if (hud.foundedKey && hud.foundedKey->keyFoundText)
            frame->avoid.push_back(&hud.foundedKey->keyFoundText->gameObject());
    }
    tutorial->tutorialPanel = &panel.gameObject();
    tutorial->mask = BuildMask(*node);
    tutorial->undoIndicator = undo ? BuildUndoIndicator(engine, *undo) : nullptr;
    tutorial->timer = hud.timer;
    tutorial->comboLights = hud.comboLights;
    tutorial->gameArea = area;
    tutorial->scorePanel = hudNode;
    tutorial->timerText = timerPanel;
    tutorial->gamePanel = cards;
    tutorial->undoButton = controls;
    tutorial->portraitPanel = hud.portraitComboLights;
    tutorial->portraitStar1 = Child(hud.portraitComboLights, "TutorialLight1");
    tutorial->portraitStar2 = Child(hud.portraitComboLights, "TutorialLight2");
    tutorial->portraitStar3 = Child(hud.portraitComboLights, "TutorialLight3");
    tutorial->bottomPanel = hud.landscapeComboLights;
    tutorial->bottomStar1 = Child(hud.landscapeComboLights, "TutorialLight1");
    tutorial->bottomStar2 = Child(hud.landscapeComboLights, "TutorialLight2");
    tutorial->bottomStar3 = Child(hud.landscapeComboLights, "TutorialLight3");
}

}  // namespace quorvell::content
