/*
 * Cuts a byte source into lines through one fixed block. Next copies from the block up to a
 * newline or the limit and calls Fill whenever the block is used up, so a line may span several
 * blocks. Once the source reports its end or an error, Fill does not call it again.
 */
#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/safe_files.h"

namespace quorvell {

LineReader::LineReader(Source source, size_t maxLineBytes)
    : source_(std::move(source)), maxLine_(maxLineBytes) {}

LineReader::Source LineReader::FromStream(std::istream& input) {
    std::streambuf* buffer = input.rdbuf();
    return [buffer](char* into, size_t room) -> std::ptrdiff_t {
        if (buffer == nullptr) return 0;
        try {
            return std::ptrdiff_t(std::max<std::streamsize>(0, buffer->sgetn(into, std::streamsize(room))));
        } catch (const std::exception&) {
            return -1;  // a file stream raises what the system said about a read
        }
    };
}

LineReader::Source LineReader::FromFile(ReadableFile& file) {
    // The source keeps a reference, so the file must outlive the reader.
    return [&file](char* into, size_t room) { return file.Read(into, room); };
}

bool LineReader::Next(std::string& text, bool& tooLong) {
    text.clear();
    tooLong = false;
    for (;;) {
        if (begin_ == end_ && !Fill()) {
            // A read error drops the partial line; a normal end still gives it, and the next call
            // returns false.
            if (text.empty() || failed_) return false;
            newline_ = false;  // the input ends inside this line
            return true;
        }
        // With a limit of 4, "abcd" and a newline is a whole line; for "abcde" the e stays in the
        // block and the next call starts at it.
        if (text.size() == maxLine_) {
            // Full: the line is whole only if it ends here.
            if (block_[begin_] == '\n')
                ++begin_;
            else
                tooLong = true;
            newline_ = !tooLong;
            return true;
        }
        const char* from = block_.data() + begin_;
        const size_t room = std::min(end_ - begin_, maxLine_ - text.size());
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', room));
        const size_t take = newline ? size_t(newline - from) : room;
        text.append(from, take);
        begin_ += take;
        if (newline) {
            ++begin_;
            newline_ = true;
            return true;
        }
    }
}

bool LineReader::Fill() {
    begin_ = end_ = 0;
    if (ended_) return false;
    const std::ptrdiff_t n = source_(block_.data(), kBlock);
    if (n <= 0) {
        ended_ = true;
        failed_ = n < 0;
        return false;
    }
    end_ = size_t(n);
    return true;
}

}  // namespace quorvell
