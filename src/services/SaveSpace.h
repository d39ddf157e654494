#pragma once

#include <string>
#include <string_view>

namespace plimo {

// Progress keys live under a save prefix so that a build can keep its progress apart from
// another's; settings keys are whole literals and ignore it.
class SaveSpace {
  public:
    static constexpr const char* PlimoLeap = "PlimoLeap";

    static const std::string& Prefix();
    static void SetPrefix(std::string prefix);
    // Prefix + "." + name.
    static std::string Key(std::string_view name);
};

}  // namespace plimo
