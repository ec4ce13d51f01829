/*
 * Cuts an input stream into lines by way of one reused block. Next copies from the unread part of
 * the block, begin_ to end_, and calls Fill when that part is used up, so a line may span several
 * blocks.
 */
#include "sim/line_reader.h"

#include <algorithm>
#include <cstring>

#include "sim/json_util.h"

namespace quorvell::sim {

bool LineReader::Next(std::string& text, bool& tooLong) {
    text.clear();
    tooLong = false;
    if (buffer_ == nullptr) return false;
    for (;;) {
        // A last line without a newline still counts as a line; an input that ends right after a
        // newline gives no extra empty one.
        if (begin_ == end_ && !Fill()) return !text.empty();
        if (text.size() == kMaxLineBytes) {
            // Full: the line is whole only if it ends here.
            if (block_[begin_] == '\n')
                ++begin_;
            else
                tooLong = true;
            return true;
        }
        const char* from = block_.data() + begin_;
        const size_t room = std::min(end_ - begin_, kMaxLineBytes - text.size());
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', room));
        const size_t take = newline ? size_t(newline - from) : room;
        text.append(from, take);
        begin_ += take;
        if (newline) {
            ++begin_;
            return true;
        }
    }
}

bool LineReader::Fill() {
    begin_ = 0;
    // sgetn may report a negative count, which as a size_t would be huge; it is taken as the end
    // of the input.
    end_ = size_t(std::max<std::streamsize>(0, buffer_->sgetn(block_.data(), kBlock)));
    return end_ > 0;
}

}  // namespace quorvell::sim
