#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/AugmentRow.h"

namespace plimo {

// The run's card dealer. It holds the deck but deals nothing yet, so every offer comes up
// empty and closes at once.
class AugmentRotation {
  public:
    AugmentRotation(std::vector<AugmentRow> rows, int seed);

    int Remaining(std::string_view kind) const;
    int Total(std::string_view kind) const;
    int Cycle(std::string_view kind) const;
    bool HasSelected(std::string_view id) const;
    bool Select(const AugmentRow* row);
    void Release(std::string_view kind);
    std::vector<const AugmentRow*> Draw(std::string_view kind, int count,
                                        const std::vector<const AugmentRow*>* exclude);

  private:
    std::vector<AugmentRow> _rows;
    int seed_;
};

}  // namespace plimo
