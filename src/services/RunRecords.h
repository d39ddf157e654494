#pragma once

namespace plimo {

// The ten best runs. Not kept yet: every run is reported as not placed.
class RunRecords {
  public:
    // The 1-based place of the run in the top ten, 0 when it did not enter.
    static int Add(int height);
};

}  // namespace plimo
