/*
 * Lays out two copies of each scenery layer and runs them as looping tweens, with the mascot's
 * frame on a chain of drifts. Orientation and option events lead to ArrangeScreen, which notes the
 * orientation and starts the Arrange routine; that sizes and places the layers, cancels the old
 * tweens and starts new ones. The screen manager calls ArrangeBackgroundForScreen through a hook,
 * which places the copies without restarting anything. The tween ids double as state: -1 in
 * cloud1TweenID_ is read as standing still.
 */
#include "presentation/background_controller.h"

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "screens/orientation_manager.h"
#include "screens/screen_manager.h"

namespace quorvell {

namespace {
// A layer that is not set counts as zero wide, so the sums in the placing still work without it.
float Width(const Ref<GameObject>& layer) {
    return layer ? layer->rect().sizeDelta.x : 0.f;
}

void Place(const Ref<GameObject>& layer, Vec2 position) {
    if (GameObject* o = layer.get()) o->rect().anchoredPosition = position;
}
}  // namespace

void BackgroundController::Awake() {
    // Remembered for the later callbacks: a duplicate neither listens nor hooks in, and does not
    // release a claim it never won.
    duplicate_ = !ClaimSingle(*this);
    if (duplicate_) return;
    random_.Seed(engine().random().seed());
}

void BackgroundController::OnDestroy() {
    if (!duplicate_) ReleaseSingle(*this);
}

void BackgroundController::OnEnable() {
    if (duplicate_) return;
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &BackgroundController::ArrangeScreen});
    EventManager::StartListening(NotificationType::OptionsChanged,
                                 {this, &BackgroundController::MotionChanged});
    HookIntoScreenNavigator();
}

// The test is true when the two disagree: a cloud id of 7 with reduced motion on gives true ==
// true, and -1 with it off gives false == false. Other option changes fall through, so they do not
// throw the running scrolls back to their start.
void BackgroundController::MotionChanged(const Payload& payload) {
    // Moving while motion is reduced, or still while it is not: arranged anew.
    if ((cloud1TweenID_ != -1) == engine().tweens().reducedMotion()) ArrangeScreen(payload);
}

void BackgroundController::Start() {
    // The navigator may wake after the background.
    HookIntoScreenNavigator();
}

void BackgroundController::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &BackgroundController::ArrangeScreen});
    EventManager::StopListening(NotificationType::OptionsChanged,
                                {this, &BackgroundController::MotionChanged});
}

void BackgroundController::HookIntoScreenNavigator() {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens || duplicate_) return;
    // The hook outlives OnDisable, so it holds a Ref and does nothing once the background is gone.
    // OnEnable and Start both come here; the second assignment just replaces the first.
    screens->arrangeBackground = [self = Ref<BackgroundController>(this)] {
        if (BackgroundController* background = self.get()) background->ArrangeBackgroundForScreen();
    };
}

bool BackgroundController::Portrait() const {
    return screenOrientation == OrientationManager::Portrait;
}

bool BackgroundController::OnMainScreen() const {
    ScreenManager* screens = ScreenManager::instance();
    return screens && screens->LastScreen && screens->LastScreen->name() == "MainScreen";
}

// Needs the final layer sizes, since each second copy is offset by the first one's width: at 1000
// wide, cloud2 goes to 998.8 and city2 to 1000. The positions are kept in fields because Arrange
// passes them to Scroll.
void BackgroundController::ArrangeBackgroundForScreen() {
    ScreenManager* screens = ScreenManager::instance();
    const bool gameScreen = screens && screens->LastScreenName == "GameScreen";
    const float y = Portrait() && gameScreen ? kGameScreenLift : 0.f;
    cloud1Position = {0, y};
    // The cloud copies overlap a little so that no seam shows; the others meet edge to edge.
    cloud2Position = {Width(cloud1) - 1.2f, y};
    city1Position = {0, y};
    city2Position = {Width(city1), y};
    plants1Position = {0, y};
    plants2Position = {Width(plants1), y};
    Place(cloud1, cloud1Position);
    Place(cloud2, cloud2Position);
    Place(city1, city1Position);
    Place(city2, city2Position);
    Place(plants1, plants1Position);
    Place(plants2, plants2Position);
    // The game screen has a mascot of its own beside the board: the strolling one stays
    // behind the other screens so that only one is ever in sight. His frame drifts on.
    if (GameObject* frame = dude.get()) frame->SetActive(!gameScreen);
}

void BackgroundController::ArrangeScreen(const Payload&) {
    OrientationManager* orientation = OrientationManager::instance();
    // Portrait() answers from this copy, not from the manager, and the copy stays 0 when there is
    // no manager.
    screenOrientation = orientation ? orientation->orientation : 0;
    StartRoutine(Arrange());
}

// The end is worked out from `start`, but the tween takes its own start from where the layer
// stands, so the layer must already be placed there. At 1000 wide the first copy runs from 0 to
// -1000 and the second from 1000 to 0; at the loop both jump back one width, and the picture looks
// the same.
int BackgroundController::Scroll(GameObject& layer, Vec2 start, float seconds) {
    return engine()
        .tweens()
        .MoveAnchoredX(layer, start.x - layer.rect().sizeDelta.x, seconds)
        .SetLoop()
        .id();
}

Routine BackgroundController::Arrange() {
    // The orientation is read after the wait. If two changes start two routines, both use the
    // latest value, and the later one cancels the tweens of the earlier.
    co_await WaitFrame{};
    const bool portrait = Portrait();
    const SpritePtr& cloud = portrait ? cloudSpritePortrait : cloudSpriteLandscape;
    for (auto* image : {&cloud2Image, &cloud1Image})
        if (Image* i = image->get()) i->sprite = cloud;
    const float ratio = portrait ? kCloudAspectPortrait : kCloudAspectLandscape;
    for (auto* layer : {&cloud2, &cloud1})
        if (GameObject* o = layer->get())
            if (auto* fitter = o->GetComponent<AspectRatioFitter>()) fitter->SetAspectRatio(ratio);
    // Comes after the clouds get their proportion, because the other layers copy cloud1's size,
    // and before the placing, which reads the widths.
    if (GameObject* clouds = cloud1.get())
        for (auto* layer : {&city1, &city2, &plants1, &plants2})
            if (GameObject* o = layer->get()) o->rect().sizeDelta = clouds->rect().sizeDelta;
    // There is no further wait from here on, so no tween update can move a copy between its
    // placing and its new scroll.
    ArrangeBackgroundForScreen();

    TweenManager& tweens = engine().tweens();
    if (cloud1TweenID_ != -1) {
        tweens.Cancel(cloud1TweenID_);
        tweens.Cancel(cloud2TweenID_);
    }
    // The city and plants scrolls of an earlier arrangement are replaced too, so that only
    // one move drives each copy.
    for (auto* layer : {&city1, &city2, &plants1, &plants2})
        if (GameObject* o = layer->get()) tweens.CancelAll(*o);
    // Cancelling also drops a completion that is due, so the old chain cannot start a second drift
    // beside the new one.
    if (DudeTweenID_ != -1) tweens.Cancel(DudeTweenID_);
    // Cleared before the early return, as MotionChanged must find -1 while the scenery stands
    // still.
    cloud1TweenID_ = cloud2TweenID_ = DudeTweenID_ = -1;
    // With motion reduced the scenery stands where it was placed.
    if (tweens.reducedMotion()) co_return;
    if (cloud1) cloud1TweenID_ = Scroll(*cloud1, cloud1Position, speed);
    if (cloud2) cloud2TweenID_ = Scroll(*cloud2, cloud2Position, speed);
    // With speed 60 the city passes in 42 seconds and the plants in 30. Their ids are not kept,
    // which is why they are cancelled by object above.
    if (city1) Scroll(*city1, city1Position, 0.7f * speed);
    if (city2) Scroll(*city2, city2Position, 0.7f * speed);
    if (plants1) Scroll(*plants1, plants1Position, 0.5f * speed);
    if (plants2) Scroll(*plants2, plants2Position, 0.5f * speed);
    AnimateDude();
}

// Each drift starts the next from its completion, so the chain runs until it is cancelled or the
// frame or controller is gone. Screen and orientation are read anew per drift: a change of screen
// shows in the next spot, not the current one.
void BackgroundController::AnimateDude() {
    GameObject* frame = dude.get();
    if (!frame) return;
    Random& random = random_;
    const bool main = OnMainScreen();
    const int x = main ? random.Range(100, 200) : random.Range(250, 350);
    int y;
    if (!Portrait())
        y = random.Range(-475, -650);
    else
        y = main ? random.Range(-1050, -1300) : random.Range(-900, -1100);
    const int seconds = random.Range(3, 5);
    DudeTweenID_ = engine()
                       .tweens()
                       .MoveAnchored(*frame, {float(x), float(y)}, float(seconds))
                       .OnComplete([self = Ref<BackgroundController>(this)] {
                           if (BackgroundController* background = self.get())
                               background->AnimateDude();
                       })
                       .id();
}

}  // namespace quorvell
