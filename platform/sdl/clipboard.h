#pragma once
// The desktop's clipboard (SDL_SetClipboardText). Main thread only, once video is up.

#include <string>

namespace quorvell {

// Puts the text on the clipboard; false when the system refuses it.
bool CopyToClipboard(const std::string& text);

}  // namespace quorvell
