#pragma once

#include <vector>

#include "engine/Vec2.h"

namespace plimo {

// The record of one flight, for pulling the creature back along it after a miss: the launch
// point first, then the corners (bounces) and samples at least SampleSpacing apart; the last
// point always follows the tip.
class FlightPath {
  public:
    static constexpr int InitialCapacity = 96;
    static constexpr float SampleSpacing = 0.16f;
    static constexpr int MaxRetractSegments = 120;
    static constexpr float MinBudget = 0.0001f;
    static constexpr float MinSegment = 0.0001f;

    void Reset(engine::Vec2 p);
    void Extend(engine::Vec2 p, bool corner);

    int Count() const { return static_cast<int>(_arcPoints.size()); }
    engine::Vec2 Point(int index) const { return _arcPoints[static_cast<size_t>(index)]; }
    engine::Vec2 Last() const { return _arcPoints.back(); }

    // Walks back from the end of the record by `budget` units, dropping what it passes, and
    // returns where the tip now is. Needs at least two points.
    engine::Vec2 Retract(float budget);

  private:
    std::vector<engine::Vec2> _arcPoints;
};

}  // namespace plimo
