/*
 * Keeps rasterised pictures as files in one folder, named by a hash of the build stamp and a hash
 * of the picture. ArtKey and ArtBuildStamp make those two inputs; Store writes a header, the rows,
 * the runs and the pixels, and Load reads them back in the same order. Load takes nothing on
 * faith: header, file size, checksum and image shape must all agree, or it answers null as if the
 * file were missing. The first Store also sweeps the folder, removing other builds' files and
 * counting the bytes this build already holds.
 */
#include "platform/sdl/art_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/sdl/font_cache.h"

namespace quorvell {

namespace {

constexpr char kMagic[4] = {'Q', 'A', 'R', 'T'};
// HeaderUsable compares it, so a new number turns every file of an older layout into a miss.
constexpr uint32_t kFormat = 1;
constexpr char kSuffix[] = ".art";

// FNV-1a over 32-bit words, with a final mix: quick over megabytes of pixels, and enough to
// tell a damaged file or a different picture.
struct Hash {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(uint32_t v) { h = (h ^ v) * 0x100000001b3ull; }
    void Add64(uint64_t v) { Add(uint32_t(v)), Add(uint32_t(v >> 32)); }
    // Hashes the exact bits, so 0.0 and -0.0 count as different. Integer arguments need a cast to
    // uint32_t, since a plain int would be ambiguous between this overload and the word one.
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
    void Add(const std::string& s) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        Add(uint32_t(s.size()));
        for (unsigned char c : s) Add(uint32_t(c));
    }
    void Add(const uint32_t* words, size_t n) {
        for (size_t i = 0; i < n; ++i) Add(words[i]);
    }
    uint64_t Value() const {
        uint64_t z = h + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
};

void AddColor(Hash& hash, const Color& c) {
    hash.Add(c.r), hash.Add(c.g), hash.Add(c.b), hash.Add(c.a);
}

// Every field that can change the pixels has to be added here; one left out would let two
// different shapes share a key and a cached picture.
void AddShape(Hash& hash, const Shape& s) {
    hash.Add(uint32_t(s.kind));
    hash.Add(s.box.x), hash.Add(s.box.y), hash.Add(s.box.width), hash.Add(s.box.height);
    hash.Add(s.radius);
    hash.Add(uint32_t(s.points.size()));
    for (const Vec2& p : s.points) hash.Add(p.x), hash.Add(p.y);
    AddColor(hash, s.fill);
    AddColor(hash, s.fillBottom);
    AddColor(hash, s.stroke);
    hash.Add(s.strokeWidth);
    hash.Add(s.text);
    hash.Add(s.fontSize);
    // Bold takes bit 0 and the alignment the bits above it, so the two do not mix.
    hash.Add(uint32_t(s.bold) | uint32_t(s.align) << 1);
}

// The file's first bytes. All fields are four or eight bytes wide, in this order: no padding.
struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    int32_t fullW, fullH;
    int32_t content[4], opaque[4];  // x, y, w, h
    int32_t w, h;
    uint32_t flags;  // kOpaqueImage, kRowColors
    uint32_t runCount, pixelCount, rowCount;
    uint64_t checksum;  // of everything after the header
};
constexpr uint32_t kOpaqueImage = 1, kRowColors = 2;

void PutRect(int32_t out[4], const PixelRect& r) {
    out[0] = r.x, out[1] = r.y, out[2] = r.w, out[3] = r.h;
}

PixelRect GetRect(const int32_t in[4]) {
    return {in[0], in[1], in[2], in[3]};
}

// Compares with w - r.w instead of adding x and width, which could overflow on numbers from a
// damaged file. With w 100 and a width of 30, x may be at most 70.
bool Inside(const PixelRect& r, int w, int h) {
    return r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && r.x <= w - r.w && r.y <= h - r.h;
}

// A run as four words: x0, x1, kind, offset.
std::vector<uint32_t> RunWords(const std::vector<PixelImage::Run>& runs) {
    std::vector<uint32_t> words;
    words.reserve(runs.size() * 4);
    for (const PixelImage::Run& r : runs) {
        words.push_back(uint32_t(r.x0));
        words.push_back(uint32_t(r.x1));
        words.push_back(uint32_t(r.kind));
        words.push_back(r.offset);
    }
    return words;
}

// Bounds each number before Load computes or allocates with it. The content rectangle lies within
// the full picture and has the image's size; the opaque one lies within the image itself.
bool HeaderUsable(const Header& h, uint64_t key) {
    constexpr int kSide = 4096;  // the renderer's largest raster
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.key != key)
        return false;
    if (h.fullW < 1 || h.fullH < 1 || h.fullW > kSide || h.fullH > kSide) return false;
    if (h.w < 1 || h.h < 1 || h.w > h.fullW || h.h > h.fullH) return false;
    const PixelRect content = GetRect(h.content), opaque = GetRect(h.opaque);
    if (!Inside(content, h.fullW, h.fullH) || content.w != h.w || content.h != h.h ||
        !Inside(opaque, h.w, h.h))
        return false;
    // With sides up to 4096 the area is at most 16777216. A row-colour image has one word per row
    // and neither runs nor pixels; any other has one row word more than its height, and no more
    // runs or pixels than its area.
    const uint64_t area = uint64_t(h.w) * uint64_t(h.h);
    if (h.flags & kRowColors)
        return h.rowCount == uint32_t(h.h) && h.runCount == 0 && h.pixelCount == 0;
    return h.rowCount == uint32_t(h.h) + 1 && h.runCount <= area && h.pixelCount <= area;
}

// Resizes before reading, so n must already be checked against the file's size.
template <class T>
bool ReadInto(ReadableFile& in, std::vector<T>& v, size_t n) {
    v.resize(n);
    return n == 0 || in.ReadExactly(v.data(), n * sizeof(T));
}

// The view borrows the vector's memory: the vector must outlive it and stay unchanged, as those in
// Store do until Replace returns.
template <class T>
std::string_view Bytes(const std::vector<T>& v) {
    return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)};
}

bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<16 hex digits of the build>-<16 of the picture>.art"
bool IsArtFileName(std::string_view name) {
    // 16 + 1 + 16 + 4 = 37 characters. The length is tested first, which keeps the index and the
    // substrings below within the name.
    constexpr size_t kDigits = 16, kLength = kDigits * 2 + 1 + sizeof kSuffix - 1;
    return name.size() == kLength && name[kDigits] == '-' && name.ends_with(kSuffix) &&
           IsHex(name.substr(0, kDigits)) && IsHex(name.substr(kDigits + 1, kDigits));
}

// Padded with zeros to 16 digits, because IsArtFileName accepts only names of a fixed length. The
// 17th char is the terminator.
std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Changes when the file is replaced by one of another size or time, without reading its content.
// Empty when either cannot be had.
std::string FileIdentity(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return {};
    return path + ":" + std::to_string(size) + ":" +
           std::to_string(static_cast<long long>(time.time_since_epoch().count()));
}

}  // namespace

ArtCache::ArtCache(std::string directory, std::string stamp) : directory_(std::move(directory)) {
    Hash hash;
    hash.Add(stamp);
    stampHash_ = hash.Value();
    prefix_ = Hex(stampHash_) + "-";
}

// Stored in the header as well as being reflected in the name, so a file renamed to another
// picture's or build's name is refused.
uint64_t ArtCache::FileKey(uint64_t key) const {
    Hash hash;
    hash.Add64(stampHash_);
    hash.Add64(key);
    return hash.Value();
}

std::string ArtCache::FileName(uint64_t key) const {
    return prefix_ + Hex(key) + kSuffix;
}

std::string ArtCache::PathFor(uint64_t key) const {
    return directory_ + "/" + FileName(key);
}

// Opened on first need and then kept. A failure leaves folder_ null, so the next call tries again;
// a Load that finds no folder does not stop a later Store from creating it.
Folder* ArtCache::OpenFolder(bool create) const {
    if (!folder_) {
        std::string ignored;  // a folder that cannot be used only means keeping nothing
        folder_ = Folder::Open(directory_, create, ignored);
    }
    return folder_.get();
}

std::unique_ptr<PixelImage> ArtCache::Load(uint64_t key, ArtPlace& place) const {
    Folder* folder = OpenFolder(false);
    std::optional<ReadableFile> in = folder ? folder->OpenFile(FileName(key)) : std::nullopt;
    Header header{};
    if (!in || !in->ReadExactly(&header, sizeof header) || !HeaderUsable(header, FileKey(key)))
        return nullptr;
    // Nothing is allocated for what a file cut short or grown does not hold.
    const uint64_t words =
        uint64_t(header.rowCount) + uint64_t(header.runCount) * 4 + header.pixelCount;
    // For example, 5 row words, 3 runs and 20 pixels make 5 + 12 + 20 = 37 words, so the file must
    // be 88 + 148 = 236 bytes.
    if (in->size() != sizeof header + words * sizeof(uint32_t)) return nullptr;
    auto image = std::make_unique<PixelImage>();
    image->w = header.w;
    image->h = header.h;
    image->opaque = (header.flags & kOpaqueImage) != 0;
    std::vector<uint32_t> runWords;
    // An alias into the image: the row words land in whichever of the two vectors the flag names,
    // and the other stays empty.
    std::vector<uint32_t>& rows = (header.flags & kRowColors) ? image->rowColor : image->rowStart;
    if (!ReadInto(*in, rows, header.rowCount) ||
        !ReadInto(*in, runWords, size_t(header.runCount) * 4) ||
        !ReadInto(*in, image->pixels, header.pixelCount))
        return nullptr;
    // The same three blocks in the same order as in Store; another order would give another sum.
    Hash sum;
    sum.Add(rows.data(), rows.size());
    sum.Add(runWords.data(), runWords.size());
    sum.Add(image->pixels.data(), image->pixels.size());
    if (sum.Value() != header.checksum) return nullptr;
    image->runs.resize(header.runCount);
    for (size_t i = 0; i < image->runs.size(); ++i) {
        const uint32_t* w = &runWords[i * 4];
        // Checked before the casts below, so the kind is in range and both ends fit an int.
        if (w[2] > PixelImage::kFill || w[0] > uint32_t(header.w) || w[1] > uint32_t(header.w))
            return nullptr;
        image->runs[i] = {int(w[0]), int(w[1]), PixelImage::Kind(w[2]), w[3]};
    }
    if (!image->WellFormed()) return nullptr;
    // place is written only once everything has passed, so a miss leaves the caller's value as it
    // was.
    place.content = GetRect(header.content);
    place.opaque = GetRect(header.opaque);
    place.fullW = header.fullW;
    place.fullH = header.fullH;
    return image;
}

bool ArtCache::Store(uint64_t key, const PixelImage& image, const ArtPlace& art) {
    if (!image.WellFormed()) return false;
    // Must come before the size test below, since it adds the files already on disk to bytes_.
    Sweep();
    Folder* folder = OpenFolder(true);
    if (!folder) return false;
    const bool rowColors = !image.rowColor.empty();
    const std::vector<uint32_t>& rows = rowColors ? image.rowColor : image.rowStart;
    const std::vector<uint32_t> runWords = RunWords(image.runs);
    const size_t bytes =
        sizeof(Header) + (rows.size() + runWords.size() + image.pixels.size()) * sizeof(uint32_t);
    // A full cache refuses new pictures; it does not remove older ones of this build to make room.
    if (bytes_ + bytes > kMaxBytes) return false;

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.key = FileKey(key);
    header.fullW = art.fullW;
    header.fullH = art.fullH;
    PutRect(header.content, art.content);
    PutRect(header.opaque, art.opaque);
    header.w = image.w;
    header.h = image.h;
    header.flags = (image.opaque ? kOpaqueImage : 0) | (rowColors ? kRowColors : 0);
    header.runCount = uint32_t(image.runs.size());
    header.pixelCount = uint32_t(image.pixels.size());
    header.rowCount = uint32_t(rows.size());
    Hash sum;
    sum.Add(rows.data(), rows.size());
    sum.Add(runWords.data(), runWords.size());
    sum.Add(image.pixels.data(), image.pixels.size());
    header.checksum = sum.Value();

    std::string ignored;
    // The disk is not waited for: a file damaged by a crash fails the size or checksum test in
    // Load and counts as a miss.
    if (!folder->Replace(FileName(key),
                         {{reinterpret_cast<const char*>(&header), sizeof header},
                          Bytes(rows), Bytes(runWords), Bytes(image.pixels)},
                         ignored, SyncToDisk::No))
        return false;
    bytes_ += bytes;
    return true;
}

// Another build's file, or a temporary one left by a run that stopped while writing: its name
// is of our pattern and it starts with our header. Anything else in the folder is not ours.
bool ArtCache::OtherBuildsFile(const Folder::Entry& entry) const {
    const std::string& name = entry.name;
    std::string target = name;
    // 21 characters: a dot, 16 digits and ".tmp". A temporary for a 37-character name is 59 long,
    // and 59 - 1 - 21 gives the 37 of the target back.
    constexpr size_t kTemporaryTail = sizeof ".0123456789abcdef.tmp" - 1;
    if (name.size() > kTemporaryTail + 1 && name[0] == '.') {
        target = name.substr(1, name.size() - 1 - kTemporaryTail);
        if (!IsTemporaryOf(name, target)) return false;
    }
    // Names with this build's own prefix are kept, temporaries included.
    if (!IsArtFileName(target) || target.rfind(prefix_, 0) == 0) return false;
    // Uses folder_ directly, so the folder must be open already, as it is when Sweep calls.
    std::optional<ReadableFile> file = folder_->OpenFile(name);
    char magic[sizeof kMagic];
    return file && file->ReadExactly(magic, sizeof magic) &&
           std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

void ArtCache::Sweep() {
    if (swept_) return;
    // Set before the folder is opened, so the sweep is tried once per cache object even if that
    // fails.
    swept_ = true;
    Folder* folder = OpenFolder(true);
    if (!folder) return;
    // The loop runs over a list taken beforehand, so removing files does not disturb it.
    for (const Folder::Entry& entry : folder->RegularFiles()) {
        if (entry.name.rfind(prefix_, 0) == 0 && IsArtFileName(entry.name))
            bytes_ += size_t(entry.size);
        else if (OtherBuildsFile(entry))
            folder->RemoveFile(entry.name);
    }
}

// Answers 0 for a picture that has no usable key: one with text while the fonts are unknown. A
// hash that happens to be 0 becomes 1 to keep the two apart. Pictures without text leave the fonts
// out, so their keys survive a change of font.
uint64_t ArtKey(const Picture& picture, int w, int h, const std::string& fontIdentity) {
    Hash hash;
    hash.Add(uint32_t(w)), hash.Add(uint32_t(h));
    hash.Add(uint32_t(picture.width)), hash.Add(uint32_t(picture.height));
    hash.Add(uint32_t(picture.shapes.size()));
    bool text = false;
    for (const Shape& shape : picture.shapes) {
        AddShape(hash, shape);
        text |= shape.kind == Shape::Kind::Text;
    }
    if (text) {
        if (fontIdentity.empty()) return 0;
        hash.Add(fontIdentity);
    }
    const uint64_t key = hash.Value();
    return key ? key : 1;
}

// Both fonts must be identified; if either fails the answer is empty, and ArtKey then gives 0 for
// pictures with text.
std::string FontIdentity(FontCache& fonts) {
    try {
        const std::string regular = FileIdentity(fonts.FontFile(false));
        const std::string bold = FileIdentity(fonts.FontFile(true));
        return regular.empty() || bold.empty() ? std::string() : regular + "|" + bold;
    } catch (const FontError&) {
        return {};
    }
}

std::string ArtBuildStamp(const std::string& programStamp) {
    if (programStamp.empty()) return {};
    // The libraries that take part in making the pixels (text shaping and glyphs, surface
    // conversions), each once, in a steady order; not the rest, which differ with the desktop
    // the game runs on.
    static constexpr const char* kPainters[] = {"freetype", "harfbuzz", "SDL2"};
    // A library is usually mapped in several pieces, one line each; the set keeps one copy of its
    // path and sorts them, so the stamp does not depend on load order.
    std::set<std::string> libraries;
    // Linux lists the process's mappings here, with the file's path last on the line. Where it
    // cannot be opened the loop does not run and the stamp is the program's alone.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        const std::string name = std::filesystem::path(path).filename().string();
        if (name.find(".so") != std::string::npos &&
            std::any_of(std::begin(kPainters), std::end(kPainters),
                        [&](const char* p) { return name.find(p) != std::string::npos; }))
            libraries.insert(path);
    }
    std::string stamp = programStamp;
    for (const std::string& path : libraries) stamp += "|" + FileIdentity(path);
    return stamp;
}

}  // namespace quorvell
