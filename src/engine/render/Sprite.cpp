/*
 * Builds sprites, either from a texture already at hand or from an image file with its optional
 * sidecar. Loading takes the texture from the resource cache or loads and stores it there, reads
 * the sidecar's settings, and passes both to the factory with a rectangle over the whole image.
 * The factory clamps that rectangle and works out the texture coordinates once.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

// The optional sidecar beside a sprite's image. A broken one is reported and its readable
// fields still count; the sprite itself always loads.
struct SpriteMeta {
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    Sprite::Border border;
};

// For "ui/hero.png" this reads "ui/hero.sprite.json". A missing sidecar gives the defaults without
// a warning.
SpriteMeta ReadSidecar(const std::filesystem::path& image, std::string_view path) {
    SpriteMeta meta;
    std::filesystem::path sidecar = image.parent_path() / (image.stem().string() + ".sprite.json");
    std::ifstream in(sidecar);
    if (!in) return meta;
    // Parsing with exceptions off yields a discarded value on bad syntax, which the object test
    // below also catches.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("sprite '" + std::string(path) +
                     "': sidecar is not a JSON object; defaults used");
        return meta;
    }
    bool broken = false;
    // No real sidecar holds a number beyond a million, and a larger one need not fit a float.
    constexpr double MaxNumber = 1e6;
    // Fewer pixels per unit would make even a small picture larger than the world.
    constexpr float MinPixelsPerUnit = 1e-3f;
    // A bad value leaves `out` untouched, so the default already in the field stays.
    auto number = [&](const nlohmann::json& j, float& out) {
        if (j.is_number() && std::abs(j.get<double>()) <= MaxNumber) {
            out = static_cast<float>(j.get<double>());
        } else {
            broken = true;
        }
    };
    // Read into a copy first, so that a number such as 0 is rejected without replacing the default
    // that sizes are divided by.
    if (auto it = json.find("ppu"); it != json.end()) {
        float ppu = meta.pixelsPerUnit;
        number(*it, ppu);
        if (ppu >= MinPixelsPerUnit) {
            meta.pixelsPerUnit = ppu;
        } else {
            broken = true;
        }
    }
    // An array field: one number for each of `fields`, in order.
    auto numbers = [&](const char* key, std::initializer_list<float*> fields) {
        auto it = json.find(key);
        if (it == json.end()) return;
        // A wrong count drops the whole field, but one bad element costs only itself: a pivot of
        // [0.2, "x"] becomes (0.2, 0.5).
        if (!it->is_array() || it->size() != fields.size()) {
            broken = true;
            return;
        }
        size_t i = 0;
        for (float* field : fields)
            number((*it)[i++], *field);
    };
    numbers("pivot", {&meta.pivot.x, &meta.pivot.y});
    numbers("border",
            {&meta.border.left, &meta.border.bottom, &meta.border.right, &meta.border.top});
    if (broken) {
        Log::Warning("sprite '" + std::string(path) +
                     "': sidecar has malformed fields; defaults used for them");
    }
    return meta;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       Vec2 pivot, float pixelsPerUnit, Border border) {
    if (!texture) return nullptr;
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // With a texture 64 pixels wide, a rectangle from x 50 to 80 is cut to 50..64, giving u
    // 0.78125 and width 0.21875. The lower edge serves as the lower limit for the upper one, so a
    // rectangle wholly outside becomes empty, never negative.
    float x0 = std::clamp(rect.xMin(), 0.f, w), y0 = std::clamp(rect.yMin(), 0.f, h);
    float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
    sprite->rect_ = Rect::MinMax({x0, y0}, {x1, y1});
    const Rect& r = sprite->rect_;
    sprite->uvRect_ = {r.x / w, r.y / h, r.width / w, r.height / h};
    sprite->pivot_ = pivot;
    // Zero, negative and NaN values all fail this comparison and take the default.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    sprite->border_ = border;
    // The name has to be read before the move on the next line empties `texture`.
    sprite->name_ = texture->Name();
    sprite->texture_ = std::move(texture);
    return sprite;
}

// A 200 by 100 pixel sprite at 100 pixels per unit with pivot (0.5, 0) covers x -1..1 and y 0..1.
Rect Sprite::Bounds() const {
    Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::shared_ptr<Sprite> ResourceLoader<Sprite>::Load(const std::filesystem::path& file,
                                                     std::string_view path) {
    std::string key(path);
    // Share the texture with Resources::Load<Texture>(path) without a second missing-report.
    auto texture = std::static_pointer_cast<Texture>(Resources::Cached(typeid(Texture), key));
    if (!texture) {
        texture = ResourceLoader<Texture>::Load(file, path);
        if (!texture) return nullptr;
        Resources::Store(typeid(Texture), key, texture);
    }
    SpriteMeta meta = ReadSidecar(file, path);
    auto sprite = Sprite::Create(
        texture,
        {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
        meta.pivot, meta.pixelsPerUnit, meta.border);
    // Replaces the name copied from the texture with the last path component: "ui/hero" becomes
    // "hero".
    sprite->SetName(std::filesystem::path(key).filename().string());
    return sprite;
}

}  // namespace engine
