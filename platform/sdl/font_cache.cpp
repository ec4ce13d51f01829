#include "platform/sdl/font_cache.h"

#include <algorithm>
#include <cstdio>

namespace quorvell {

namespace {

const char* const kPackageHint = "install the package fonts-dejavu-core";

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// fc-match always answers with some font; only a DejaVu Sans file has the suit symbols.
std::string AskFontconfig(bool bold) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    const char* command = bold ? "fc-match -f '%{file}' 'DejaVu Sans:style=Bold' 2>/dev/null"
                               : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
    std::FILE* pipe = popen(command, "r");
    if (!pipe) return "";
    std::string out;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    const std::string wanted = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    if (out.find(wanted) == std::string::npos) return "";
    return FileExists(out) ? out : "";
#else
    (void)bold;
    return "";
#endif
}

}  // namespace

FontCache::FontCache(std::string regularFile, std::string boldFile) {
    files_[0] = std::move(regularFile);
    files_[1] = std::move(boldFile);
}

FontCache::~FontCache() {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second.font);
    if (ttfStarted_) TTF_Quit();
}

std::string FontCache::FindFontFile(bool bold) {
    const std::string debianPath = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                        : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (FileExists(debianPath)) return debianPath;
    return AskFontconfig(bold);
}

const std::string& FontCache::FontFile(bool bold) {
    std::string& file = files_[bold ? 1 : 0];
    if (file.empty()) file = FindFontFile(bold);
    if (file.empty()) {
        throw FontError(std::string("font DejaVu Sans") + (bold ? " Bold" : "") +
                        " not found: " + kPackageHint);
    }
    return file;
}

void FontCache::InitTtf() {
    if (ttfStarted_) return;
    if (TTF_Init() != 0) throw FontError(std::string("SDL_ttf failed to start: ") + TTF_GetError());
    ttfStarted_ = true;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    const Key key{bold, outline};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        // One face per weight and outline, resized on demand: every open face keeps its own
        // copy of the font file's tables, and the game asks for a dozen sizes.
        Open& open = found->second;
        if (open.pixelSize != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0)
                throw FontError(std::string("cannot size the font: ") + TTF_GetError());
            open.pixelSize = pixelSize;
        }
        return open.font;
    }

    const std::string& file = FontFile(bold);
    InitTtf();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        throw FontError("cannot open font " + file + " (" + TTF_GetError() + "): " + kPackageHint);
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, Open{font, pixelSize});
    return font;
}

}  // namespace quorvell
