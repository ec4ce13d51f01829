// The scenery behind every screen: the evening sky, three strips of landscape (clouds, city,
// plants) in two copies each that the background controller scrolls, and the mascot drifting
// about. Clouds hang from the top of the screen, the city and the plants stand on its foot.
// Nothing here takes taps.
#include <algorithm>

#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "platform/ambient.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "presentation/background_controller.h"
#include "presentation/gradient_background.h"

namespace quorvell::content {

namespace {
constexpr float kLayerWidth = 2048;  // wider than any canvas, so two copies always cover it
constexpr float kSpeed = 480;        // seconds per cloud pass: a slow drift, seldom redrawn
constexpr Color kSkyTop = Color::Rgb(0x22385A);
constexpr Color kSkyBottom = Color::Rgb(0x7DB2C6);
constexpr Color kGround = Color::Rgb(0x17391F);

// Fills the screen's foot up to the hedge where the landscape stands higher (the portrait
// game screen).
class GroundUnderPlants : public Component {
  public:
    Ref<GameObject> plants;
    void Update(float) override {
        if (!plants) return;
        const float height = std::max(0.f, plants->rect().anchoredPosition.y + kGroundOverlap);
        if (rect().sizeDelta.y != height) rect().sizeDelta = {0, height};
    }
    static constexpr float kGroundOverlap = 30;
};

GameObject* AddLayerCopy(GameObject& parent, const std::string& name, Vec2 anchor,
                         SpritePtr sprite) {
    GameObject* copy = parent.CreateChild(name);
    copy->rect().AnchorAndPivot(anchor);
    copy->rect().sizeDelta = {kLayerWidth,
                              kLayerWidth / BackgroundController::kCloudAspectPortrait};
    Image& image = copy->AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    // While nobody plays, the window may show its slow scroll in steps of a few pixels.
    copy->AddComponent<AmbientMotion>();
    return copy;
}

void AddSky(GameObject& background) {
    GameObject* sky = AddStretched(background, "Sky");
    auto& image = sky->AddComponent<RawImage>();
    image.raycastTarget = false;
    auto& gradient = sky->AddComponent<GradientBackground>();
    gradient.image = &image;
    gradient.bottomColor = kSkyBottom;
    gradient.topColor = kSkyTop;
}
}  // namespace

void BuildScenery(Engine& engine, GameObject& canvasRoot) {
    Resources& r = engine.resources();
    auto sprite = [&r](const std::string& name, SpritePtr (*make)()) {
        if (!r.GetSprite(name)) r.RegisterSprite(name, make());
        return r.GetSprite(name);
    };
    const SpritePtr cloudsPortrait = sprite("scenery/clouds_portrait", art::CloudsPortrait);
    const SpritePtr cloudsLandscape = sprite("scenery/clouds_landscape", art::CloudsLandscape);
    const SpritePtr city = sprite("scenery/city", art::City);
    const SpritePtr plants = sprite("scenery/plants", art::Plants);

    GameObject* background = AddStretched(canvasRoot, "Background");
    auto& controller = background->AddComponent<BackgroundController>();
    controller.speed = kSpeed;
    AddSky(*background);

    GameObject* clouds = AddStretched(*background, "Clouds");
    GameObject* cloud1 = AddLayerCopy(*clouds, "Cloud1", kTopLeft, cloudsPortrait);
    GameObject* cloud2 = AddLayerCopy(*clouds, "Cloud2", kTopLeft, cloudsPortrait);
    for (GameObject* cloud : {cloud1, cloud2})
        cloud->AddComponent<AspectRatioFitter>().SetAspectRatio(
            BackgroundController::kCloudAspectPortrait);
    GameObject* skyline = AddStretched(*background, "City");
    GameObject* city1 = AddLayerCopy(*skyline, "City1", kBottomLeft, city);
    GameObject* city2 = AddLayerCopy(*skyline, "City2", kBottomLeft, city);
    GameObject* ground = AddRect(*background, "Ground", kBottomLeft, {0, 0}, {0, 0});
    ground->rect().SetAnchors({0, 0}, {1, 0});
    AddImage(*ground, "screens/white", kGround).raycastTarget = false;
    GameObject* hedge = AddStretched(*background, "Plants");
    GameObject* plants1 = AddLayerCopy(*hedge, "Plants1", kBottomLeft, plants);
    GameObject* plants2 = AddLayerCopy(*hedge, "Plants2", kBottomLeft, plants);

    // The mascot strolls in front of the landscape, held still in his idle pose. His moves
    // are measured from the top-left corner of an area: the screen's in portrait; in
    // landscape a point placed so that they fall in the main screen's free middle, between
    // its sound panel and its column of controls, below the logo. A turn puts him at once
    // where the new orientation's moves go.
    GameObject* area = AddRect(*background, "DudeArea", kTopLeft, {0, 0}, {0, 0});
    GameObject* dude = AddRect(*area, "Dude", kTopLeft, {150, -1175}, {200, 240});
    dude->rect().pivot = {0.5f, 0.5f};
    auto& stroll = background->AddComponent<OrientationLayout>();
    stroll.Add(area, {kTopLeft, {0, 0}}, {kCentre, {-170, 355}});
    stroll.Add(dude, {kTopLeft, {150, -1175}}, {kTopLeft, {150, -560}});
    auto& pose = dude->AddComponent<SkeletonAnimation>();
    pose.skeletonData = r.GetSkeleton("hud/mascot");
    pose.SetAnimation(0, "smelling_coffee", true);
    pose.freeze = true;

    ground->AddComponent<GroundUnderPlants>().plants = plants1;

    controller.cloud1 = cloud1;
    controller.cloud2 = cloud2;
    controller.city1 = city1;
    controller.city2 = city2;
    controller.plants1 = plants1;
    controller.plants2 = plants2;
    controller.dude = dude;
    controller.cloud1Image = cloud1->GetComponent<Image>();
    controller.cloud2Image = cloud2->GetComponent<Image>();
    controller.cloudSpritePortrait = cloudsPortrait;
    controller.cloudSpriteLandscape = cloudsLandscape;
}

}  // namespace quorvell::content
