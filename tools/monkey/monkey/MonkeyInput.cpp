/*
 * Turns a seed into a repeatable list of input events. Play walks the frames, lets the planner
 * start random gestures while it is free, then reads the plan back in frame order; Replay formats
 * those lines as text. All draws come from one generator, so the number and order of the random
 * calls are part of the result: adding, removing or swapping one changes what a given seed plays
 * from there on.
 */
#include "monkey/MonkeyInput.h"

#include <algorithm>
#include <map>

#include "engine/SeededRandom.h"

namespace plimo::monkey {
namespace {

using engine::InputEvent;
using engine::Vec2;

// How often a new gesture starts, per frame, when the hands are free.
constexpr double kGestureChance = 0.08;
// Caps how many frames a drag holds back the next gesture; the drag's own events are not cut
// short.
constexpr int kLongestGesture = 45;

// Gestures are planned ahead as events at frames; overlapping ones simply interleave.
class Planner {
  public:
    // Keeps a reference to the generator, which must outlive the planner.
    Planner(engine::SeededRandom& random, int width, int height)
        : random_(random), width_(width), height_(height) {}

    // Events on one frame keep the order in which they were added; the gestures below count on
    // that.
    void At(long long frame, InputEvent event) { plan_[frame].push_back(std::move(event)); }

    Vec2 Point() {
        // Now and then the very edges, where buttons and the safe area meet.
        if (random_.Next(10) == 0) {
            // Only x goes to an edge: on a width of 720 it is 0 or 719, while y stays random.
            return {static_cast<float>(random_.Next(2) * (width_ - 1)),
                    static_cast<float>(random_.Next(height_))};
        }
        // A braced list is evaluated left to right, so x is drawn before y with any compiler.
        // Plain function arguments would not promise that, and a seed could then give different
        // points.
        return {static_cast<float>(random_.Next(width_)),
                static_cast<float>(random_.Next(height_))};
    }

    void Start(long long frame) {
        // The case labels are the weights: of nine outcomes three are taps, two are drags, and
        // key, stick, button and wheel have one each.
        switch (random_.Next(9)) {
            case 0:
            case 1:
                Tap(frame, false);
                break;
            case 2:
                Tap(frame, true);
                break;
            case 3:
            case 4:
                Drag(frame, random_.Next(2) == 0);
                break;
            case 5:
                Key(frame);
                break;
            case 6:
                Stick(frame);
                break;
            case 7:
                Button(frame);
                break;
            default:
                // A wheel turn has nothing to release, so busyUntil stays as it is and the next
                // frame is free again.
                At(frame, engine::MouseWheelEvent{static_cast<float>(random_.Next(-3, 4))});
                break;
        }
    }

    std::map<long long, std::vector<InputEvent>>& Plan() { return plan_; }
    long long busyUntil = 0;

  private:
    void Tap(long long frame, bool touch) {
        const Vec2 p = Point();
        const long long up = frame + random_.Next(1, 6);
        if (touch) {
            const int id = random_.Next(1, 4);
            At(frame, engine::TouchEvent{id, engine::TouchAction::Down, p});
            At(up, engine::TouchEvent{id, engine::TouchAction::Up, p});
        } else {
            // The button event carries no position, so the move has to come first to put the press
            // at p.
            At(frame, engine::MouseMoveEvent{p});
            At(frame, engine::MouseButtonEvent{true});
            At(up, engine::MouseButtonEvent{false});
        }
        busyUntil = up;
    }

    // A slingshot pull or a swipe: press, a few moves, let go (touch drags are sometimes
    // cancelled by the system instead).
    void Drag(long long frame, bool touch) {
        Vec2 p = Point();
        const int steps = random_.Next(2, 12);
        const int id = random_.Next(1, 4);
        long long f = frame;
        if (touch) {
            At(f, engine::TouchEvent{id, engine::TouchAction::Down, p});
        } else {
            At(f, engine::MouseMoveEvent{p});
            At(f, engine::MouseButtonEvent{true});
        }
        for (int i = 0; i < steps; ++i) {
            f += random_.Next(1, 4);
            // Each move starts from the last point and may leave the screen by up to 40: on a
            // width of 720, 700 plus 100 is held at 760.
            p.x = std::clamp(p.x + static_cast<float>(random_.Next(-120, 121)), -40.f,
                             static_cast<float>(width_ + 40));
            p.y = std::clamp(p.y + static_cast<float>(random_.Next(-160, 161)), -40.f,
                             static_cast<float>(height_ + 40));
            if (touch)
                At(f, engine::TouchEvent{id, engine::TouchAction::Move, p});
            else
                At(f, engine::MouseMoveEvent{p});
        }
        f += random_.Next(1, 4);
        if (touch) {
            const bool cancel = random_.Next(8) == 0;
            At(f, engine::TouchEvent{
                      id, cancel ? engine::TouchAction::Cancel : engine::TouchAction::Up, p});
        } else {
            At(f, engine::MouseButtonEvent{false});
        }
        busyUntil = std::min(f, frame + kLongestGesture);
    }

    void Key(long long frame) {
        const auto key = static_cast<engine::Key>(random_.Next(engine::kKeyCount));
        // The release may fall on the frame of the press; At keeps it behind the press because it
        // is added second.
        const long long up = frame + random_.Next(0, 20);
        At(frame, engine::KeyEvent{key, true});
        At(up, engine::KeyEvent{key, false});
        // Frees the planner at once, so taps and drags can start while the key is still held.
        // Stick and Button do the same.
        busyUntil = frame;
    }

    void Stick(long long frame) {
        const auto stick = static_cast<engine::GamepadStick>(random_.Next(2));
        // Maps 0..1 to -1..1, so 0.25 becomes -0.5; the later event lets the stick return to its
        // centre.
        const Vec2 value{random_.NextFloatInclusive() * 2 - 1,
                         random_.NextFloatInclusive() * 2 - 1};
        At(frame, engine::GamepadStickEvent{stick, value});
        At(frame + random_.Next(1, 30), engine::GamepadStickEvent{stick, {}});
        busyUntil = frame;
    }

    void Button(long long frame) {
        const auto button =
            static_cast<engine::GamepadButton>(random_.Next(engine::kGamepadButtonCount));
        At(frame, engine::GamepadButtonEvent{button, true});
        At(frame + random_.Next(0, 10), engine::GamepadButtonEvent{button, false});
        busyUntil = frame;
    }

    engine::SeededRandom& random_;
    int width_;
    int height_;
    std::map<long long, std::vector<InputEvent>> plan_;
};

}  // namespace

// Sizes below 1 become 1, so Point never draws from an empty range.
MonkeyInput::MonkeyInput(uint64_t seed, int width, int height)
    : seed_(seed), width_(std::max(1, width)), height_(std::max(1, height)) {}

std::vector<engine::InputReplayFormat::Line> MonkeyInput::Play(long long frames) {
    // A new generator for each call, so Play and Replay on the same object agree however often
    // they are called.
    engine::SeededRandom random(seed_);
    Planner planner(random, width_, height_);
    for (long long frame = 1; frame <= frames; ++frame) {
        // While a gesture is busy the && stops early and no chance is drawn. Frames count from 1
        // and busyUntil starts at 0, so the very first frame can start a gesture.
        if (frame > planner.busyUntil && random.NextDouble() < kGestureChance) planner.Start(frame);
    }
    std::vector<engine::InputReplayFormat::Line> lines;
    for (auto& [frame, events] : planner.Plan()) {
        // The map is ordered by frame, so the rest lies past the end too. A release planned there
        // is dropped, and its press stays down when the replay ends.
        if (frame > frames) break;
        lines.push_back({frame, std::move(events)});
    }
    return lines;
}

std::string MonkeyInput::Replay(long long frames) {
    std::string text = "# monkey seed " + std::to_string(seed_) + ", " + std::to_string(frames) +
                       " frames on " + std::to_string(width_) + "x" + std::to_string(height_) +
                       "\n";
    for (const auto& line : Play(frames))
        text += engine::InputReplayFormat::Format(line.frame, line.events) + "\n";
    return text;
}

}  // namespace plimo::monkey
