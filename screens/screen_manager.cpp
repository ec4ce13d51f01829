/*
 * Finds or builds full screens by name and switches between them. The two named moves run in a
 * fixed order: Leave closes the popups and hides the old screen, OpenScreen shows and records the
 * new one, and then the allowed orientations are set. FindOrCreateScreen does the lookup for
 * popups too.
 */
#include "screens/screen_manager.h"

#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/popup_manager.h"

namespace quorvell {

GameObject* FindOrCreateScreen(Engine& engine, const std::vector<Ref<GameObject>>& placed,
                               const std::string& name) {
    // Dead references are skipped, and the first live object with the exact name wins.
    for (auto& ref : placed)
        if (GameObject* o = ref.get(); o && o->name() == name) return o;
    const std::string resource = "UIScreens/" + name;
    if (!engine.resources().HasTemplate(resource)) {
        engine.log().Error("no screen or popup named \"" + name + "\" and no template " + resource);
        return nullptr;
    }
    // Placed before it enters the scene, so that its components wake where it will be shown.
    auto tree = engine.resources().BuildDetached(resource);
    tree->SetName(name);
    RectTransform& r = tree->rect();
    r.localScale = {1, 1, 1};
    r.sizeDelta = {0, 0};
    r.SetLocalPosition({0, 0, 0});
    // The engine takes ownership of the tree; callers get a plain pointer to it.
    return engine.AddRoot(std::move(tree));
}

void ScreenManager::Awake() {
    ClaimSingle(*this);
}

void ScreenManager::Start() {
    OpenScreen("MainScreen");
}

GameObject* ScreenManager::OpenScreen(const std::string& name) {
    thisScreen = nullptr;
    GameObject* screen = FindOrCreateScreen(engine(), GameScreens, name);
    // On failure LastScreen and LastScreenName still name the earlier screen, although Leave may
    // already have hidden it.
    if (!screen) return nullptr;
    thisScreen = screen;
    screen->SetActive(true);
    LastScreen = screen;
    LastScreenName = screen->name();
    // Called after LastScreen is set, because the background arranges itself for that screen.
    if (arrangeBackground) arrangeBackground();
    return screen;
}

void ScreenManager::Leave(Ref<GameObject> currentScreen) {
    // What was open over the screen left goes with it: a pause, a question, an old result.
    if (PopupManager* popups = PopupManager::instance()) popups->CloseAll();
    if (GameObject* current = currentScreen.get()) current->SetActive(false);
}

void ScreenManager::OpenGameScreen(Ref<GameObject> currentScreen) {
    Leave(currentScreen);
    // Opening comes after leaving because both may concern the same placed screen, as when a new
    // hand starts from the game screen. It is then hidden and shown again; the other order would
    // leave it hidden.
    OpenScreen("GameScreen");
    OrientationPolicy& policy = engine().orientationPolicy();
    policy.landscapeLeft = policy.landscapeRight = true;
    policy.portrait = policy.portraitUpsideDown = true;
    policy.autoRotation = true;
}

void ScreenManager::OpenMainScreen(Ref<GameObject> currentScreen) {
    Leave(currentScreen);
    OpenScreen("MainScreen");
    OrientationPolicy& policy = engine().orientationPolicy();
    policy.landscapeLeft = policy.landscapeRight = false;
    policy.portrait = policy.portraitUpsideDown = true;
    // Rotation stays on, but with landscape ruled out it can only flip between the two portrait
    // positions.
    policy.autoRotation = true;
}

}  // namespace quorvell
