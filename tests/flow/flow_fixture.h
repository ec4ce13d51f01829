#pragma once
// The game as the headless host launches it, for the game-flow suites.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/input_seam.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/host.h"

namespace quorvell {

class FlowTest : public ::testing::Test {
  protected:
    explicit FlowTest(const std::string& dataDir = "") : host(dataDir) {}

    // The game scene directly (the tests' shortcut), with the settings given before.
    void LaunchGame(sim::LaunchOptions options = {}) {
        options.scene = 1;
        Launch(options);
    }
    void Launch(sim::LaunchOptions options = {}) {
        if (!options.date) options.date = LocalClock::Parse("2026-12-29T10:15:00+01:00");
        host.Launch(options);
        host.Frames(2);
    }
    Engine& engine() { return host.engine(); }
    Sdks& sdks() { return engine().sdks(); }
    LocalPublisherSdk& publisher() { return *sdks().localPublisher(); }
    LocalTournamentService& tournament() { return *sdks().localTournament(); }
    ScreenManager& screens() { return *ScreenManager::instance(); }
    PopupManager& popups() { return *PopupManager::instance(); }
    std::string Screen() { return ScreenManager::instance() ? screens().LastScreenName : ""; }

    // A service's callback through the input seam, carried out in the next frame.
    void Feed(const Input& input) {
        engine().input().Feed(input);
        host.Frames(1);
    }
    // A match through the input seam; whether the service took it.
    bool BeginMatch(MatchInfo info, float random = 0.5f, std::optional<uint64_t> player = {}) {
        std::string whyNot;
        return sdks().DeliverMatch({random, info, player}, &whyNot);
    }
    // A tap on the active control of that name.
    void Press(const std::string& name) {
        GameObject* control = engine().Find(name);
        ASSERT_NE(control, nullptr) << name << " is not shown";
        Rect r = control->rect().WorldRect();
        host.TapWorld({r.x + r.width / 2, r.y + r.height / 2});
    }
    bool Shown(const std::string& name) { return engine().Find(name) != nullptr; }

    sim::Host host;
};

}  // namespace quorvell
