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

#include "board/board.h"
#include "bus/event_manager.h"
#include "content/hud.h"
#include "content/ui_kit.h"
#include "hud/combo_lights.h"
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

// Keeps the text box's frame where the box's layouts put it over free space: in portrait the
// width of the screen near its foot, below the board; in landscape a screen-wide frame
// shifted right and hung from the top, so that the box sits above the piles, clear of the
// HUD's column.
class TutorialBoxHolder : public Component {
  public:
    struct Frame {
        Vec2 anchorMin, anchorMax;
    };
    static constexpr Frame kPortrait{{0, 0.18f}, {1, 0.18f}};
    static constexpr Frame kLandscape{{0.508f, 0.98f}, {1.508f, 0.98f}};

    void OnEnable() override {
        EventManager::StartListening(NotificationType::OrientationChanged,
                                     {this, &TutorialBoxHolder::Arrange});
        Arrange({});
    }
    void OnDisable() override {
        EventManager::StopListening(NotificationType::OrientationChanged,
                                    {this, &TutorialBoxHolder::Arrange});
    }
    void Arrange(const Payload&) {
        OrientationManager* orientation = OrientationManager::instance();
        const Frame& frame = !orientation || orientation->IsPortrait() ? kPortrait : kLandscape;
        rect().SetAnchors(frame.anchorMin, frame.anchorMax);
    }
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
    holder->AddComponent<TutorialBoxHolder>();
    holder->rect().sizeDelta = {0, 0};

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
    text.shrinkToFit = true;  // the landscape boxes are narrow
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
