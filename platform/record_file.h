#pragma once
// A file of records in the data folder that only grows: one record a line, appended as it
// happens and read back whole. Without a data folder, or while the file cannot be written,
// the records are kept in memory for the run (said once through `warn`), so the game goes on
// and what it read back still holds them. Lines the file holds are read as they are: checking
// them is the reader's part. Written and read through safe_files.h.

#include <functional>
#include <string>
#include <vector>

namespace quorvell {

class RecordFile {
  public:
    // `directory` empty: in memory only. `written` runs after every line that reached the
    // file (a browser page saves its storage then); `warn` gets a problem once.
    RecordFile(std::string directory, std::string name, std::function<void()> written = {},
               std::function<void(const std::string&)> warn = {});

    // Adds one record (a line break in it would make two: it is replaced by a space).
    void Append(std::string line);
    // Every record: the file's lines, then those of this run that did not reach it.
    std::vector<std::string> Lines() const;

    const std::string& path() const { return path_; }

  private:
    void Warn(const std::string& problem) const;

    std::string path_;
    std::function<void()> written_;
    std::function<void(const std::string&)> warn_;
    std::vector<std::string> unwritten_;
    mutable bool warned_ = false;
};

}  // namespace quorvell
