#include "run/FlightPath.h"

namespace plimo {

using engine::Vec2;

void FlightPath::Reset(Vec2 p) {
    if (_arcPoints.capacity() == 0) _arcPoints.reserve(InitialCapacity);
    _arcPoints.assign(2, p);
}

void FlightPath::Extend(Vec2 p, bool corner) {
    if (_arcPoints.size() < 2) Reset(p);
    _arcPoints.back() = p;
    // Between corners the last point just slides along with the tip until it is far enough
    // from the one before to become a sample of its own.
    if (!corner && Vec2::Distance(_arcPoints[_arcPoints.size() - 2], p) < SampleSpacing) return;
    _arcPoints.push_back(p);
}

Vec2 FlightPath::Retract(float budget) {
    for (int walked = 0; budget > MinBudget && _arcPoints.size() > 2 && walked < MaxRetractSegments;
         ++walked) {
        const Vec2 end = _arcPoints.back();
        const Vec2 before = _arcPoints[_arcPoints.size() - 2];
        const float length = Vec2::Distance(end, before);
        if (length < MinSegment) {
            _arcPoints.pop_back();
            continue;
        }
        if (budget >= length) {
            _arcPoints.pop_back();
            budget -= length;
            continue;
        }
        _arcPoints.back() = Vec2::MoveTowards(end, before, budget);
        return _arcPoints.back();
    }
    if (budget > MinBudget && _arcPoints.size() == 2) {
        _arcPoints[1] = Vec2::MoveTowards(_arcPoints[1], _arcPoints[0], budget);
        return _arcPoints[1];
    }
    return _arcPoints.back();
}

}  // namespace plimo
