#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
    double now = 0;  // scaled
    double unscaledNow = 0;
    double physicsNow = 0;  // scaled, advanced in fixed steps
    double accumulator = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    long long frame = 0;
    bool inPhysics = false;
};

Clock& C() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::Delta() {
    return C().inPhysics ? kFixedStep : C().delta;
}
float Time::UnscaledDelta() {
    return C().inPhysics ? kFixedStep : C().unscaledDelta;
}
double Time::NowPrecise() {
    return C().inPhysics ? C().physicsNow : C().now;
}
double Time::UnscaledNowPrecise() {
    return C().unscaledNow;
}
float Time::Scale() {
    return C().scale;
}
void Time::SetScale(float scale) {
    C().scale = std::max(0.f, scale);
}
long long Time::FrameCount() {
    return C().frame;
}
bool Time::InPhysicsStep() {
    return C().inPhysics;
}

void Time::Reset() {
    C() = Clock{};
}

int Time::BeginFrame(double unscaledDelta) {
    Clock& c = C();
    ++c.frame;
    c.unscaledDelta = static_cast<float>(unscaledDelta);
    c.unscaledNow += unscaledDelta;
    // A long hitch is cut to a third of a second of game time so physics never spirals.
    double capped = std::min(unscaledDelta, static_cast<double>(kMaxFrameTime));
    c.delta = static_cast<float>(capped * c.scale);
    c.now += c.delta;
    c.accumulator += c.delta;
    int steps = 0;
    // A small tolerance keeps 50 steps per second of 1/60 s frames from drifting on rounding.
    while (c.accumulator + 1e-9 >= kFixedStep) {
        c.accumulator -= kFixedStep;
        ++steps;
    }
    return steps;
}

void Time::BeginPhysicsStep() {
    C().inPhysics = true;
    C().physicsNow += kFixedStep;
}

void Time::EndPhysicsStep() {
    C().inPhysics = false;
}

}  // namespace engine
