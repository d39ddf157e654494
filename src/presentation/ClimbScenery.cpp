/*
 * Draws the scrolling map behind the climb and the hand that rises from below, with its glow and
 * the creature's surprised face. SetUp comes first: it finds the health and hand objects and makes
 * the sprites that the other methods look for. Place then fits the map tiles to the camera, and
 * UpdateHand moves the hand to the surface RisingHand reports. UpdateHand calls UpdateDanger,
 * which turns the gap between body and surface into a danger value, the hand's poke and the face.
 */
#include "presentation/ClimbScenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "course/FigmaGasVisual.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/PlimoClimbArt.h"
#include "run/CameraBackdropFit.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RisingHand.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec3;

constexpr float DangerStart = 0.6f;
constexpr float DangerFalloff = 0.25f;
constexpr Vec3 SurprisedOffset{0.55f, 0.95f, 0};
constexpr float GlowDrop = 1.2f;
constexpr float GlowWidth = 16.9f;
constexpr float GlowHeight = 3.4f;
constexpr float HandLift = 0.25f;

engine::SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                   int order) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// Without a current loop this counts as not playing, so danger stays 0 and the face hidden.
bool Playing() {
    GameLoop* loop = GameLoop::Current();
    return loop && loop->IsPlaying();
}

}  // namespace

// Scales by width to cover the camera's view plus a margin, with MinTileWidth as the lower bound,
// and keeps the proportions. A sprite 4 wide and 5 high that has to cover 12 gets scale 3 and
// height 15. A width of 0 or less gives an empty fit.
ClimbScenery::TileFit ClimbScenery::FitTiles(float halfHeight, float aspect, float spriteWidth,
                                             float spriteHeight) {
    if (!(spriteWidth > 0)) return {};
    const float scale = std::max(2 * halfHeight * aspect + TileMargin, MinTileWidth) / spriteWidth;
    return {scale, spriteHeight * scale};
}

// The map slips down past the camera by the parallax share of its climb and wraps after one tile.
// With tiles 10 high and cameraY * MapParallax at 23, f is 3 and the base lies 3 below the camera.
// The clamp keeps rounding from pushing f outside one tile.
float ClimbScenery::TileBase(float cameraY, float tileHeight) {
    if (!(tileHeight > 0)) return cameraY;
    const float f = std::clamp(Mathf::Repeat(cameraY * MapParallax, tileHeight), 0.f, tileHeight);
    return cameraY - f;
}

// Full danger up to a gap of 0.6, then a fall of 0.25 per unit: a gap of 2.6 gives 0.5, and from
// 4.6 on it is 0.
float ClimbScenery::DangerAt(float bodyY, float surfaceY) {
    return Mathf::Clamp01(1 - (bodyY - surfaceY - DangerStart) * DangerFalloff);
}

// A null body costs only the surprised face; backdrop and hand are set up all the same.
void ClimbScenery::SetUp(engine::Transform* body, const std::string& backdropPath,
                         const std::string& themeKey) {
    health_ = engine::Objects::FindFirstOfType<PlayerHealth>();
    risingHand_ = engine::Objects::FindFirstOfType<RisingHand>();
    SetUpBackdrop(backdropPath, themeKey);
    SetUpHand();
    if (body) {
        if (auto face = engine::Resources::Load<engine::Sprite>(SurprisedPath)) {
            surprise_ = MakeSprite("Plimo surprised", face, SurprisedOrder);
            surprise_->gameObject().SetActive(false);
        }
    }
}

void ClimbScenery::SetUpBackdrop(const std::string& backdropPath, const std::string& themeKey) {
    engine::GameObject* mine = engine::GameObject::Find(MinePath);
    auto sprite = engine::Resources::Load<engine::Sprite>(backdropPath);
    // Checked before anything is switched off, so if the object or the picture is missing the
    // existing backdrop stays as it is.
    if (!mine || !sprite) return;
    if (auto* fit = mine->GetComponent<CameraBackdropFit>()) fit->SetEnabled(false);
    auto* sky = mine->GetComponent<engine::SpriteRenderer>();
    // The tiles take over the old sky's sorting order, sorting layer and depth, so they sit where
    // it was among the other sprites.
    const int order = sky ? sky->SortingOrder() : 0;
    const int sortingLayer = sky ? sky->SortingLayer() : 0;
    if (sky) sky->SetEnabled(false);
    const float z = mine->transform().Position().z;
    const int layer = engine::Layers::NameToLayer("Backdrop");
    for (size_t i = 0; i < tiles_.size(); ++i) {
        engine::SpriteRenderer* tile = MakeSprite("Map tile " + std::to_string(i), sprite, order);
        tile->SetSortingLayer(sortingLayer);
        // A negative number means there is no layer of that name; the tile then keeps its default
        // one.
        if (layer >= 0) tile->gameObject().SetLayer(layer);
        tile->transform().SetPosition({0, 0, z});
        tiles_[i] = tile;
    }
    for (const char* name : {"pillar_left", "pillar_right"}) {
        auto art = engine::Resources::LoadOptional<engine::Sprite>(
            std::string("PlimoLeap/Climb/Themes/") + themeKey + "/" + name);
        if (!art) continue;
        engine::SpriteRenderer* pillar = MakeSprite(std::string("Map ") + name, art, order + 1);
        pillar->SetSortingLayer(sortingLayer);
        pillar->transform().SetPosition({0, 0, z});
        pillars_.emplace_back(pillar);
    }
}

void ClimbScenery::SetUpHand() {
    RisingHand* hand = risingHand_.Get();
    if (!hand) return;
    // Just the drawing parts are disabled. The RisingHand component is still needed, because
    // UpdateHand reads the surface height from it.
    for (auto* renderer : hand->gameObject().GetComponentsInChildren<engine::Renderable>(true)) {
        renderer->SetEnabled(false);
    }
    for (auto* gas : hand->gameObject().GetComponentsInChildren<FigmaGasVisual>(true)) {
        gas->SetEnabled(false);
    }
    auto theme = PlimoVisualTheme::Current();
    hand_ = MakeSprite("Plimo hand", theme ? theme->handSurface : nullptr, HandOrder);
    // Starts from an empty set, so setting up again does not add to the pictures of an earlier
    // call.
    handArt_ = PlimoPageArt();
    if (theme) handArt_.Add(theme->handSurface);
    handArt_.Want(RisingHand::Chasing);
    glow_ = MakeSprite("Plimo hand glow", PlimoClimbArt::Soft(), GlowOrder);
    // Shown only while the hand chases (UpdateHand switches them).
    hand_->SetEnabled(RisingHand::Chasing);
    glow_->SetEnabled(RisingHand::Chasing);
}

void ClimbScenery::Place(const engine::Camera& camera) {
    for (const auto& pillar : pillars_) {
        if (engine::SpriteRenderer* renderer = pillar.Get()) renderer->SetEnabled(false);
    }
    engine::SpriteRenderer* first = tiles_[0].Get();
    if (!first || !first->GetSprite()) return;
    // The tiles share one sprite, so the first one's size stands for all of them.
    const engine::Vec2 size = first->GetSprite()->Size();
    const TileFit fit = FitTiles(camera.OrthographicSize(), camera.Aspect(), size.x, size.y);
    const Vec3 eye = camera.transform().Position();
    const float base = TileBase(eye.y, fit.height);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        engine::SpriteRenderer* tile = tiles_[i].Get();
        if (!tile) continue;
        // A hair taller than the step, so that no seam shows between neighbours.
        tile->transform().SetLocalScale({fit.scale, fit.scale * TileOverlap});
        const float z = tile->transform().Position().z;
        // Tile 0 goes one step below the base, tile 1 on it and the rest above. The base is at
        // most one tile under the camera, and x follows the camera so the map does not slide
        // sideways.
        tile->transform().SetPosition({eye.x, base + fit.height * (static_cast<float>(i) - 1), z});
    }
}

void ClimbScenery::UpdateHand(float now, engine::Transform* body) {
    engine::SpriteRenderer* hand = hand_.Get();
    engine::SpriteRenderer* glow = glow_.Get();
    RisingHand* rising = risingHand_.Get();
    if (!hand || !rising) return;
    const bool chasing = RisingHand::Chasing;
    handArt_.Want(chasing);
    hand->SetEnabled(chasing);
    if (glow) glow->SetEnabled(chasing);
    if (!chasing) {
        handDanger_ = 0;
        if (engine::SpriteRenderer* face = Surprise()) face->gameObject().SetActive(false);
        return;
    }
    const float s = rising->SurfaceY();
    // Has to run before the poke is worked out: it sets pokeAt_, so a hit found now moves the hand
    // in the same frame.
    UpdateDanger(now, s, body);

    float p = 0;
    if (now - pokeAt_ < PokeSeconds) {
        // The absolute value of a full sine wave gives two jabs: the lift peaks a quarter and
        // three quarters of the way through PokeSeconds and is 0 in between.
        p = std::abs(std::sin((now - pokeAt_) / PokeSeconds * 2 * std::numbers::pi_v<float>)) *
            PokeHeight;
    }
    float handHeight = 0;
    if (const auto& sprite = hand->GetSprite(); sprite && sprite->Size().x > 0) {
        const float scale = HandWidth / sprite->Size().x;
        hand->transform().SetLocalScale({scale, scale});
        handHeight = sprite->Size().y * scale;
    }
    // Places the sprite by its centre so that its top edge stands 0.25 above the surface, before
    // sway and poke. With the surface at 10 and a hand 4 high, the centre is at 8.25 and the top
    // at 10.25.
    hand->transform().SetPosition({std::sin(1.3f * now) * 0.35f,
                                   std::sin(3.1f * now) * 0.08f + s - handHeight / 2 + HandLift + p,
                                   0});
    hand->transform().SetRotation(std::sin(1.7f * now) * 3);
    if (glow) {
        glow->transform().SetPosition({0, s - GlowDrop, 0});
        glow->transform().SetLocalScale({GlowWidth, GlowHeight});
        // The glow's alpha pulses between 0.27 and 0.43.
        glow->SetColor({1, 0.5f, 0.72f, 0.35f + 0.08f * std::sin(4 * now)});
    }
}

void ClimbScenery::UpdateDanger(float now, float surfaceY, engine::Transform* body) {
    if (!body) return;
    const float bodyY = body->Position().y;
    handDanger_ = Playing() ? DangerAt(bodyY, surfaceY) : 0;
    if (PlayerHealth* health = health_.Get()) {
        const float hp = health->Current();
        // A negative lastHp_ means no reading yet, so the first one cannot pass for a hit. The
        // cause of the loss is not checked: a drop in health this close to the surface makes the
        // hand poke.
        if (lastHp_ >= 0 && hp < lastHp_ && bodyY - surfaceY < PokeReach) pokeAt_ = now;
        lastHp_ = hp;
    }
    // Renewed for as long as the danger is high, so the face stays for SurprisedSeconds after it
    // has dropped.
    if (handDanger_ > SurprisedDanger) surprisedAt_ = now;
    engine::SpriteRenderer* face = surprise_.Get();
    if (!face) return;
    const bool show = Playing() && now - surprisedAt_ < SurprisedSeconds;
    if (show && !face->gameObject().ActiveSelf()) {
        face->gameObject().SetActive(true);
        // Starting from 0 lets the face grow in each time it appears.
        surpriseScale_ = 0;
    } else if (!show && face->gameObject().ActiveSelf()) {
        face->gameObject().SetActive(false);
    }
    if (!show) return;
    // The lower bound avoids a division by zero for a sprite without width.
    const float width = std::max(face->GetSprite()->Size().x, 1e-4f);
    const float target = SurprisedWidth / width * (1 + 0.05f * std::sin(9 * now));
    // The step is limited by rate times frame time, so the growth takes equally long at different
    // frame rates. Once there, the scale follows the target's 5% pulse.
    surpriseScale_ =
        Mathf::MoveTowards(surpriseScale_, target, SurprisedRate * engine::Time::Delta());
    face->transform().SetLocalScale({surpriseScale_, surpriseScale_});
    face->transform().SetPosition(body->Position() + SurprisedOffset);
}

// Destroys the whole objects, not just their renderers, as MakeSprite gave each sprite an object
// of its own. Those that were not made are skipped.
void ClimbScenery::Destroy() {
    for (engine::SpriteRenderer* renderer : {Hand(), Glow(), Surprise()}) {
        if (renderer) engine::Objects::Destroy(&renderer->gameObject());
    }
}

}  // namespace plimo
