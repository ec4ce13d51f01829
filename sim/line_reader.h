#pragma once
// The lines of a scenario or a recording, read a block at a time and never longer than
// kMaxLineBytes, so that a file of one endless line (/dev/zero) is refused, not read into
// memory.

#include <istream>
#include <string>
#include <vector>

namespace quorvell::sim {

class LineReader {
  public:
    explicit LineReader(std::istream& input) : buffer_(input.rdbuf()) {}

    // The next line (without its newline) into text, up to kMaxLineBytes; false at the end
    // of the input. tooLong tells that the line goes on beyond the limit (the rest is not
    // read).
    bool Next(std::string& text, bool& tooLong);

  private:
    bool Fill();

    static constexpr std::streamsize kBlock = 1 << 16;
    std::streambuf* buffer_;
    std::vector<char> block_ = std::vector<char>(kBlock);
    size_t begin_ = 0, end_ = 0;
};

}  // namespace quorvell::sim
