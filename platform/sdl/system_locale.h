#pragma once
// The device's language in the engine's numbering (9 Dutch, 10 English, 14 French,
// 15 German, 34 Spanish, 42 any other or unknown).

namespace quorvell {

// From an ISO 639 language code ("en", "en_GB", "de-AT"); null or empty is unknown.
int EngineLanguageFromCode(const char* language);

// The user's first preferred language, as SDL reports it (SDL_GetPreferredLocales).
int SystemLanguage();

}  // namespace quorvell
