#include "platform/record_file.h"

#include <algorithm>
#include <fstream>

#include "platform/local_services.h"

namespace quorvell {

RecordFile::RecordFile(std::string directory, std::string name, std::function<void()> written,
                       std::function<void(const std::string&)> warn)
    : path_(directory.empty() ? "" : directory + "/" + name),
      written_(std::move(written)),
      warn_(std::move(warn)) {}

void RecordFile::Append(std::string line) {
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::string error;
    if (!path_.empty() && AppendLine(path_, line, error)) {
        if (written_) written_();
        return;
    }
    if (!path_.empty() && !warned_ && warn_) {
        warned_ = true;  // once: every later record would say the same
        warn_(error + "; records are kept for this run only");
    }
    unwritten_.push_back(std::move(line));
}

std::vector<std::string> RecordFile::Lines() const {
    std::vector<std::string> lines;
    if (!path_.empty()) {
        std::ifstream file(path_, std::ios::binary);
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    lines.insert(lines.end(), unwritten_.begin(), unwritten_.end());
    return lines;
}

}  // namespace quorvell
