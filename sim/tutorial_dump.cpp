/*
 * Describes the tutorial's visible state as one JSON object: its step, the marked cards, the
 * highlighted HUD parts, the panel and the mask. TutorialJson finds the Tutorial and hands it to
 * one helper per part, while the marked cards are read from the board. Nothing is changed. A
 * hidden panel or mask becomes null, whereas the lists of marks become empty arrays.
 */
#include "sim/tutorial_dump.h"

#include "board/board.h"
#include "hud/card.h"
#include "hud/combo_lights.h"
#include "hud/timer.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_panel_controller.h"

namespace quorvell::sim {
namespace {

// Uses activeInHierarchy, so a node under a hidden ancestor counts as not shown. The activeSelf
// tests elsewhere look at the object's own flag only.
bool Shown(const Ref<GameObject>& node) {
    return node && node->activeInHierarchy();
}

// The codes of the board's cards that show the tutorial marker, piles first, then the
// stash and the deck.
Json MarkedCards(Engine& engine) {
    Json out = Json::array();
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    // With no board, or before its cards exist, the result is an empty array, not null.
    if (!board || !board->cards) return out;
    auto add = [&out](const Card* card) {
        if (card->tutorialIndicator && card->tutorialIndicator->activeSelf())
            out.push_back(card->Number());
    };
    for (auto& pile : *board->cards)
        for (const Card* card : pile) add(card);
    for (const Card* card : board->stashedCards) add(card);
    for (const Card* card : board->deckCards) add(card);
    return out;
}

// What is drawn over the mask within its parent: a card as its code, anything else by name.
Json AboveMask(const GameObject& mask) {
    Json out = Json::array();
    GameObject* parent = mask.parent();
    if (!parent) return out;
    // Later siblings draw over earlier ones, so the scan starts just after the mask: at index 2 of
    // 5 children, it looks at 3 and 4. A mask that is the last child gives an empty array.
    for (size_t i = static_cast<size_t>(mask.SiblingIndex()) + 1; i < parent->childCount(); ++i) {
        GameObject* o = parent->child(i);
        if (!o->activeSelf()) continue;
        if (const Card* card = o->GetComponent<Card>())
            out.push_back(card->Number());
        else
            out.push_back(o->name());
    }
    return out;
}

Json MaskJson(const Tutorial& tutorial) {
    GameObject* mask = tutorial.mask.get();
    if (!mask || !mask->activeSelf()) return nullptr;
    Json out = Json::object();
    out["parent"] = mask->parent() ? Json(mask->parent()->name()) : Json(nullptr);
    out["above"] = AboveMask(*mask);

    return out;
}

Json PanelJson(const Tutorial& tutorial) {
    GameObject* panel = tutorial.tutorialPanel.get();
    auto* controller = panel ? panel->GetComponent<TutorialPanelController>() : nullptr;
    // A null panel leaves controller null, so the first test also protects the panel access after
    // it.
    if (!controller || !panel->activeSelf()) return nullptr;
    Json out = Json::object();
    const bool text = Shown(controller->textImage);
    // Null means the text box is hidden or has no text object; an empty string means it is shown
    // with empty text.
    out["text"] =
        text && controller->tutorialText ? Json(controller->tutorialText->text) : Json(nullptr);
    out["next"] = Shown(controller->nextButton);
    out["parent"] = panel->parent() ? Json(panel->parent()->name()) : Json(nullptr);
    // The box is written even while hidden, since only its existence is tested. Without a text
    // image the key is absent. The order is sizeDelta x, y, then anchoredPosition x, y.
    if (GameObject* box = controller->textImage.get()) {
        const RectTransform& r = box->rect();
        out["box"] = {FloatJson(r.sizeDelta.x), FloatJson(r.sizeDelta.y),
                      FloatJson(r.anchoredPosition.x), FloatJson(r.anchoredPosition.y)};
    }
    return out;
}

Json HudMarks(const Tutorial& tutorial) {
    Json out = Json::array();
    if (tutorial.timer && tutorial.timer->highLight &&
        tutorial.timer->highLight->gameObject().activeSelf())
        out.push_back("timer");
    if (tutorial.comboLights) {
        for (auto* lights : {&tutorial.comboLights->tutorialLightsPortrait,
                             &tutorial.comboLights->tutorialLightsLandscape}) {
            bool any = false;
            // One active light is enough to mark its layout, and unset entries are skipped. Both
            // layouts are tested separately, so both names can appear, portrait first.
            for (auto& light : *lights) any |= light && light->gameObject().activeSelf();
            if (any)
                out.push_back(lights == &tutorial.comboLights->tutorialLightsPortrait
                                  ? "comboPortrait"
                                  : "comboLandscape");
        }
    }
    if (tutorial.undoIndicator && tutorial.undoIndicator->activeSelf()) out.push_back("undo");
    return out;
}

}  // namespace

Json TutorialJson(Engine& engine) {
    auto* tutorial = engine.FindComponent<Tutorial>(true);
    if (!tutorial) return nullptr;
    Json out = Json::object();
    out["step"] = tutorial->tutorialStep;
    out["marked"] = MarkedCards(engine);
    out["hud"] = HudMarks(*tutorial);
    out["panel"] = PanelJson(*tutorial);
    out["mask"] = MaskJson(*tutorial);
    return out;
}

}  // namespace quorvell::sim
