// The card template: every card object of the board is made from it.
#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "hud/card.h"
#include "hud/card_shake.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "screens/single_finger_input_module.h"

namespace quorvell::content {

namespace {

// A frozen overlay stretched over the card (drawn over the card image), hidden or shown.
SkeletonAnimation& AddOverlay(GameObject& parent, const std::string& name,
                              const std::string& skeleton, bool shown) {
    GameObject* o = parent.CreateChild(name);
    o->rect().Stretch();
    auto& display = o->AddComponent<SkeletonAnimation>();
    display.skeletonData = parent.engine().resources().GetSkeleton(skeleton);
    display.freeze = true;
    o->SetActive(shown);
    return display;
}

std::unique_ptr<GameObject> BuildCard(Engine& engine) {
    auto card = engine.CreateDetached("Card");
    RectTransform& r = card->rect();
    r.AnchorAndPivot({0, 1});  // top-left: the tap's hit rectangle grows right and down
    r.sizeDelta = {float(art::kCardWidth), float(art::kCardHeight)};

    Image& image = card->AddComponent<Image>();  // the ray target of the card's taps
    image.minHitSize = {kMinTapSize, kMinTapSize};
    const auto& sheet = engine.resources().LoadAll("cards");
    if (sheet.size() > 53) image.sprite = sheet[53];  // the back, until the board numbers it

    SkeletonAnimation& key = AddOverlay(*card, "Key", "card/key", false);
    SkeletonAnimation& lock = AddOverlay(*card, "Lock", "card/lock", false);
    // The count sits on the plate of the padlock's body, wherever the card's size puts it.
    GameObject* count = lock.gameObject().CreateChild("KeyCountText");
    count->rect().AnchorAndPivot(
        {art::kLockTextX / art::kCardWidth, 1 - art::kLockTextY / art::kCardHeight});
    count->rect().pivot = {0.5f, 0.5f};
    count->rect().sizeDelta = {80, 50};
    Text& countText = count->AddComponent<Text>();
    countText.text = "3";
    countText.fontSize = art::kLockTextSize;
    countText.bold = true;
    // Light on the padlock's dark plate, so the missing-key count reads at a glance.
    countText.color = Color::Rgb(0xFFF4D6);
    countText.outline = Color::Rgb(0x1B120A);
    countText.outlineWidth = kSceneryOutline;

    // The indicator keeps the template's size and is scaled to the card's (ShowTutorialStep).
    GameObject* indicator = card->CreateChild("TutorialIndicator");
    indicator->rect().AnchorAndPivot({0.5f, 0.5f});
    indicator->rect().sizeDelta = {float(art::kCardWidth), float(art::kCardHeight)};
    SkeletonAnimation& highlight = AddOverlay(*indicator, "Highlight", "card/highlight", true);
    indicator->SetActive(false);
    // The hint's ring stands beyond the card's edge; scaled with the card like the indicator.
    GameObject* hint = card->CreateChild("HintIndicator");
    hint->rect().AnchorAndPivot({0.5f, 0.5f});
    hint->rect().sizeDelta = {float(art::kCardWidth + 2 * art::kHintMargin),
                              float(art::kCardHeight + 2 * art::kHintMargin)};
    SkeletonAnimation& ring = AddOverlay(*hint, "Ring", "card/hint", true);
    hint->SetActive(false);

    card->AddComponent<SingleFingerInputModule>();
    card->AddComponent<CardShake>();
    Card& c = card->AddComponent<Card>();
    c.keyAnimation = &key;
    c.lockAnimation = &lock;
    c.highlightAnimation = &highlight;
    c.cardImage = &image;
    c.tutorialIndicator = indicator;
    c.hintIndicator = hint;
    c.hintAnimation = &ring;
    c.keyCountText = &countText;
    return card;
}

}  // namespace

void RegisterCardTemplate(Engine& engine) {
    Resources& r = engine.resources();
    r.RegisterSkeleton("card/key", art::KeyOverlay());
    r.RegisterSkeleton("card/lock", art::LockOverlay());
    r.RegisterSkeleton("card/highlight", art::TutorialHighlight());
    r.RegisterSkeleton("card/hint", art::HintRing());
    r.RegisterTemplate("Card", BuildCard);
}

}  // namespace quorvell::content
