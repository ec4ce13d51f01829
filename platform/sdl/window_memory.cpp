/*
 * Turns a window geometry into a small JSON text and back, and keeps that text in a file in the
 * data folder. Loading goes through a size-capped read, a parse that cannot throw and a range
 * check on each number, and a failure at any of these gives no geometry.
 */
#include "platform/sdl/window_memory.h"

#include <nlohmann/json.hpp>

#include "platform/host_limits.h"
#include "platform/safe_files.h"

namespace quorvell {

namespace {
constexpr int kLeastSide = 64;  // as --size takes
constexpr size_t kMostBytes = 4096;
// Far beyond any desktop of displays, but no overflow when a size is added to it.
constexpr int kFarthest = 1 << 20;

// Compares as 64 bits before narrowing to int, so 4294967396 is refused instead of turning into
// 100. A fraction such as 540.0 is refused too, and `out` is written only on success.
bool IntIn(const nlohmann::json& j, const char* key, int low, int high, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < low || v > high) return false;
    out = int(v);
    return true;
}
}  // namespace

std::string WindowGeometryJson(const WindowGeometry& g) {
    return nlohmann::ordered_json{{"x", g.x},
                                  {"y", g.y},
                                  {"width", g.width},
                                  {"height", g.height},
                                  {"maximised", g.maximised}}
        .dump();
}

std::optional<WindowGeometry> WindowGeometryFromJson(const std::string& text) {
    // With exceptions off, broken text parses to a discarded value, which is not an object either.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    WindowGeometry g;
    if (!IntIn(j, "x", -kFarthest, kFarthest, g.x) || !IntIn(j, "y", -kFarthest, kFarthest, g.y) ||
        !IntIn(j, "width", kLeastSide, kMaxScreenSide, g.width) ||
        !IntIn(j, "height", kLeastSide, kMaxScreenSide, g.height))
        return std::nullopt;
    // Unlike the four numbers this one is optional: missing or not a boolean, it reads as false.
    auto maximised = j.find("maximised");
    g.maximised = maximised != j.end() && maximised->is_boolean() && maximised->get<bool>();
    return g;
}

std::optional<WindowGeometry> LoadWindowGeometry(const std::string& dataDir) {
    if (dataDir.empty()) return std::nullopt;
    std::string text, error;
    if (!ReadFile(dataDir + "/" + kWindowFile, kMostBytes, text, error)) return std::nullopt;
    return WindowGeometryFromJson(text);
}

bool SaveWindowGeometry(const std::string& dataDir, const WindowGeometry& geometry,
                        std::string& error) {
    // With no data folder there is nothing to write, and that counts as success.
    if (dataDir.empty()) return true;
    return ReplaceFile(dataDir + "/" + kWindowFile, {WindowGeometryJson(geometry)}, error);
}

}  // namespace quorvell
