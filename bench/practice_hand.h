#pragma once
// The benchmarks' practice hand: the game scene launched, a local hand opened from it, and
// `settleFrames` frames run so that the deal has landed.

#include "content/content.h"
#include "platform/engine.h"
#include "rules/constants.h"
#include "screens/screen_manager.h"

namespace quorvell::bench {

inline void OpenSettledPracticeHand(Engine& engine, int settleFrames) {
    content::Launch(engine, 1);
    for (int i = 0; i < 10; ++i) engine.Step(1 / 60.f);
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->gameType = Constants::GameType::SinglePlay;
        screens->OpenGameScreen();
    }
    for (int i = 0; i < settleFrames; ++i) engine.Step(1 / 60.f);
}

}  // namespace quorvell::bench
