#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimo {

// Field reads for the layout export's records: a field that is missing or of the wrong type
// leaves the value as it was (its default).
class FigmaJson {
  public:
    static void Read(const nlohmann::json& object, std::string_view name, std::string& out);
    static void Read(const nlohmann::json& object, std::string_view name, float& out);
    static void Read(const nlohmann::json& object, std::string_view name, bool& out);
    // A colour array; one with fewer than three numbers (or any non-number) reads as absent.
    static void ReadColor(const nlohmann::json& object, std::string_view name,
                          std::vector<float>& out);
};

}  // namespace plimo
