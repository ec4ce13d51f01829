/*
 * Turns a request for size, weight and outline into a Font, opening whatever is missing on the
 * way. Get looks in its map first; on a miss it goes through Face, which resolves a path, starts
 * FreeType and opens the file as a stdio stream with callbacks. Each stage keeps its result in the
 * cache's members, so later requests skip it. A stage that fails throws FontError and leaves its
 * slot empty, so the next request tries again. Fonts depend on faces, and faces on their streams
 * and the library, which fixes the order of teardown.
 */
#include "platform/sdl/font_cache.h"

#include <algorithm>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace quorvell {

namespace {

const char* const kPackageHint = "install the package fonts-dejavu-core";

// Tests by opening for reading, so a file that exists but cannot be read counts as absent.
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
    // The command runs in a shell. If fc-match is not installed its complaint is discarded, the
    // output is empty and the name check below returns "".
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

// The Unicode map to read characters through: the full one (UCS-4) where the file has it,
// else any Unicode or symbol map; else FreeType's own choice stands.
void ChooseCharmap(FT_Face face) {
    FT_CharMap chosen = nullptr;
    for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) chosen = map;
    }
    // Reached with nothing chosen only when no map was 3/10. Here the first match in the file's
    // own order wins, with no ranking between the accepted pairs.
    for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
        const FT_CharMap map = face->charmaps[i];
        const int platform = map->platform_id, encoding = map->encoding_id;
        if ((platform == 3 && (encoding == 1 || encoding == 0)) ||
            (platform == 2 && encoding == 1) || platform == 0)
            chosen = map;
    }
    if (chosen) FT_Set_Charmap(face, chosen);
}

// FreeType's read callback, with two meanings: a count of 0 is a bare seek, answered with 0 for
// success and nonzero for failure; otherwise the result is the number of bytes read, where 0 means
// failure.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    if (count == 0 && offset > stream->size) return 1;  // a seek past the end fails
    if (!file || std::fseek(file, long(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;
    return count == 0 ? 0 : std::fread(buffer, 1, count, file);
}

// Clearing the pointer makes a second call harmless: FreeType calls this when it closes the face,
// and StreamDeleter calls it again later.
void CloseFile(FT_Stream stream) {
    if (stream->descriptor.pointer)
        std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
    stream->descriptor.pointer = nullptr;
}

std::string OpenFailure(const std::string& file, FT_Error error) {
    std::string reason;
    if (error == FT_Err_Unknown_File_Format) {
        reason = "not a font file, or a damaged one";
    } else if (error == FT_Err_Cannot_Open_Resource ||
               (error >= FT_Err_Cannot_Open_Stream && error <= FT_Err_Invalid_Frame_Read)) {
        reason = "cannot read it, or it is cut short";
    } else {
        reason = "damaged (FreeType error " + std::to_string(error) + ")";
    }
    return "cannot open font " + file + " (" + reason + "): " + kPackageHint;
}

}  // namespace

void FontCache::StreamDeleter::operator()(FT_StreamRec_* stream) const {
    CloseFile(stream);
    delete stream;
}

FontCache::Stream FontCache::OpenStream(const std::string& file) {
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (!handle) throw FontError(OpenFailure(file, FT_Err_Cannot_Open_Resource));
    long size = -1;
    if (std::fseek(handle, 0, SEEK_END) == 0) size = std::ftell(handle);
    if (size < 0) {
        std::fclose(handle);
        throw FontError(OpenFailure(file, FT_Err_Cannot_Open_Resource));
    }
    // Zeroed, so the fields not set below start out null. FreeType does not free a stream its
    // caller supplied; the unique_ptr does.
    Stream stream(new FT_StreamRec{});
    stream->size = static_cast<unsigned long>(size);
    stream->descriptor.pointer = handle;
    stream->read = ReadAt;
    stream->close = CloseFile;
    return stream;
}

FontCache::FontCache(std::string regularFile, std::string boldFile) {
    files_[0] = std::move(regularFile);
    files_[1] = std::move(boldFile);
}

FontCache::~FontCache() {
    // Streams are members, so they are destroyed after this body, when FreeType has finished with
    // them.
    fonts_.clear();  // their sizes belong to the faces
    for (FT_Face face : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

std::string FontCache::FindFontFile(bool bold) {
    const std::string debianPath = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                        : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (FileExists(debianPath)) return debianPath;
    return AskFontconfig(bold);
}

const std::string& FontCache::FontFile(bool bold) {
    std::string& file = files_[bold ? 1 : 0];
    // An empty path given to the constructor also leads to the search. A failed search is not
    // remembered.
    if (file.empty()) file = FindFontFile(bold);
    if (file.empty()) {
        throw FontError(std::string("font DejaVu Sans") + (bold ? " Bold" : "") +
                        " not found: " + kPackageHint);
    }
    return file;
}

FT_Face FontCache::Face(bool bold) {
    FT_Face& face = faces_[bold ? 1 : 0];
    if (face) return face;
    const std::string& file = FontFile(bold);
    if (!library_) {
        if (const FT_Error error = FT_Init_FreeType(&library_)) {
            library_ = nullptr;
            throw FontError("FreeType failed to start (error " + std::to_string(error) + ")");
        }
    }
    Stream& stream = streams_[bold ? 1 : 0];
    stream = OpenStream(file);
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream.get();
    FT_Face opened = nullptr;
    if (const FT_Error error = FT_Open_Face(library_, &args, 0, &opened)) {
        stream.reset();
        throw FontError(OpenFailure(file, error));
    }
    if (!FT_IS_SCALABLE(opened)) {
        FT_Done_Face(opened);
        stream.reset();
        throw FontError("cannot use font " + file + " (it has no outlines): " + kPackageHint);
    }
    ChooseCharmap(opened);
    // Stored only once every check has passed, so a non-null slot means a usable face.
    face = opened;
    return face;
}

Font& FontCache::Get(int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    // The key holds the clamped outline and no size: Get(20, false, 30) clamps to outline 20, so a
    // later Get(40, false, 20) finds that same Font and resizes it.
    const Key key{bold, outline};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        // One font per weight and outline, resized on demand: the game asks for a dozen sizes.
        found->second->SetPixelSize(pixelSize);
        return *found->second;
    }
    FT_Face face = Face(bold);
    auto font = std::make_unique<Font>(face, FontFile(bold), pixelSize, outline);
    return *fonts_.emplace(key, std::move(font)).first->second;
}

}  // namespace quorvell
