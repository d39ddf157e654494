#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "ui/PlimoPageArt.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace plimo {

class PlayerHealth;
class RisingHand;

// The run's scenery: the themed wall backdrop tiled endlessly behind the shaft at half the
// camera's speed, and the rising hand's look (its surface, a soft glow, a poke when it hurts
// the creature, and a surprised face when it comes close).
class ClimbScenery {
  public:
    static constexpr const char* MinePath = "Mine";
    static constexpr const char* SurprisedPath = "PlimoLeap/Faces/surprised";
    static constexpr float MapParallax = 0.5f;
    static constexpr float MinTileWidth = 10.84f;
    static constexpr float TileMargin = 0.1f;
    static constexpr float TileOverlap = 1.004f;
    static constexpr float HandWidth = 7.475f;
    static constexpr float PokeSeconds = 0.4f;
    static constexpr float PokeHeight = 0.45f;
    static constexpr float PokeReach = 1.2f;
    static constexpr float SurprisedSeconds = 0.4f;
    static constexpr float SurprisedDanger = 0.55f;
    static constexpr float SurprisedWidth = 0.62f;
    static constexpr float SurprisedRate = 6;
    static constexpr int HandOrder = 20;
    static constexpr int GlowOrder = 19;
    static constexpr int SurprisedOrder = 30;

    // Tile scale and height for a view half-height, aspect and tile sprite size.
    struct TileFit {
        float scale = 1;
        float height = 0;
    };
    static TileFit FitTiles(float halfHeight, float aspect, float spriteWidth, float spriteHeight);
    // The bottom tile's middle row for a camera height: the pattern moves at half its speed.
    static float TileBase(float cameraY, float tileHeight);
    // The hand's danger for a body height over the surface (0 far above, 1 at the surface).
    static float DangerAt(float bodyY, float surfaceY);

    // `body` is the creature's body transform; `themeKey` picks the pillars.
    void SetUp(engine::Transform* body, const std::string& backdropPath,
               const std::string& themeKey);
    void Place(const engine::Camera& camera);
    void UpdateHand(float now, engine::Transform* body);
    void Destroy();

    float HandDanger() const { return handDanger_; }
    const std::array<engine::Ref<engine::SpriteRenderer>, 3>& MapTiles() const { return tiles_; }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Pillars() const { return pillars_; }
    engine::SpriteRenderer* Hand() const { return hand_.Get(); }
    engine::SpriteRenderer* Glow() const { return glow_.Get(); }
    engine::SpriteRenderer* Surprise() const { return surprise_.Get(); }

  private:
    void SetUpBackdrop(const std::string& backdropPath, const std::string& themeKey);
    void SetUpHand();
    void UpdateDanger(float now, float surfaceY, engine::Transform* body);

    std::array<engine::Ref<engine::SpriteRenderer>, 3> tiles_;
    std::vector<engine::Ref<engine::SpriteRenderer>> pillars_;
    engine::Ref<RisingHand> risingHand_;
    engine::Ref<PlayerHealth> health_;
    engine::Ref<engine::SpriteRenderer> hand_;
    engine::Ref<engine::SpriteRenderer> glow_;
    engine::Ref<engine::SpriteRenderer> surprise_;
    // The hand's surface picture, held only while the hand chases.
    PlimoPageArt handArt_;
    float handDanger_ = 0;
    float lastHp_ = -1;
    float pokeAt_ = -10;
    float surprisedAt_ = -10;
    float surpriseScale_ = 0;
};

}  // namespace plimo
