#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Info lines are dropped unless verbose (headless runs keep stderr short).
    static void SetVerbose(bool verbose);
    // Installs a sink and returns the previous one.
    static Sink SetSink(Sink sink);
};

// Collects every line written while it lives; the previous sink is restored afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    // How many lines contain the fragment.
    int Count(std::string_view fragment) const;

  private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
