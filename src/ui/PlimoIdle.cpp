/*
 * Plays looping idle animations by swapping the sprite of an image or sprite renderer each frame.
 * A creature id maps to a frame folder, whose text file and numbered pictures are loaded into a
 * pack and cached with the engine's resources. Loading also records which pack each frame belongs
 * to, so the late update needs no animation state: it looks up the sprite now showing and replaces
 * it with that pack's current frame. A sprite is therefore animated only once its pack has been
 * loaded.
 */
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
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // object, so bad text yields the defaults.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return info;
    auto frames = doc.find("frames");
    if (frames != doc.end() && frames->is_number()) {
        double n = frames->get<double>();
        // Clamped while still a double, because casting an out-of-range double to int is
        // undefined: 1e12 becomes 1000000, and 7.9 becomes 7.
        info.frames = std::isfinite(n) ? static_cast<int>(std::clamp(n, -1e6, 1e6)) : info.frames;
    }
    info.frameSeconds = JsonFields::Float(doc, "frameSeconds", info.frameSeconds);
    info.restWidth = JsonFields::Float(doc, "restWidth", info.restWidth);
    return info;
}

// Wraps before the cast so a long running time cannot overflow int. With 0.25 s steps and 3
// frames, time 1.0 is step 4 and gives index 1. The pack must not be empty.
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
    // Kept with the engine's resources (so a new engine loads its frames again); a pack
    // without frames remembers a failure.
    const std::string key = Folder + folder;
    auto cached =
        std::static_pointer_cast<const Pack>(engine::Resources::Cached(typeid(Pack), key));
    if (!cached) {
        PackPtr pack = Load(folder);
        cached = pack ? pack : std::make_shared<const Pack>();
        engine::Resources::Store(typeid(Pack), key, std::const_pointer_cast<Pack>(cached));
    }
    // The empty pack that marks a failure stays inside the cache; callers get null, so a pack they
    // receive has at least one frame.
    return cached->frames.empty() ? nullptr : cached;
}

namespace {

std::string FramePath(const std::string& folder, int n) {
    return engine::Format::Apply("{0}{1}/idle_{2:00}", PlimoIdle::Folder, folder, n);
}

}  // namespace

void PlimoIdle::PrefetchAll() {
    for (const FolderRow& row : kFolders) {
        const std::string folder(row.folder);
        // A remembered failure counts as cached too, so its pictures are not requested again.
        if (engine::Resources::Cached(typeid(Pack), Folder + folder)) continue;
        std::optional<std::string> text = engine::Resources::LoadText(Folder + folder + "/idle");
        if (!text) continue;
        for (int n = 1; n <= std::max(1, Info::Parse(*text).frames); ++n)
            engine::Resources::PrefetchPicture(FramePath(folder, n));
    }
}

PlimoIdle::PackPtr PlimoIdle::Load(const std::string& folder) {
    std::optional<std::string> text = engine::Resources::LoadText(Folder + folder + "/idle");
    if (!text) return nullptr;
    Info info = Info::Parse(*text);
    auto pack = std::make_shared<Pack>();
    int count = std::max(1, info.frames);
    for (int n = 1; n <= count; ++n) {
        auto sprite = engine::Resources::Load<engine::Sprite>(FramePath(folder, n));
        // One missing frame fails the whole pack, before any frame has been registered in owners_.
        if (!sprite) return nullptr;
        pack->frames.push_back(std::move(sprite));
    }
    // Non-finite values are replaced first, since clamping does not reliably remove a NaN. The
    // lower bound then keeps the division in IndexAt sensible.
    pack->frameSeconds = std::isfinite(info.frameSeconds)
                             ? std::max(MinFrameSeconds, info.frameSeconds)
                             : Pack{}.frameSeconds;
    pack->restWidth = std::isfinite(info.restWidth)
                          ? engine::Mathf::Clamp(info.restWidth, MinRestWidth, 1.f)
                          : Pack{}.restWidth;
    // The map holds weak references, so entries of released packs are swept out here before the
    // new frames go in.
    std::erase_if(owners_, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& frame : pack->frames)
        owners_[frame.get()] = pack;
    return pack;
}

PlimoIdle::PackPtr PlimoIdle::Of(const engine::Sprite* sprite) {
    if (!sprite) return nullptr;
    auto it = owners_.find(sprite);
    PackPtr pack = it == owners_.end() ? nullptr : it->second.lock();
    // A sprite of a later engine may sit where one of a pack gone sat.
    if (!pack || std::none_of(pack->frames.begin(), pack->frames.end(),
                              [&](const auto& frame) { return frame.get() == sprite; }))
        return nullptr;
    return pack;
}

void PlimoIdle::LetGoOfUnshown() {
    for (const FolderRow& row : kFolders) {
        const std::string folder(row.folder);
        const std::string key = Folder + folder;
        auto pack =
            std::static_pointer_cast<const Pack>(engine::Resources::Cached(typeid(Pack), key));
        // Held by the cache and here only, and each frame by its pack and the cache only.
        if (!pack || pack.use_count() > 2) continue;
        // A frame on display may be held without its pack, so the pack's own count is not enough.
        // A remembered failure has no frames and passes, so it is dropped as well.
        if (std::any_of(pack->frames.begin(), pack->frames.end(),
                        [](const auto& frame) { return frame.use_count() > 2; }))
            continue;
        engine::Resources::Forget(key);
        // The local pack still holds the frame list, so its size can bound this loop after the
        // cache entry is gone.
        for (int n = 1; n <= static_cast<int>(pack->frames.size()); ++n)
            engine::Resources::Forget(FramePath(folder, n));
    }
}

// Calling this again on the same object returns the component already there, so it never adds a
// second one.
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
        // The pack is found from the current sprite each time, so assigning another creature's
        // frame switches the animation, and a sprite outside the packs is left alone.
        if (PackPtr pack = Of(image->GetSprite().get())) image->SetSprite(pack->Now());
    }
    if (engine::SpriteRenderer* renderer = sprite_.Get()) {
        if (PackPtr pack = Of(renderer->GetSprite().get())) renderer->SetSprite(pack->Now());
    }
}

}  // namespace plimo
