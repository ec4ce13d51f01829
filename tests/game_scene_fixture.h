#pragma once
// The game scene as content builds it, in an engine of a given screen size: frames, taps on
// named controls and size changes, for the suites about screens, popups and scenery.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/scenes.h"

namespace quorvell::testing {

class GameSceneFixture : public ::testing::Test {
  protected:
    static EngineOptions Screen(int width, int height) {
        EngineOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        return options;
    }
    explicit GameSceneFixture(int width = 1080, int height = 1920)
        : engine(Screen(width, height)) {}

    void SetUp() override {
        // A device whose tutorial is done: the main screen offers practice.
        engine.settings().SetInt("tutorial", 1);
        content::RegisterResources(engine);
        content::RegisterScenes(engine);
        engine.scenes().LoadScene(1);
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    void Seconds(double s) {
        const double end = engine.time() + s - 1e-9;
        while (engine.time() < end) engine.Step(1.0f / 60);
    }
    void Resize(int width, int height) {
        engine.SetScreenSize(width, height);
        Frames(3);
    }
    // A tap at the middle of the active control of that name.
    void Press(const std::string& name) {
        GameObject* control = engine.Find(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_NE(control->GetComponent<Selectable>(), nullptr) << name;
        Rect r = control->rect().WorldRect();
        Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
        engine.QueuePointer({PointerPhase::Down, 0, middle});
        engine.QueuePointer({PointerPhase::Up, 0, middle});
        Frames(1);
    }
    template <class T>
    T& Find(const std::string& object) {
        GameObject* o = engine.Find(object);
        if (!o) throw std::runtime_error("no active " + object);
        T* component = o->GetComponent<T>();
        if (!component) throw std::runtime_error(object + " has no such component");
        return *component;
    }

    Engine engine;
};

}  // namespace quorvell::testing
