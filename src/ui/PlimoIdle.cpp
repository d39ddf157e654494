#include "ui/PlimoIdle.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "services/JsonFields.h"

namespace plimo {
namespace {

// Creature id to frame folder; no cosmetic is the default blue creature.
struct FolderRow {
    std::string_view id;
    std::string_view folder;
};
constexpr FolderRow kFolders[] = {
    {"", "01_blue_goggles"},
    {"plimo_ribbon", "02_pink_ribbon"},
    {"plimo_headphone", "03_green_headphones"},
    {"plimo_cap", "04_yellow_cap"},
    {"plimo_star", "05_purple_star"},
};

}  // namespace

PlimoIdle::Info PlimoIdle::Info::Parse(std::string_view text) {
    Info info;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return info;
    auto frames = doc.find("frames");
    if (frames != doc.end() && frames->is_number()) {
        double n = frames->get<double>();
        info.frames = std::isfinite(n) ? static_cast<int>(std::clamp(n, -1e6, 1e6)) : info.frames;
    }
    info.frameSeconds = JsonFields::Float(doc, "frameSeconds", info.frameSeconds);
    info.restWidth = JsonFields::Float(doc, "restWidth", info.restWidth);
    return info;
}

int PlimoIdle::Pack::IndexAt(double time) const {
    double step = std::floor(std::max(0.0, time) / frameSeconds);
    return static_cast<int>(std::fmod(step, static_cast<double>(frames.size())));
}

const std::shared_ptr<engine::Sprite>& PlimoIdle::Pack::Now() const {
    return frames[static_cast<size_t>(IndexAt(engine::Time::UnscaledNowPrecise()))];
}

std::optional<std::string> PlimoIdle::FolderOf(std::string_view plimoId) {
    for (const FolderRow& row : kFolders) {
        if (row.id == plimoId) return std::string(row.folder);
    }
    return std::nullopt;
}

PlimoIdle::PackPtr PlimoIdle::For(std::string_view plimoId) {
    std::optional<std::string> folder = FolderOf(plimoId);
    return folder ? ForFolder(*folder) : nullptr;
}

PlimoIdle::PackPtr PlimoIdle::ForFolder(const std::string& folder) {
    // Packs hold their frames (the picture cache does not), so a cached pack (or a remembered
    // failure) is always still good.
    if (auto it = packs_.find(folder); it != packs_.end()) return it->second;
    PackPtr pack = Load(folder);
    packs_.emplace(folder, pack);
    return pack;
}

PlimoIdle::PackPtr PlimoIdle::Load(const std::string& folder) {
    std::optional<std::string> text = engine::Resources::LoadText(Folder + folder + "/idle");
    if (!text) return nullptr;
    Info info = Info::Parse(*text);
    auto pack = std::make_shared<Pack>();
    int count = std::max(1, info.frames);
    for (int n = 1; n <= count; ++n) {
        const std::string path =
            engine::Format::Apply("PlimoLeap/Climb/Idle/{0}/idle_{1:00}", folder, n);
        auto sprite = engine::Resources::Load<engine::Sprite>(path);
        // The pack alone keeps its frames, so they can go with it.
        engine::Resources::Forget(path);
        if (!sprite) return nullptr;
        pack->frames.push_back(std::move(sprite));
    }
    pack->frameSeconds = std::isfinite(info.frameSeconds)
                             ? std::max(MinFrameSeconds, info.frameSeconds)
                             : Pack{}.frameSeconds;
    pack->restWidth = std::isfinite(info.restWidth)
                          ? engine::Mathf::Clamp(info.restWidth, MinRestWidth, 1.f)
                          : Pack{}.restWidth;
    for (const auto& frame : pack->frames)
        owners_[frame.get()] = pack;
    return pack;
}

PlimoIdle::PackPtr PlimoIdle::Of(const engine::Sprite* sprite) {
    if (!sprite) return nullptr;
    auto it = owners_.find(sprite);
    return it == owners_.end() ? nullptr : it->second;
}

void PlimoIdle::LetGoOfUnshown() {
    std::erase_if(packs_, [](const auto& entry) {
        const PackPtr& pack = entry.second;
        // Held by the cache and each frame's owner entry only, and no frame on show.
        if (!pack || pack.use_count() > 1 + static_cast<long>(pack->frames.size())) return false;
        for (const auto& frame : pack->frames) {
            if (frame.use_count() > 1) return false;
        }
        for (const auto& frame : pack->frames)
            owners_.erase(frame.get());
        return true;
    });
}

PlimoIdle* PlimoIdle::Watch(engine::GameObject* target) {
    if (!target) return nullptr;
    if (auto* idle = target->GetComponent<PlimoIdle>()) return idle;
    return target->AddComponent<PlimoIdle>();
}

void PlimoIdle::OnCreate() {
    image_ = gameObject().GetComponent<engine::UiImage>();
    sprite_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

void PlimoIdle::OnLateUpdate() {
    if (engine::UiImage* image = image_.Get()) {
        if (PackPtr pack = Of(image->GetSprite().get())) image->SetSprite(pack->Now());
    }
    if (engine::SpriteRenderer* renderer = sprite_.Get()) {
        if (PackPtr pack = Of(renderer->GetSprite().get())) renderer->SetSprite(pack->Now());
    }
}

}  // namespace plimo
