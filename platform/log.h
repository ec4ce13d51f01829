#pragma once
// The engine's log. Lines go to every attached sink; the memory sink keeps them for tests
// and for the headless host's dumps (which list the error lines).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvell {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Keeps every line in memory.
class MemoryLogSink : public LogSink {
  public:
    void Write(const LogLine& line) override { lines_.push_back(line); }
    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
};

// Writes lines at or above a level to standard error.
class StderrLogSink : public LogSink {
  public:
    explicit StderrLogSink(LogLevel minimum) : minimum_(minimum) {}
    void Write(const LogLine& line) override;

  private:
    LogLevel minimum_;
};

class Log {
  public:
    void AddSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

    void Write(LogLevel level, const std::string& text);
    void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
    void Info(const std::string& text) { Write(LogLevel::Info, text); }
    void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    void Error(const std::string& text) { Write(LogLevel::Error, text); }

    // Error lines written so far, oldest first.
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::vector<std::string> errors_;
};

}  // namespace quorvell
