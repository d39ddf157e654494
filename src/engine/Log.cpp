/*
 * Routes each message either to one installed sink or to stderr. Both the sink and the verbose
 * flag are function-local statics, so they are constructed on first use. LogCapture swaps its own
 * sink in and puts the old one back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool& Verbose() {
    static bool verbose = true;
    return verbose;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // A sink receives Info lines even when verbose is off; the filter below applies to stderr
    // alone.
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level == LogLevel::Info && !Verbose()) return;
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Log::SetVerbose(bool verbose) {
    Verbose() = verbose;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
