#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// Composite formatting with numbered items: "{0}", "{1,5}", "{0:N0}", "{0:00}", "{0:0.##}",
// "{3:0}", "{{" and "}}". A template that does not fit its arguments (bad syntax, an index
// with no argument) comes back unformatted.
class Format {
  public:
    using Arg = std::variant<long long, double, std::string>;

    static std::string Composite(std::string_view pattern, std::span<const Arg> args);

    template <class... A>
    static std::string Apply(std::string_view pattern, A&&... args) {
        std::vector<Arg> list;
        list.reserve(sizeof...(A));
        (list.push_back(ToArg(std::forward<A>(args))), ...);
        return Composite(pattern, list);
    }

    // One value with a numeric format string ("N0", "F2", "D3", "0.##", "00", "#,0").
    // Empty when the format string is not understood.
    static std::optional<std::string> Number(double value, bool integral,
                                             std::string_view formatString);

    template <class T>
    static Arg ToArg(T&& v) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>) {
            return std::string(v ? "True" : "False");
        } else if constexpr (std::is_integral_v<D>) {
            return static_cast<long long>(v);
        } else if constexpr (std::is_floating_point_v<D>) {
            return static_cast<double>(v);
        } else {
            return std::string(std::forward<T>(v));
        }
    }
};

}  // namespace engine
