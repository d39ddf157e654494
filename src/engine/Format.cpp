/*
 * Turns values into display text by a pattern. Composite walks the pattern once, copying literal
 * text and swapping each brace item for an argument. A numeric argument with a format string goes
 * to Number, which picks Standard for a leading letter and Custom for anything else; other
 * arguments go to Plain. Both number paths take unsigned digit strings from Digits, shape them as
 * text and let Signed put the sign back last. A refusal travels up as an empty optional until
 * Composite answers it with the untouched pattern.
 */
#include "engine/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// As in .NET's composite formatting, an item's index and width stay below a million: a text
// from a broken data file must not overflow or ask for a gigantic string.
constexpr int kItemLimit = 1000000;
constexpr int kMaxPrecision = 30;

// A run of decimal digits worth less than `limit`; empty for no digits, any other character or
// a larger value.
std::optional<int> Count(std::string_view digits, int limit) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // The value is below the limit before each step, so with a limit of a million the product
        // stays under ten million and cannot overflow an int.
        value = value * 10 + (c - '0');
        if (value >= limit) return std::nullopt;
    }
    return value;
}

// Digits of |value| rounded half away from zero to `decimals` places: integer and fraction parts.
void Digits(double value, int decimals, std::string& whole, std::string& fraction) {
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    std::string all = buf;
    // Pads so that at least one digit is left for the integer part: 0.05 to 2 places rounds to
    // "5", becomes "005" and splits into "0" and "05".
    if (static_cast<int>(all.size()) <= decimals) all.insert(0, decimals + 1 - all.size(), '0');
    whole = all.substr(0, all.size() - decimals);
    fraction = all.substr(all.size() - decimals);
}

std::string Group(const std::string& whole) {
    std::string out;
    int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        out += whole[i];
        // Digits still to come after this one; a comma goes in when they form whole groups of
        // three. "1234567" gets one after the 1 (6 left) and one after the 4 (3 left), giving
        // "1,234,567".
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

bool IsZero(const std::string& whole, const std::string& fraction) {
    for (char c : whole + fraction) {
        if (c != '0') return false;
    }
    return true;
}

// "-" only when something non-zero is shown, as "-0" reads wrong.
std::string Signed(double value, const std::string& whole, const std::string& fraction) {
    std::string out;
    // The sign comes from the original value but the test looks at the rounded digits, so -0.004
    // to 2 places shows as "0.00".
    if (value < 0 && !IsZero(whole, fraction)) out.push_back('-');
    out.append(whole);
    if (!fraction.empty()) {
        out.push_back('.');
        out.append(fraction);
    }
    return out;
}

// Handles the letter formats. A negative precision means none was given: N and F then use 2 places
// and D adds no padding.
std::optional<std::string> Standard(double value, bool integral, char kind, int precision) {
    std::string whole, fraction;
    switch (kind) {
        case 'N':
        case 'n':
        case 'F':
        case 'f': {
            int decimals = precision < 0 ? 2 : precision;
            Digits(value, decimals, whole, fraction);
            if (kind == 'N' || kind == 'n') whole = Group(whole);
            break;
        }
        case 'D':
        case 'd': {
            if (!integral) return std::nullopt;
            Digits(value, 0, whole, fraction);
            // D's precision is a minimum digit count that leaves the sign out, so -7 with D3
            // becomes "-007".
            if (precision > static_cast<int>(whole.size()))
                whole.insert(0, precision - whole.size(), '0');
            break;
        }
        default:
            return std::nullopt;
    }
    return Signed(value, whole, fraction);
}

// Custom pattern of '0', '#', '.' and ',' (grouping): "00", "0.##", "#,0".
std::optional<std::string> Custom(double value, std::string_view formatString) {
    int minWhole = 0, minFraction = 0, maxFraction = 0;
    bool grouping = false, afterPoint = false;
    for (char c : formatString) {
        if (c == '.') {
            if (afterPoint) return std::nullopt;
            afterPoint = true;
        } else if (c == '0') {
            if (afterPoint) {
                ++minFraction;
                ++maxFraction;
            } else {
                ++minWhole;
            }
        } else if (c == '#') {
            if (afterPoint) ++maxFraction;
        } else if (c == ',') {
            if (!afterPoint) grouping = true;
        } else {
            return std::nullopt;
        }
    }
    std::string whole, fraction;
    Digits(value, maxFraction, whole, fraction);
    // Drops only the zeros that came from '#' places. With "0.##", 1.5 yields the fraction "50"
    // and shows as "1.5"; with "0.00" both places are required and it stays "1.50".
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    // Leading zeros come from the pattern, not from the digits.
    size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "" : whole.substr(firstNonZero);
    if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, minWhole - whole.size(), '0');
    // Grouping follows the zero padding so that padded zeros are grouped too: 12 with "0,000" is
    // padded to "0012" and then becomes "0,012".
    if (grouping) whole = Group(whole);
    // A pattern without a '0' before the point leaves nothing here for values below one; "#" still
    // shows 0 as "0".
    if (whole.empty()) whole.push_back('0');
    return Signed(value, whole, fraction);
}

std::string Plain(const Format::Arg& arg) {
    if (auto* i = std::get_if<long long>(&arg)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    double d = std::get<double>(arg);
    // Handled before the search below, as NaN never compares equal, not even to itself.
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Shortest text that reads back to the same value.
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

}  // namespace

std::optional<std::string> Format::Number(double value, bool integral,
                                          std::string_view formatString) {
    if (formatString.empty()) return std::nullopt;
    char kind = formatString[0];
    if ((kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z')) {
        int precision = -1;
        if (formatString.size() > 1) {
            // Count's limit is exclusive, hence the plus one: "N30" is accepted and "N31" refused.
            std::optional<int> digits = Count(formatString.substr(1), kMaxPrecision + 1);
            if (!digits) return std::nullopt;
            precision = *digits;
        }
        return Standard(value, integral, kind, precision);
    }
    return Custom(value, formatString);
}

// All or nothing: on any bad item the text built so far is dropped and the whole pattern is
// returned, so callers never see a half-filled template.
std::string Format::Composite(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    const size_t n = pattern.size();
    while (i < n) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::string(pattern);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first closing brace ends the item, so a format string cannot contain one.
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return std::string(pattern);
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view formatString;
        // The colon must be split off before the comma is looked for. In "{0:#,0}" the comma
        // belongs to the format string and would otherwise be read as the start of a width.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            formatString = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            item = item.substr(0, comma);
            // Count accepts digits only, so the minus is taken off first. A negative width pads on
            // the right: "ab" gives "   ab" for "{0,5}" and "ab   " for "{0,-5}".
            bool negative = !a.empty() && a[0] == '-';
            if (negative) a.remove_prefix(1);
            std::optional<int> width = Count(a, kItemLimit);
            if (!width) return std::string(pattern);
            alignment = negative ? -*width : *width;
        }
        std::optional<int> index = Count(item, kItemLimit);
        if (!index || static_cast<size_t>(*index) >= args.size()) return std::string(pattern);
        const Arg& arg = args[static_cast<size_t>(*index)];
        std::string text;
        // Strings ignore a format string and are inserted as they are.
        if (!formatString.empty() && !std::holds_alternative<std::string>(arg)) {
            bool integral = std::holds_alternative<long long>(arg);
            double value =
                integral ? static_cast<double>(std::get<long long>(arg)) : std::get<double>(arg);
            auto formatted = Number(value, integral, formatString);
            if (!formatted) return std::string(pattern);
            text = *formatted;
        } else {
            text = Plain(arg);
        }
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            if (alignment > 0) {
                text.insert(0, width - text.size(), ' ');
            } else {
                text.append(width - text.size(), ' ');
            }
        }
        // Inserted text is not scanned again, so braces inside an argument come out literally.
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace engine
