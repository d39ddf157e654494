#pragma once

#include <array>
#include <optional>
#include <string>

#include "course/JumpTier.h"
#include "engine/Ref.h"

namespace plimo {

class WallRing;

// Counts, per jump difficulty, the rope shots tried and missed, kept in the settings store
// across runs, so the course's difficulty can be tuned against the fail rates it aims at.
// The rope begins a record at each launch and ends it when the creature sits or falls.
class JumpStats {
  public:
    static constexpr const char* Key = "PlimoLeap.JumpStats.v1";
    // Slots 0..2 are the JumpTier values; wall-bank landings count on their own.
    static constexpr int Bounce = 3;
    static constexpr int Slots = 4;

    // At a launch: the cup aimed at, its recorded tier (none: the shot is not counted) and
    // whether it is a wall-bank landing.
    static void Begin(std::optional<JumpTier> tier, const WallRing* target, bool bounce);
    // At the end of the shot: the cup landed in, or none at a fall.
    static void End(const WallRing* landedIn);

    static int TriesOf(JumpTier tier) { return TriesAt(static_cast<int>(tier)); }
    static int FailsOf(JumpTier tier) { return FailsAt(static_cast<int>(tier)); }
    static int TriesAt(int slot);
    static int FailsAt(int slot);
    static float FailRate(JumpTier tier) { return FailRateAt(static_cast<int>(tier)); }
    static float FailRateAt(int slot);
    static float BounceFailRate() { return FailRateAt(Bounce); }
    static void Reset();
    static std::string Report();

    // Forgets what was read, so the next read-out reads the store again (a store opened anew).
    static void ForgetLoaded();

  private:
    static void Load();
    static void Save();
    static void Forget();

    static inline std::array<int, Slots> Tries{};
    static inline std::array<int, Slots> Fails{};
    static inline bool _loaded = false;
    static inline int _slot = -1;
    static inline engine::Ref<const WallRing> _target;
};

}  // namespace plimo
