#pragma once
// The game screen's HUD as the content builds it, in a running engine with the bus, the sound
// controller (silent back end) and an orientation service, plus a game area for cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus/event_manager.h"
#include "content/hud.h"
#include "hud/card.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "screens/orientation_manager.h"

namespace quorvell::testing {

inline EngineOptions ScreenOf(int width, int height) {
    EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// Counts one notification type and remembers the engine time of each.
struct NotificationProbe : Component {
    std::vector<double> times;
    NotificationType type = NotificationType::HideLock;
    void Listen(NotificationType t) {
        type = t;
        EventManager::StartListening(t, {this, &NotificationProbe::Hear});
    }
    void Hear(const Payload&) { times.push_back(engine().time()); }
};

class HudFixture : public ::testing::Test {
  protected:
    explicit HudFixture(int width = 1080, int height = 1920) : engine(ScreenOf(width, height)) {
        engine.CreateObject("EventManager")->AddComponent<EventManager>();
        auto sound = engine.CreateDetached("SoundController");
        content::BuildSoundController(engine, *sound);
        engine.AddRoot(std::move(sound));
        GameObject* orientation = engine.CreateObject("OrientationManager");
        orientation->rect().sizeDelta = {float(width), float(height)};
        orientation->AddComponent<OrientationManager>();

        auto screen = engine.CreateDetached("GameScreen");
        screen->rect().Stretch();
        area = screen->CreateChild("GameArea");
        area->rect().Stretch();
        area->rect().pivot = {0, 1};
        hud = screen->CreateChild("HUD");
        hud->rect().Stretch();
        content::BuildHud(engine, *hud, refs);
        this->screen = engine.AddRoot(std::move(screen));
        probe = &engine.CreateObject("Probe")->AddComponent<NotificationProbe>();
        engine.Step(kFrame);
        engine.audio().TakeStarted();  // the music
    }

    static constexpr float kFrame = 1.0f / 60;

    // Runs frames until `seconds` more of engine time have passed.
    void Advance(double seconds, float dt = kFrame) {
        const double until = engine.time() + seconds - 1e-9;
        while (engine.time() < until) engine.Step(dt);
    }
    // Runs frames until engine time `t` since the fixture's mark.
    void AdvanceTo(double t, float dt = kFrame) { Advance(mark + t - engine.time(), dt); }
    void Mark() { mark = engine.time(); }
    double Since() const { return engine.time() - mark; }

    // A plain card at an anchored position of the game area (its pivot is its top-left).
    Card& AddCard(const std::string& name, Vec2 position) {
        GameObject* o = area->CreateChild(name);
        o->rect().AnchorAndPivot({0, 1});
        o->rect().sizeDelta = {130, 162};
        o->rect().anchoredPosition = position;
        return o->AddComponent<Card>();
    }

    std::vector<std::string> Played() { return engine.audio().TakeStarted(); }
    bool AnyError() { return !engine.log().errors().empty(); }

    Engine engine;
    content::HudRefs refs;
    GameObject* screen = nullptr;
    GameObject* area = nullptr;
    GameObject* hud = nullptr;
    NotificationProbe* probe = nullptr;
    double mark = 0;
};

}  // namespace quorvell::testing
