#pragma once
// The lines of a file read a block at a time, none longer than the reader's limit: a file of
// one endless line (/dev/zero) is refused at the limit, not read into memory, and a file of
// any length is read in memory of one block and one line.
//
// The bytes come from a Source: up to `room` bytes into `into`, the count read, 0 at the end
// of the input, -1 on a read error (a file the system cannot read, such as /proc/self/mem).

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace quorvell {

class ReadableFile;

class LineReader {
  public:
    using Source = std::function<std::ptrdiff_t(char* into, size_t room)>;

    LineReader(Source source, size_t maxLineBytes);
    // A stream's bytes; a stream that raises an exception while reading counts as a read
    // error.
    static Source FromStream(std::istream& input);
    static Source FromFile(ReadableFile& file);

    // The next line (without its newline) into text, up to the limit; false at the end of
    // the input or at a read error. tooLong tells that the line goes on beyond the limit (the
    // rest is not read).
    bool Next(std::string& text, bool& tooLong);

    // Whether a read error ended the input.
    bool failed() const { return failed_; }
    // Whether the last line Next gave ended with a newline (the last line of a file cut
    // short does not).
    bool lastEndedWithNewline() const { return newline_; }

  private:
    bool Fill();

    static constexpr size_t kBlock = 1 << 16;
    Source source_;
    size_t maxLine_;
    std::vector<char> block_ = std::vector<char>(kBlock);
    size_t begin_ = 0, end_ = 0;
    bool failed_ = false, ended_ = false, newline_ = true;
};

}  // namespace quorvell
