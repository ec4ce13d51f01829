// The board on the game screen: the board controller and its view on the HUD side (with the
// undo button and the deck count over the cards), wired to the HUD.
#include "content/board_layout.h"

#include <optional>
#include <string>

#include "board/board.h"
#include "board/match_progress.h"
#include "content/art.h"
#include "content/ui_kit.h"
#include "hud/board_hud.h"
#include "hud/end_of_hand_banner.h"
#include "hud/layout_constants.h"
#include "hud/timer.h"
#include "hud/undo_controller.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "presentation/language_controller.h"
#include "tutorial/tutorial.h"

namespace quorvell::content {
namespace {

// Over the game area, in the same frame (top-left pivot), so that the board can place these
// with the cards' coordinates.
GameObject* AddBoardOverlay(GameObject& layoutArea) {
    GameObject* overlay = AddStretched(layoutArea, "BoardControls");
    overlay->rect().pivot = {0, 1};
    return overlay;
}

Ref<Text> AddDeckCount(GameObject& overlay) {
    GameObject* object = overlay.CreateChild("DeckCount");
    object->rect().AnchorAndPivot({0, 1});
    object->rect().sizeDelta = {LayoutConstants::DECK_CARDWIDTH_PORTRAIT, 50};
    auto& text = object->AddComponent<Text>();
    text.fontSize = 34;
    text.bold = true;
    text.color = Color::Rgb(0xFFF4D6);
    text.outline = Color::Rgb(0x1B2A1B);
    text.outlineWidth = kSceneryOutline;
    text.text = "49";
    return Ref<Text>(&text);
}

// The text of a caption key in the player's language; empty when it cannot be had.
std::string Caption(const std::string& key) {
    LanguageController* language = LanguageController::instance();
    std::optional<std::string> text = language ? language->Lookup(key) : std::nullopt;
    return text.value_or("");
}

// What the end of the hand was, for the moment before the results: nothing while it goes
// on, and nothing for leaving from the pause popup (the results open at once).
std::string EndOfHandCaption(const QuorvellSolitaire* board, const Timer* timer) {
    if (!board || !board->ended() || !board->cards) return "";
    if (board->hand().PileCardsLeft() == 0) return Caption("boardCleared");
    if (timer && timer->TimerTime() <= 0) return Caption("timeUp");
    if (board->IsGameOver()) return Caption("noMovesLeft");
    return "";
}

}  // namespace

void BuildBoard(Engine& engine, GameObject& gameScreen, GameObject& gameArea,
                GameObject& layoutArea, const HudRefs& hud) {
    GameObject* overlay = AddBoardOverlay(layoutArea);

    GameObject* undoObject = overlay->CreateChild("UndoButton");
    undoObject->rect().AnchorAndPivot({0, 1});
    undoObject->rect().sizeDelta = {120, 120};
    auto& undoImage = undoObject->AddComponent<Image>();
    undoImage.sprite = art::UndoSprite();
    undoImage.minHitSize = {kMinTapSize, kMinTapSize};
    auto& undoButton = undoObject->AddComponent<Button>();

    GameObject* tutorialObject = gameScreen.CreateChild("Tutorial");
    auto& tutorial = tutorialObject->AddComponent<Tutorial>();

    // Last on the screen, so that the HUD it drives is awake when it deals.
    GameObject* boardObject = gameScreen.CreateChild("Board");
    auto& board = boardObject->AddComponent<QuorvellSolitaire>();
    auto& view = boardObject->AddComponent<BoardHud>();
    // A match's progress kept as it is played, so that a match left early is not lost.
    boardObject->AddComponent<MatchProgress>().board = &board;
    auto& undo = boardObject->AddComponent<UndoController>();
    undo.undoButton = Ref<GameObject>(undoObject);
    undo.undoImage = Ref<Image>(&undoImage);
    undo.undoSprite = art::UndoSprite();
    undo.undoDisableSprite = art::UndoDisabledSprite();
    undoButton.onClick = [b = Ref<QuorvellSolitaire>(&board)] {
        if (b) b->Undo();
    };

    view.foundedKey = hud.foundedKey;
    view.comboLights = hud.comboLights;
    view.timer = hud.timer;
    view.deckCountText = AddDeckCount(*overlay);
    view.pileEndController = hud.pileEndController;
    view.scoreBoard = hud.scoreBoard;
    view.scoreAnimation = hud.scoreAnimation;
    view.dudeAnimation = hud.dudeAnimation;
    view.undo = Ref<UndoController>(&undo);

    board.canvas = Ref<GameObject>(&layoutArea);
    board.gameArea = Ref<GameObject>(&gameArea);
    board.view = Ref<BoardView>(&view);
    board.tutorial = Ref<Tutorial>(&tutorial);
    board.tutorialController = Ref<Tutorial>(&tutorial);
    if (EndOfHandBanner* banner = hud.endOfHand.get())
        banner->captionNow = [b = Ref<QuorvellSolitaire>(&board), timer = hud.timer] {
            return EndOfHandCaption(b.get(), timer.get());
        };
    (void)engine;
}

}  // namespace quorvell::content
