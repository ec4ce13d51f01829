/*
 * Keeps a growing list of records in a file, with memory as the fallback. Append tries the file
 * first and puts a record it could not write into unwritten_; Lines joins both, the file's part
 * first. Problems from either go through Warn, which passes on just the first.
 */
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <sys/stat.h>

#include "platform/safe_files.h"

namespace quorvell {

namespace {
// A ledger of a record a hand (some 200 bytes) reaches this in a quarter of a million hands.
constexpr size_t kMostBytes = 64u << 20;

// Asks about the name itself, not a link's target. A missing file simply means no records yet,
// while a dangling link goes on to ReadFile and is reported.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}
}  // namespace

RecordFile::RecordFile(std::string directory, std::string name, std::function<void()> written,
                       std::function<void(const std::string&)> warn)
    : path_(directory.empty() ? "" : directory + "/" + name),
      written_(std::move(written)),
      warn_(std::move(warn)) {}

void RecordFile::Append(std::string line) {
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::string error;
    // The file is tried again for each record, so a later one may reach it after an earlier one
    // had to stay in memory.
    if (!path_.empty() && AppendRecord(path_, line, error)) {
        if (written_) written_();
        return;
    }
    if (!path_.empty()) Warn(error + "; records are kept for this run only");
    unwritten_.push_back(std::move(line));
}

void RecordFile::Warn(const std::string& problem) const {
    if (warned_ || !warn_) return;
    warned_ = true;  // once: every later record would say the same
    warn_(problem);
}

std::vector<std::string> RecordFile::Lines() const {
    std::vector<std::string> lines;
    std::string text, error;
    if (!path_.empty() && Exists(path_) && !ReadFile(path_, kMostBytes, text, error))
        Warn(error);
    std::istringstream file(text);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), unwritten_.begin(), unwritten_.end());
    return lines;
}

}  // namespace quorvell
