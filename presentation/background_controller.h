#pragma once
// The moving landscape behind every screen: three parallax layers (clouds, city, plants),
// each two copies side by side that scroll left by their own width for ever, and the mascot's
// frame drifting to random spots. Every orientation change (one frame later) gives the clouds
// the orientation's picture and proportion, sizes the other layers like the clouds, places
// all six copies for the screen showing and restarts the scrolls and the drift; opening a
// screen only re-places the copies (the portrait game screen's scenery sits 295 units
// higher).
//
// While motion is reduced (the player's option) the layers and the mascot stand still.
//
// The mascot's spots come from a generator of its own, seeded from the start-up seed: a run
// stays reproducible, and how long the scenery has been moving never changes which cards a
// hand deals from the game's generator.
//
// One per running game, reached through instance(); a later one destroys its own object.

#include "bus/payload.h"
#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/single_instance.h"

namespace quorvell {

class BackgroundController : public Component, public SingleInstance<BackgroundController> {
  public:
    // Set in the scene.
    float speed = 60;  // seconds per cloud pass; the city takes 0.7 of it, the plants 0.5
    Ref<GameObject> cloud1, cloud2, city1, city2, plants1, plants2;
    Ref<GameObject> dude;
    Ref<Image> cloud1Image, cloud2Image;
    SpritePtr cloudSpriteLandscape, cloudSpritePortrait;

    // The clouds' proportions (width over height) per orientation.
    static constexpr float kCloudAspectPortrait = 2048.f / 1083.f;
    static constexpr float kCloudAspectLandscape = 2048.f / 619.f;
    // How much higher the portrait game screen's scenery sits.
    static constexpr float kGameScreenLift = 295;

    void ArrangeBackgroundForScreen();
    void ArrangeScreen(const Payload& obj);
    void AnimateDude();
    // OptionsChanged: the scenery stops or moves again with the player's reduced motion.
    void MotionChanged(const Payload& payload);

    // For tests and the dump: the running moves (-1 for none).
    int DudeTweenID() const { return DudeTweenID_; }
    int cloud1TweenID() const { return cloud1TweenID_; }
    int cloud2TweenID() const { return cloud2TweenID_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Routine Arrange();
    bool Portrait() const;
    bool OnMainScreen() const;
    // A loop of `layer` from `start` one width to the left over `seconds`; returns its id.
    int Scroll(GameObject& layer, Vec2 start, float seconds);
    void HookIntoScreenNavigator();

    Vec2 cloud1Position, cloud2Position, city1Position, city2Position, plants1Position,
        plants2Position;
    int screenOrientation = 0;
    int DudeTweenID_ = -1, cloud1TweenID_ = -1, cloud2TweenID_ = -1;
    bool duplicate_ = false;
    Random random_;
};

}  // namespace quorvell
