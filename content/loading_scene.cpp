// Scene 0, the loading scene: the language controller (kept for the whole run), the loader's
// bar and percentage over the table and the title, then the connectivity watch and the
// publisher SDK's holder, in that order, so that the loader has subscribed to the privacy
// status when the SDK starts its consent step.
#include "content/logo.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "flow/loader_manager.h"
#include "flow/reachability_manager.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "presentation/language_controller.h"
#include "presentation/logo_animation_controller.h"

namespace quorvell::content {

namespace {
// The loader's canvas keeps 1080 units across the screen's shorter side, so that the title
// and the bar sit the same in portrait and landscape.
class ShortSideScaler : public Component {
  public:
    Ref<CanvasScaler> scaler;
    void Awake() override { Fit(); }
    void Update(float) override { Fit(); }

  private:
    void Fit() {
        Vec2 screen = engine().screenSize();
        float match = screen.x <= screen.y ? 0.f : 1.f;
        if (CanvasScaler* s = scaler.get(); s && s->matchWidthOrHeight() != match)
            s->SetMatchWidthOrHeight(match);
    }
};

void AddTable(GameObject& root) {
    auto felt = std::make_shared<Texture>();
    felt->width = 1;
    felt->height = 2;
    felt->pixels = {Color::Rgb(0x0E2A1E), Color::Rgb(0x24573F)};  // bottom row first
    GameObject* table = AddStretched(root, "Backdrop");
    auto& image = table->AddComponent<RawImage>();
    image.texture = std::move(felt);
    image.raycastTarget = false;
}
}  // namespace

void BuildLoadingScene(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots) {
    // The texts are there from the first frame, and stay for the game scene.
    auto language = engine.CreateDetached("LanguageController");
    language->AddComponent<LanguageController>();
    roots.push_back(std::move(language));

    auto canvasRoot = engine.CreateDetached("LoadingCanvas");
    canvasRoot->rect().Stretch();
    auto& canvas = canvasRoot->AddComponent<Canvas>();
    auto& camera = canvasRoot->AddComponent<Camera>();
    canvas.worldCamera = &camera;
    auto& scaler = canvasRoot->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1080};
    canvasRoot->AddComponent<ShortSideScaler>().scaler = &scaler;
    AddTable(*canvasRoot);

    GameObject* middle = AddRect(*canvasRoot, "Loader", kCentre, {0, 0}, {1080, 1080});
    LogoAnimationController& title = BuildLogo(engine, *middle);
    title.gameObject().rect().anchoredPosition = {0, -300};
    title.PlayAnimation();
    AddCaption(*middle, "LoadingCaption", "loading", WithSize(kHudText, 40), kCentre, {0, -30},
               {600, 60});
    Slider& bar = AddSlider(*middle, "LoadingBar", kCentre, {0, -110});
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.interactable = false;
    bar.gameObject().rect().sizeDelta = {640, 48};
    if (GameObject* knob = bar.handle.get()) knob->SetActive(false);  // a bar, not a control
    // The fill: a rounded glossy face as long as the track, shown up to the value, so that its
    // picture is made once rather than at every length the bar grows through.
    if (GameObject* fill = bar.fill.get()) {
        if (Image* flat = fill->GetComponent<Image>()) flat->color = Color::Clear();
        GameObject* face = AddStretched(*fill, "Face");
        face->rect().sizeDelta = {-8, -10};
        Image& shown = AddImage(*face, "screens/button_play");
        shown.raycastTarget = false;
        shown.type = Image::Type::Filled;
        bar.fill = face;
    }
    Text& percent = AddValueText(*middle, "LoadingText", "0%", WithSize(kHudText, 52), {400, 70},
                                 kCentre, {0, -190});

    auto& loader = canvasRoot->AddComponent<LoaderManager>();
    loader.loadingBar = &bar;
    loader.loadingText = &percent;
    roots.push_back(std::move(canvasRoot));

    auto watch = engine.CreateDetached("ReachabilityManager");
    watch->AddComponent<ReachabilityManager>();
    roots.push_back(std::move(watch));
    auto sdk = engine.CreateDetached("PublisherSdkManager");
    sdk->AddComponent<PublisherSdkManager>();
    roots.push_back(std::move(sdk));
}

}  // namespace quorvell::content
