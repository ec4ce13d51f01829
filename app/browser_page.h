#pragma once
// The game in a browser tab (emscripten builds); elsewhere these do nothing and InBrowser is
// false.
//
// The page (web/index.html, web/pre.js) mounts the browser's storage on the data folder
// before main runs, takes its loading indicator away at the first picture and saves the data
// folder when asked and when the page is hidden. The browser's back button is the game's back
// key (quorvell_back), and leaving the game goes back past it. For the page's tests the game
// answers `quorvell_state()`: the screen, the popups, the board and where on the page (CSS pixels)
// each active control and each playable card is.

#include <memory>
#include <string>

#include "platform/settings_store.h"

namespace quorvell {

class DesktopHost;
class Engine;

namespace browser {

bool InBrowser();

// The store, with the page asked to save the data folder after every write.
std::shared_ptr<SettingsStore> SavedAfterEachWrite(std::shared_ptr<SettingsStore> store);

// The first picture is on the screen.
void FirstPictureShown();

// Asks the page to save the data folder (after a record was added to a file there).
void SaveDataSoon();

// Whether the browser asks for reduced motion (the system's prefers-reduced-motion).
bool PrefersReducedMotion();

// A line for the player to pass on: a phone's share sheet where the browser has one, else the
// clipboard (true then).
bool ShareText(const std::string& text);

// Hands the loop to the browser, which calls DesktopHost::Tick once per display refresh from
// now on; returns at once. Both must live as long as the page.
void RunFrames(Engine& engine, DesktopHost& host);

}  // namespace browser
}  // namespace quorvell
