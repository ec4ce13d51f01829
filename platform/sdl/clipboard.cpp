/*
 * Passes the text to SDL, whose zero for success becomes true.
 */
#include "platform/sdl/clipboard.h"

#include <SDL.h>

namespace quorvell {

bool CopyToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace quorvell
