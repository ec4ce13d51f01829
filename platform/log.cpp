/*
 * Passes each log line to the attached sinks in the order they were added. Error text is also
 * copied into the log's own list, so errors() works with no sink attached.
 */
#include "platform/log.h"

#include <cstdio>

namespace quorvell {

std::vector<std::string> MemoryLogSink::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool MemoryLogSink::Contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void StderrLogSink::Write(const LogLine& line) {
    if (line.level < minimum_) return;
    static const char* const kNames[] = {"debug", "info", "warning", "error"};
    // The level's number indexes kNames, so the array must follow LogLevel's order: Warning is 2.
    std::fprintf(stderr, "quorvell %s: %s\n", kNames[static_cast<int>(line.level)],
                 line.text.c_str());
}

void Log::Write(LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) errors_.push_back(text);
    LogLine line{level, text};
    for (auto& sink : sinks_) sink->Write(line);
}

}  // namespace quorvell
