// The board on the game screen: the board controller and its undo view, the undo button and
// the deck count over the cards, wired to the HUD.
#include "content/board_layout.h"

#include <optional>
#include <string>

#include "content/art.h"
#include "content/ui_kit.h"
#include "hud/end_of_hand_banner.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "presentation/language_controller.h"
#include "rules/board.h"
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
    object->rect().sizeDelta = {Constants::DECK_CARDWIDTH_PORTRAIT, 50};
    auto& text = object->AddComponent<Text>();
    text.fontSize = 34;
    text.bold = true;
    text.color = Color::Rgb(0xFFF4D6);
    text.outline = Color::Rgb(0x1B2A1B, 0.8f);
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
    bool cleared = true;
    for (auto& pile : *board->cards) cleared &= pile.empty();
    if (cleared) return Caption("boardCleared");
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
    auto& undo = boardObject->AddComponent<UndoController>();
    undo.undoButton = Ref<GameObject>(undoObject);
    undo.undoImage = Ref<Image>(&undoImage);
    undo.undoSprite = art::UndoSprite();
    undo.undoDisableSprite = art::UndoDisabledSprite();
    undoButton.onClick = [b = Ref<QuorvellSolitaire>(&board)] {
        if (b) b->Undo();
    };

    board.canvas = Ref<GameObject>(&layoutArea);
    board.gameArea = Ref<GameObject>(&gameArea);
    board.foundedKey = hud.foundedKey;
    board.comboLights = hud.comboLights;
    board.timer = hud.timer;
    board.deckCountText = AddDeckCount(*overlay);
    board.pileEndController = hud.pileEndController;
    board.scoreBoard = hud.scoreBoard;
    board.scoreAnimation = hud.scoreAnimation;
    board.dudeAnimation = hud.dudeAnimation;
    board.tutorial = Ref<Tutorial>(&tutorial);
    board.tutorialController = Ref<Tutorial>(&tutorial);
    if (EndOfHandBanner* banner = hud.endOfHand.get())
        banner->captionNow = [b = Ref<QuorvellSolitaire>(&board), timer = hud.timer] {
            return EndOfHandCaption(b.get(), timer.get());
        };
    (void)engine;
}

}  // namespace quorvell::content
