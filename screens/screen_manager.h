#pragma once
// The screen navigator: opens the full screens by name, sets which device orientations each
// screen allows, and holds two values many components read: the game type of the current or
// next hand and the number of fingers down on the cards' touch relays.
//
// A screen is found among the placed screens (GameScreens) by exact name, or else made from
// the template resource "UIScreens/<name>" at the top level, anew on every open. Opening a
// screen does not hide the one showing; OpenGameScreen and OpenMainScreen do, and close the
// popups still showing over it (PopupManager::CloseAll). No history.

#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/single_instance.h"
#include "rules/constants.h"

namespace quorvell {

class ScreenManager : public Component, public SingleInstance<ScreenManager> {
  public:
    // The game's one (instance()) is the first navigator created; a later one destroys its own
    // object.

    std::vector<Ref<GameObject>> GameScreens;  // placed in the scene
    Ref<GameObject> thisScreen;                // working value of OpenScreen
    Ref<GameObject> LastScreen;                // the screen opened last: the one showing
    std::string LastScreenName;
    int kountFingersDown = 0;  // kept by the touch relays
    Constants::GameType gameType = Constants::GameType::Tutorial;

    // Run after every screen opens, when the background exists (it sets this and arranges
    // itself for LastScreen).
    std::function<void()> arrangeBackground;

    // Shows the screen of that name and returns it (nullptr, with an error in the log, for a
    // name with neither a placed screen nor a template).
    GameObject* OpenScreen(const std::string& name);
    // Hide `currentScreen` when it is live and close the popups showing, open the game screen
    // or the main screen and set the orientations it allows. The overloads without an
    // argument pass LastScreen.
    void OpenGameScreen(Ref<GameObject> currentScreen);
    void OpenGameScreen() { OpenGameScreen(LastScreen); }
    void OpenMainScreen(Ref<GameObject> currentScreen);
    void OpenMainScreen() { OpenMainScreen(LastScreen); }
    void OnBackButtonPressed() {}

    void Awake() override;
    void Start() override;  // opens "MainScreen"

  private:
    void Leave(Ref<GameObject> currentScreen);
};

// Shared by ScreenManager and PopupManager: the placed object of that name, or a new top-level
// instance of "UIScreens/<name>" placed at the origin, unscaled, filling the canvas. Nullptr
// (logged) when there is neither.
GameObject* FindOrCreateScreen(Engine& engine, const std::vector<Ref<GameObject>>& placed,
                               const std::string& name);

}  // namespace quorvell
