/*
 * Builds store keys from one process-wide prefix; changing it affects only keys built afterwards,
 * so it belongs before the first use of progress data.
 */
#include "services/SaveSpace.h"

#include <utility>

namespace plimo {
namespace {

// A function-local static is constructed on first use, so the prefix is ready even for other
// static initialisers.
std::string& PrefixStorage() {
    static std::string prefix = SaveSpace::PlimoLeap;
    return prefix;
}

}  // namespace

const std::string& SaveSpace::Prefix() {
    return PrefixStorage();
}

void SaveSpace::SetPrefix(std::string prefix) {
    PrefixStorage() = std::move(prefix);
}

std::string SaveSpace::Key(std::string_view name) {
    std::string key = Prefix();
    key += '.';
    key += name;
    return key;
}

}  // namespace plimo
