#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/input/Key.h"

namespace plimo {
class WallRing;
}

namespace plimo::test {

// Plays the run scene as a player would, through the input devices: it starts the climb, takes
// a card of every offer, and each time the creature sits it asks the shot simulator for an
// open shot to the course's next cup and pulls the mouse back for it, holds the aim and lets
// go. Call Step() once before every frame.
class AutoPlayer {
  public:
    // How it picks cards: the first that leaves the rope as long as it is, as a sensible player
    // does; or none that helps the rope and the hardship card that weakens it most.
    enum class Cards { SpareTheRope, Hardest };

    struct Report {
        int shots = 0;
        int catches = 0;
        int misses = 0;
        // Shots at a cup the course does not keep proven: where it rests, from where the seat
        // rests, the simulator lands too few shots with the fields of its gap and the gap above.
        int unreachable = 0;
        int cards = 0;
        int height = 0;
        int floor = 1;
        bool dead = false;
        std::string death;
        // The cup the creature last sat in and the obstacle of the gap it was in.
        std::string where;
        // The cards taken, by id, in order.
        std::vector<std::string> taken;
        // Hits taken, by what dealt them.
        std::map<std::string, int> hurts;
        // Cups reached through a gap with an obstacle, by the obstacle's kind.
        std::map<std::string, int> passed;
        // Misses, by the obstacle of the gap they were shot across.
        std::map<std::string, int> missed;
    };

    // Frames the aim is held before the release: the drag's smoothing and the seat cup's turn
    // toward the aim settle well within it.
    static constexpr int HoldFrames = 24;

    explicit AutoPlayer(Cards cards = Cards::SpareTheRope) : cards_(cards) {}

    void Step();
    const Report& Result() const { return report_; }

  private:
    struct Plan {
        float angle = 0;
        float power = 0;
        bool reachable = false;
        int aim = -1;  // the shot's place in the simulator's grid
        int pull = -1;
    };

    void Press(engine::Key key);
    bool Settled() const;
    std::optional<Plan> Choose(const WallRing& seat, const WallRing& target) const;
    void Aim(const Plan& plan);
    void Release();
    bool Failed(int aim, int pull) const;

    engine::Key CardKey() const;

    Cards cards_;
    Report report_;
    std::optional<engine::Key> keyDown_;
    int keyWait_ = 0;
    int held_ = -1;  // frames the aim has been held, -1 when not aiming
    engine::Vec2 pressAt_;
    engine::Vec2 pullTo_;
    Plan aimed_;
    std::vector<std::pair<int, int>> failed_;
    int missesSeen_ = 0;
    engine::Ref<WallRing> lastSeat_;
    float lastHealth_ = -1;
};

}  // namespace plimo::test
