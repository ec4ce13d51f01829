/*
 * Turns a language code, or SDL's first preferred locale, into the engine's language number, with
 * 42 as the fallback.
 */
#include "platform/sdl/system_locale.h"

#include <SDL.h>

namespace quorvell {

int EngineLanguageFromCode(const char* language) {
    if (!language) return 42;
    struct Known {
        const char* code;
        int engine;
    };
    static const Known kKnown[] = {{"nl", 9}, {"en", 10}, {"fr", 14}, {"de", 15}, {"es", 34}};
    for (const Known& k : kKnown) {
        const bool prefix = SDL_strncasecmp(language, k.code, 2) == 0;
        // The third character is read only after two have matched, so it is at worst the
        // terminator. "en_GB" gives 10, but "eng" gives 42.
        const char next = prefix ? language[2] : 'x';
        if (prefix && (next == '\0' || next == '_' || next == '-' || next == '.')) return k.engine;
    }
    return 42;
}

int SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return 42;
    const int language = EngineLanguageFromCode(locales[0].language);
    SDL_free(locales);
    return language;
}

}  // namespace quorvell
