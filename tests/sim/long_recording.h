#pragma once
// Files of any length made as they are read, so that a test or a benchmark can hand the
// runner or the verifier millions of lines without holding them: a head, one line repeated,
// a tail. It can be read again from its start, as the scenario runner does.

#include <sstream>
#include <streambuf>
#include <string>

#include "sim/recorder.h"

namespace quorvell::sim {

class RepeatedLines : public std::streambuf {
  public:
    RepeatedLines(std::string head, std::string line, long count, std::string tail)
        : head_(std::move(head)), line_(std::move(line)), tail_(std::move(tail)), count_(count) {
        Restart();
    }

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        block_.clear();
        if (stage_ == 0) block_ = head_, stage_ = 1;
        while (stage_ == 1 && block_.size() < 60000) {
            if (written_ == count_) {
                block_ += tail_;
                stage_ = 2;
            } else {
                block_ += line_;
                ++written_;
            }
        }
        if (block_.empty()) return traits_type::eof();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekpos(pos_type at, std::ios_base::openmode) override {
        if (at != pos_type(0)) return pos_type(off_type(-1));
        Restart();
        return at;
    }

  private:
    void Restart() {
        stage_ = 0, written_ = 0;
        block_.clear();
        setg(nullptr, nullptr, nullptr);
    }

    std::string head_, line_, tail_, block_;
    long count_, written_ = 0;
    int stage_ = 0;  // 0 the head is next, 1 the lines, 2 all given
};

// A recording of `frames` frames of 1/60 s, its head as the recorder writes it.
class LongRecording : public RepeatedLines {
  public:
    explicit LongRecording(long frames)
        : RepeatedLines(Head(), "{\"frames\":1,\"dt\":0.01666666753590107}\n", frames,
                        "# end " + std::to_string(frames) + " frames\n") {}

  private:
    static std::string Head() {
        std::ostringstream head;
        {
            MemorySettingsStore settings;
            Recorder recorder(head);
            LaunchOptions launch;
            launch.scene = 1;
            recorder.Begin(settings, launch, "2026-12-30T12:00:00+01:00");
            recorder.Finish();
        }
        std::string text = head.str();
        return text.erase(text.rfind("# end"));
    }
};

}  // namespace quorvell::sim
