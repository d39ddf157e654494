#include "services/PlimoLanguage.h"

namespace plimo {

std::string PlimoLanguage::T(std::string_view key) {
    return std::string(key);
}

std::string PlimoLanguage::ArtKey(std::string_view asset) {
    return std::string(asset);
}

void PlimoLanguage::LabelArt(std::string_view /*asset*/, engine::RectTransform& /*rect*/,
                             float /*w*/, float /*h*/,
                             const std::shared_ptr<engine::Font>& /*font*/) {}

void PlimoLanguage::FitFont(engine::UiText& /*text*/) {}

}  // namespace plimo
