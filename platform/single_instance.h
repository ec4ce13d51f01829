#pragma once
// Components that a game has one of (the navigators, the sound controller, the card sprites,
// the bus ...). Each engine keeps its own, so that two games in one process never share them.
//
//   class SoundController : public Component, public SingleInstance<SoundController> {...};
//   void SoundController::Awake() {
//       if (!ClaimSingle(*this)) return;  // a second one has destroyed its own object
//       ...
//   }
//
// instance() is the one of the game running on this thread now (Engine::Current), for code
// that reaches it by class; instance(engine) the one of a given engine. The first component to
// claim stays the one until it is destroyed; a later one, by default, destroys its own object
// (Duplicates::Stay leaves it in the scene, unused).

#include <typeinfo>

#include "platform/engine.h"
#include "platform/object.h"

namespace quorvell {

template <class T>
class SingleInstance {
  public:
    static T* instance() {
        Engine* engine = Engine::Current();
        return engine ? instance(*engine) : nullptr;
    }
    static T* instance(const Engine& engine) { return static_cast<T*>(engine.Single(typeid(T))); }

  protected:
    enum class Duplicates { DestroyTheirObject, Stay };

    // Makes `self` its engine's one T unless it has one already; returns whether it is the one.
    static bool ClaimSingle(T& self, Duplicates duplicates = Duplicates::DestroyTheirObject) {
        Engine& engine = self.engine();
        Component* one = engine.Single(typeid(T));
        if (one && one != &self) {
            if (duplicates == Duplicates::DestroyTheirObject) engine.Destroy(&self.gameObject());
            return false;
        }
        engine.SetSingle(typeid(T), &self);
        return true;
    }
    static bool IsSingle(const T& self) { return instance(self.engine()) == &self; }
    // The one is going: its engine has none from now on (not only once it is freed).
    static void ReleaseSingle(T& self) {
        if (IsSingle(self)) self.engine().SetSingle(typeid(T), nullptr);
    }
};

}  // namespace quorvell
