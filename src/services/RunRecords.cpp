/*
 * Keeps a ranking of runs as text under a single store key; a new run means reading the text,
 * inserting and writing it all back. Nothing sorts the list: the ranking holds because Add inserts
 * at the right place and the stored order is kept. Damaged entries are dropped on reading rather
 * than failing the whole list. The key is built from the save prefix at each call, so another
 * prefix means another list.
 */
#include "services/RunRecords.h"

#include <charconv>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/SaveSpace.h"
#include "services/TextParts.h"

namespace plimo {
namespace {

// Succeeds only when the entire text is one number that fits T: "", "12x", "+5" and " 5" all fail.
// `out` may already be changed when the result is false, as with "12x".
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::tm RunRecords::Run::Local() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills the caller's own struct, whereas localtime would return a buffer shared by
    // the process.
    localtime_r(&t, &local);
    return local;
}

std::string RunRecords::Key() {
    return SaveSpace::Key(KeyName);
}

std::vector<RunRecords::Run> RunRecords::Parse(std::string_view text, int* skipped) {
    std::vector<Run> runs;
    if (skipped) *skipped = 0;
    if (text.empty()) return runs;
    for (std::string_view part : TextParts::Split(text, ';')) {
        std::vector<std::string_view> pieces = TextParts::Split(part, '|');
        Run run;
        long long seconds = 0;
        // A part such as "120|86400" reads as height 120, one day after the start of 1970. The
        // count is tested first because the later tests index the pieces.
        if (pieces.size() != 2 || !ParseWhole(pieces[0], run.height) ||
            !ParseWhole(pieces[1], seconds) || seconds < EarliestSeconds ||
            seconds > LatestSeconds) {
            if (skipped) *skipped += 1;
            continue;
        }
        run.when = std::chrono::sys_seconds(std::chrono::seconds(seconds));
        runs.push_back(run);
    }
    return runs;
}

std::string RunRecords::Format(const std::vector<Run>& runs) {
    std::string text;
    for (const Run& run : runs) {
        if (!text.empty()) text += ';';
        text += std::to_string(run.height);
        text += '|';
        text += std::to_string(run.when.time_since_epoch().count());
    }
    return text;
}

std::vector<RunRecords::Run> RunRecords::Top() {
    std::vector<Run> runs = Parse(engine::Prefs::GetString(Key(), ""));
    // A store edited by hand may hold more; the top ten are the first ten.
    if (runs.size() > static_cast<size_t>(Count)) runs.resize(Count);
    return runs;
}

int RunRecords::Add(int height) {
    return Add(height, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

int RunRecords::Add(int height, std::chrono::sys_seconds when) {
    if (height <= 0) return 0;
    int skipped = 0;
    std::vector<Run> runs = Parse(engine::Prefs::GetString(Key(), ""), &skipped);
    size_t place = 0;
    // A new run goes after every run of equal height.
    while (place < runs.size() && runs[place].height >= height)
        ++place;
    // Below the last place nothing is written, so unreadable entries also stay in the stored text.
    if (place >= static_cast<size_t>(Count)) return 0;
    // With heights 90, 70, 70 and 50, a new 70 goes in at index 3 and is reported as place 4. An
    // eleventh run then falls off the end.
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(place), Run{height, when});
    if (runs.size() > static_cast<size_t>(Count)) runs.resize(Count);
    // Format writes only the runs that were read, so the unreadable parts disappear from the store
    // with this write, hence the warning.
    if (skipped > 0) {
        engine::Log::Warning("[RunRecords] " + std::to_string(skipped) +
                             " unreadable entries of the top runs are left out");
    }
    engine::Prefs::SetString(Key(), Format(runs));
    engine::Prefs::SaveInBackground();
    return static_cast<int>(place) + 1;
}

void RunRecords::Clear() {
    engine::Prefs::DeleteKey(Key());
}

}  // namespace plimo
