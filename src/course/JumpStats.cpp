/*
 * Keeps tries and fails per slot in static arrays that mirror one comma-separated record in the
 * preferences. Begin notes the cup aimed at and the slot; End settles that pending shot, adds it
 * to the loaded counts and writes the record back. Read-outs load the record on first use, after
 * which _loaded keeps them on the arrays. A _slot of -1 means no shot is pending.
 */
#include "course/JumpStats.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/Format.h"
#include "engine/Prefs.h"
#include "run/GameLoop.h"
#include "run/WallRing.h"
#include "services/TextParts.h"

namespace plimo {
namespace {

constexpr char Separator = ',';
// The older record had no bounce slot: three pairs.
constexpr size_t OldParts = 6;
constexpr size_t Parts = 2 * JumpStats::Slots;

struct SlotText {
    const char* name;
    const char* aim;
};

// Indexed by slot, so the order must follow JumpTier, with the bounce entry last.
constexpr SlotText SlotTexts[JumpStats::Slots] = {
    {"쉬움", "5% 이하"},
    {"보통", "15% 정도"},
    {"어려움", "30% 정도"},
    {"벽 튕김", "15% 정도"},
};

// A count as the store wrote it; anything unreadable counts 0.
int ParseCount(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // from_chars accepts no leading plus, so one is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" counts 0, and so does a value too big for an int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < JumpStats::Slots;
}

}  // namespace

void JumpStats::Begin(std::optional<JumpTier> tier, const WallRing* target, bool bounce) {
    _target = target;
    // A bounce goes to slot 3 whatever its tier, but without a tier not even a bounce is counted.
    _slot = !tier ? -1 : (bounce ? Bounce : static_cast<int>(*tier));
}

void JumpStats::End(const WallRing* landedIn) {
    if (_slot < 0) return;
    // A shot during a test run that ignores focus loss is not a player's shot.
    if (GameLoop::IgnoreFocusLoss) {
        Forget();
        return;
    }
    // Must come before the counting: a first load overwrites both arrays and would wipe out the
    // new try.
    Load();
    const size_t slot = static_cast<size_t>(_slot);
    ++Tries[slot];
    // Landing in another cup is a fail too. Testing for null first keeps a fall from matching a
    // target that is itself null.
    if (!landedIn || landedIn != _target.Get()) ++Fails[slot];
    Forget();
    Save();
}

int JumpStats::TriesAt(int slot) {
    Load();
    return ValidSlot(slot) ? Tries[static_cast<size_t>(slot)] : 0;
}

int JumpStats::FailsAt(int slot) {
    Load();
    return ValidSlot(slot) ? Fails[static_cast<size_t>(slot)] : 0;
}

float JumpStats::FailRateAt(int slot) {
    const int tries = TriesAt(slot);
    return tries == 0 ? 0.f : static_cast<float>(FailsAt(slot)) / static_cast<float>(tries);
}

void JumpStats::Reset() {
    Tries.fill(0);
    Fails.fill(0);
    Forget();
    // Marked as loaded, so the zeros stand and the next read-out does not go to the store.
    _loaded = true;
    engine::Prefs::DeleteKey(Key);
    engine::Prefs::SaveInBackground();
}

std::string JumpStats::Report() {
    Load();
    std::string report = "점프 난이도별 실패율\n";
    for (size_t i = 0; i < Slots; ++i) {
        const int tries = Tries[i];
        const double percent = tries == 0 ? 0.0 : Fails[i] * 100.0 / tries;
        report += engine::Format::Apply("{0}: {1}/{2} 실패 ({3:0}%) · 목표 {4}", SlotTexts[i].name,
                                        Fails[i], tries, percent, SlotTexts[i].aim);
        report += '\n';
    }
    return report;
}

void JumpStats::ForgetLoaded() {
    _loaded = false;
    Tries.fill(0);
    Fails.fill(0);
    Forget();
}

void JumpStats::Load() {
    if (_loaded) return;
    // Set before the read, so a record of the wrong length is not read again either and the counts
    // stay 0.
    _loaded = true;
    Tries.fill(0);
    Fails.fill(0);
    const std::string stored = engine::Prefs::GetString(Key, "");
    const std::vector<std::string_view> parts = TextParts::Split(stored, Separator);
    if (parts.size() != Parts && parts.size() != OldParts) return;
    // Six parts fill slots 0 to 2 and leave the bounce slot at 0; the next Save then writes all
    // eight.
    for (size_t i = 0; i < parts.size() / 2; ++i) {
        Tries[i] = ParseCount(parts[2 * i]);
        Fails[i] = ParseCount(parts[2 * i + 1]);
    }
}

void JumpStats::Save() {
    std::string text;
    for (size_t i = 0; i < Slots; ++i) {
        if (i > 0) text += Separator;
        text += std::to_string(Tries[i]) + Separator + std::to_string(Fails[i]);
    }
    engine::Prefs::SetString(Key, text);
    engine::Prefs::SaveInBackground();
}

// Drops only the pending shot; the counts stay.
void JumpStats::Forget() {
    _target.Reset();
    _slot = -1;
}

}  // namespace plimo
