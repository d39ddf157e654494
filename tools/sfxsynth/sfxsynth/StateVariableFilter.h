#pragma once

#include "sfxsynth/Instrument.h"

namespace sfxsynth {

// Trapezoidal state-variable filter: stays smooth while its cutoff glides every sample.
class StateVariableFilter {
  public:
    StateVariableFilter(FilterMode mode, double q) : mode_(mode), damping_(1.0 / q) {}

    double Process(double input, double cutoffHz);

  private:
    FilterMode mode_;
    double damping_;
    double state1_ = 0.0;
    double state2_ = 0.0;
};

}  // namespace sfxsynth
