// The game screen: the board's panel and game area, the HUD over them, the screen's own
// layout component and its pause and back controls.
#include "board/board.h"
#include "board/hint_control.h"
#include "content/art.h"
#include "content/board_layout.h"
#include "content/hud.h"
#include "content/scene_parts.h"
#include "content/tutorial_layout.h"
#include "content/ui_kit.h"
#include "flow/mainscreen_controller.h"
#include "platform/engine.h"
#include "board/board.h"
#include "screens/game_screen_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell::content {

namespace {
// The pause popup holds a running hand's clock: there is none to hold before the deal or once
// the hand has ended (its results are on their way).
void Pause(const QuorvellSolitaire* board) {
    if (!board || !board->cards || board->ended()) return;
    if (auto* popups = PopupManager::instance()) popups->OpenPausePopup();
}

// The back control shows in a local hand only: no other hand may be left that way.
class BackOnlyInPractice : public Component {
  public:
    Ref<GameObject> backControl;
    void OnEnable() override {
        ScreenManager* screens = ScreenManager::instance();
        if (GameObject* back = backControl.get())
            back->SetActive(screens && screens->gameType == Constants::GameType::SinglePlay);
    }
};
}  // namespace

std::unique_ptr<GameObject> BuildGameScreen(Engine& engine, Ref<GameObject>& gameArea) {
    auto screen = engine.CreateDetached("GameScreen");
    screen->rect().Stretch();
    auto& layout = screen->AddComponent<GameScreenManager>();

    // The area spans the canvas with its pivot at the top-left corner, so that the cards'
    // local positions equal their anchored positions (y negative downwards).
    GameObject* panel = AddStretched(*screen, "GamePanel");
    GameObject* area = AddStretched(*panel, "GameArea");
    area->rect().pivot = {0, 1};
    gameArea = area;

    // Over the cards, so that the flying points and keys pass above them.
    GameObject* hud = AddStretched(*screen, "HUD");
    HudRefs refs;
    BuildHud(engine, *hud, refs);
    BuildBoard(engine, *screen, *area, *panel, refs);
    BuildTutorialLayout(engine, *screen, refs);

    layout.landscapeComboLights = refs.landscapeComboLights;
    layout.portraitComboLights = refs.portraitComboLights;
    layout.comboLabel = refs.comboLabel;
    layout.scoreBackground = refs.scoreBackground;
    layout.scorePanel = refs.scorePanel;

    GameObject* boardObject = screen->FindChild("Board");
    Ref<QuorvellSolitaire> board(boardObject ? boardObject->GetComponent<QuorvellSolitaire>()
                                             : nullptr);
    AddIconButton(*screen, "PauseButton", art::kGlyphPause, {1, 1}, {-20, -20},
                  [board] { Pause(board.get()); });
    // The back action sits on the screen itself, which it hides. In the pause before a
    // hand's results, it brings the results at once instead: leaving then would lose them.
    Ref<BackButton> back(&screen->AddComponent<BackButton>());
    Button& backControl =
        AddIconButton(*screen, "BackButton", art::kGlyphBack, {0, 1}, {20, -20}, [back, board] {
            if (QuorvellSolitaire* b = board.get(); b && b->ResultsDue()) return b->ShowResultsNow();
            if (BackButton* b = back.get()) b->BackToMainScreen();
        });
    screen->AddComponent<BackOnlyInPractice>().backControl = &backControl.gameObject();

    // The hint, beside the pause control, in practice hands.
    auto& hint = screen->AddComponent<HintControl>();
    hint.board = screen->GetComponentInChildren<QuorvellSolitaire>(true);
    Ref<HintControl> hintSelf(&hint);
    Button& hintControl = AddIconButton(*screen, "HintButton", art::kGlyphHint, {1, 1},
                                        {-160, -20}, [hintSelf] {
                                            if (HintControl* h = hintSelf.get()) h->Ask();
                                        });
    hint.control = &hintControl.gameObject();
    hintControl.gameObject().SetActive(false);
    return screen;
}

}  // namespace quorvell::content
