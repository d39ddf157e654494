#include "run/AugmentRotation.h"

#include <utility>

namespace plimo {

AugmentRotation::AugmentRotation(std::vector<AugmentRow> rows, int seed)
    : _rows(std::move(rows)), seed_(seed) {}

int AugmentRotation::Remaining(std::string_view) const {
    return 0;
}

int AugmentRotation::Total(std::string_view) const {
    return 0;
}

int AugmentRotation::Cycle(std::string_view) const {
    return 0;
}

bool AugmentRotation::HasSelected(std::string_view) const {
    return false;
}

bool AugmentRotation::Select(const AugmentRow*) {
    return false;
}

void AugmentRotation::Release(std::string_view) {}

std::vector<const AugmentRow*> AugmentRotation::Draw(std::string_view, int,
                                                     const std::vector<const AugmentRow*>*) {
    return {};
}

}  // namespace plimo
