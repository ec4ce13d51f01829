/*
 * Keeps rendered clip samples in files named after their clips, each a fixed header followed by
 * raw 16-bit samples. Samples is the way in: it tries Load, and on a miss renders the clip and
 * hands the result to Store. Load accepts a file only if its header, size and checksum fit, so a
 * doubtful file ends in rendering again. Both sides get the key from KeyFor, which mixes in the
 * build stamp the cache was given.
 */
#include "platform/clip_cache.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/safe_files.h"

namespace quorvell {

namespace {

constexpr char kMagic[4] = {'Q', 'C', 'L', 'P'};
// Header and samples are written as they lie in memory, so a change to either layout needs a new
// number here; older files then fail in Load and are replaced.
constexpr uint32_t kFormat = 1;
// A clip longer than this (at 16 bits, mono) is not one of ours: the file is not read.
constexpr uint32_t kMaxSamples = 16u << 20;

// Passing one result in as the next call's `hash` chains several pieces into one hash.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint32_t count;
    uint32_t reserved;
    uint64_t checksum;  // of the samples
};

// Different names can share a file: "a b" and "a_b" both give "a_b". The key holds the unaltered
// name, so such clips replace each other's file and are not mistaken for one another.
std::string FileSafe(const std::string& name) {
    std::string safe;
    for (char c : name)
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return safe.empty() ? "clip" : safe;
}

}  // namespace

ClipCache::ClipCache(std::string directory, std::string stamp)
    : directory_(std::move(directory)), stamp_(std::move(stamp)) {}

// The render function itself cannot be hashed; a change in what it makes shows only through the
// stamp.
uint64_t ClipCache::KeyFor(const AudioClip& clip) const {
    uint64_t key = Fnv1a(stamp_.data(), stamp_.size());
    key = Fnv1a(clip.name.data(), clip.name.size(), key);
    key = Fnv1a(&clip.sampleRate, sizeof clip.sampleRate, key);
    return Fnv1a(&clip.length, sizeof clip.length, key);
}

std::string ClipCache::FileName(const AudioClip& clip) {
    return FileSafe(clip.name) + ".pcm";
}

std::string ClipCache::PathFor(const AudioClip& clip) const {
    return directory_ + "/" + FileName(clip);
}

std::vector<int16_t> ClipCache::Samples(const AudioClip& clip) const {
    if (!clip.render) return {};
    std::vector<int16_t> samples;
    if (Load(clip, samples)) return samples;
    samples = clip.Samples();
    // Load refuses a count of zero, so an empty result would be stored for nothing.
    if (!samples.empty()) Store(clip, samples);
    return samples;
}

bool ClipCache::Load(const AudioClip& clip, std::vector<int16_t>& samples) const {
    std::string ignored;
    std::unique_ptr<Folder> folder = Folder::Open(directory_, false, ignored);
    if (!folder) return false;
    std::optional<ReadableFile> file = folder->OpenFile(FileName(clip));
    Header header{};
    if (!file || !file->ReadExactly(&header, sizeof header)) return false;
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat ||
        header.key != KeyFor(clip) || header.count == 0 || header.count > kMaxSamples)
        return false;
    // Nothing is allocated for what a file cut short or grown does not hold.
    const size_t bytes = size_t(header.count) * sizeof(int16_t);
    // For 22050 samples the file must hold exactly 32 + 44100 = 44132 bytes.
    if (file->size() != sizeof header + bytes) return false;
    samples.resize(header.count);
    if (!file->ReadExactly(samples.data(), bytes) ||
        Fnv1a(samples.data(), bytes) != header.checksum) {
        // The vector may already hold the rejected data; a miss leaves it empty.
        samples.clear();
        return false;
    }
    return true;
}

void ClipCache::Store(const AudioClip& clip, const std::vector<int16_t>& samples) const {
    // A cache that cannot be written only means making the clip again next time; one that a
    // crash left damaged fails its checks and is made again, so nothing waits for the disk.
    std::string ignored;
    std::unique_ptr<Folder> folder = Folder::Open(directory_, true, ignored);
    if (!folder) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.key = KeyFor(clip);
    header.count = uint32_t(samples.size());
    const size_t bytes = samples.size() * sizeof(int16_t);
    header.checksum = Fnv1a(samples.data(), bytes);
    folder->Replace(FileName(clip),
                    {{reinterpret_cast<const char*>(&header), sizeof header},
                     {reinterpret_cast<const char*>(samples.data()), bytes}},
                    ignored, SyncToDisk::No);
}

std::string ProgramBuildStamp() {
    // This link exists on Linux; where it cannot be read the stamp is empty.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto size = std::filesystem::file_size(program, error);
    if (error) return {};
    const auto time = std::filesystem::last_write_time(program, error);
    if (error) return {};
    const auto ticks = static_cast<long long>(time.time_since_epoch().count());
    return std::to_string(size) + ":" + std::to_string(ticks);
}

}  // namespace quorvell
