#include "run/PlimoClimbScene.h"

#include <memory>
#include <string>

#include "course/InfiniteClimb.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "menus/PlimoPrototype.h"
#include "presentation/PlimoClimb.h"
#include "presentation/PlimoClimbUi.h"
#include "presentation/PrototypeHud.h"
#include "run/CameraBackdropFit.h"
#include "run/FollowCamera.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/PlayerMotor.h"
#include "run/PrototypeArena.h"
#include "run/RisingHand.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"
#include "services/GameInput.h"
#include "services/GameTables.h"
#include "services/ShopCatalog.h"

namespace plimo {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Shaft geometry, world units: the walls' inner faces, and the face of the wall art, which sits
// inside them (where the rings' pillars end) so that the strip shows in the 13-unit view.
constexpr float WallX = RopeGun::WallInner;
constexpr float WallFaceX = WallRing::PillarInner;
constexpr float WallTileHeight = 2.4f;
constexpr float WallTileOverlap = 1.01f;
constexpr float ArtBottom = -16;
// Rows of the floor picture's bottom edge that continue the sponge below it.
constexpr float SpongeRows = 2;
constexpr float SpongeTuck = 0.05f;
constexpr float ArtTop = 240;
constexpr float ColliderDepth = 1;
constexpr float ColliderTop = 2000;

// The creature's picture is shown at 2.2x; the motor sizes its body box.
constexpr float BodyScale = 2.2f;
constexpr float StandY = 0.43f;

// Draw order inside the world layer.
constexpr int BackdropOrder = -100;
constexpr int GroundFillOrder = 0;
constexpr int GroundOrder = 1;
constexpr int WallOrder = 2;
constexpr int PlayerOrder = 10;
// The backdrop sits far behind the shaft along the view axis.
constexpr float BackdropDepth = 40;

const engine::Color SkyColor = engine::Color::FromBytes(0x8C, 0xCC, 0xFF);

std::shared_ptr<engine::Sprite> ClimbSprite(const char* name) {
    return engine::Resources::Load<engine::Sprite>(std::string("PlimoLeap/Climb/") + name);
}

engine::SpriteRenderer* AddSprite(GameObject* object, std::shared_ptr<engine::Sprite> sprite,
                                  int order) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// A collider without a body: it stays where the level puts it.
void AddStaticBox(GameObject* object, Vec2 size, Vec2 offset) {
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
}

// The wafer strip, stacked from the bottom of the art to its top; the right wall is the left
// one mirrored.
void BuildWall(GameObject* level, const char* name, float side) {
    GameObject* wall = GameObject::Create(name, level);
    wall->transform().SetPosition({side * WallX, 0, 0});
    const float height = ColliderTop - ArtBottom;
    AddStaticBox(wall, {ColliderDepth, height}, {side * ColliderDepth / 2, ArtBottom + height / 2});

    GameObject* visual = GameObject::Create("Visual", wall);
    visual->transform().SetLocalPosition({-side * (WallX - WallFaceX), 0, 0});
    visual->transform().SetLocalScale({-side, 1});
    std::shared_ptr<engine::Sprite> strip = ClimbSprite("wall");
    if (!strip) return;
    int index = 0;
    for (float y = ArtBottom + WallTileHeight / 2; y < ArtTop; y += WallTileHeight, ++index) {
        GameObject* tile = GameObject::Create("Tile " + std::to_string(index), visual);
        tile->transform().SetLocalPosition({0, y, 0});
        // A hair taller than the step, so that neighbours overlap and no seam shows.
        tile->transform().SetLocalScale({1, WallTileOverlap});
        AddSprite(tile, strip, WallOrder);
    }
}

// The layer-cake floor, its top edge on y = 0. Its frosting runs past the sprite's nine-slice
// border, so instead of stretching the sponge the picture keeps its size and the sponge's
// bottom rows continue it down to the bottom of the art: the floor never ends in view.
void BuildGround(GameObject* level) {
    GameObject* ground = GameObject::Create("Ground", level);
    ground->transform().SetPosition({0, 0, 0});
    AddStaticBox(ground, {2 * WallX + 2 * ColliderDepth, ColliderDepth}, {0, -ColliderDepth / 2});

    GameObject* visual = GameObject::Create("Visual", ground);
    std::shared_ptr<engine::Sprite> cake = ClimbSprite("ground");
    if (!cake) return;
    AddSprite(visual, cake, GroundOrder);

    const engine::Rect full = cake->TextureRect();
    auto bottom = engine::Sprite::Create(cake->GetTexture(),
                                         engine::Rect(full.x, full.y, full.width, SpongeRows),
                                         {0.5f, 1}, cake->PixelsPerUnit());
    if (!bottom) return;
    GameObject* fill = GameObject::Create("Sponge", visual);
    // Tucked a little under the picture, so that no seam opens between the two.
    const float top = -cake->Size().y + SpongeTuck;
    fill->transform().SetLocalPosition({0, top, 0});
    fill->transform().SetLocalScale({1, (top - ArtBottom) / bottom->Size().y});
    AddSprite(fill, bottom, GroundFillOrder);
}

// The creature's picture, or when it is missing from the install a plain jelly drop of the
// same size and pivot, so that a broken install still shows whom the player steers (the
// missing path is logged by the resource loader).
std::shared_ptr<engine::Sprite> CreatureSprite() {
    if (auto art = ClimbSprite("plimo_goggle")) return art;
    constexpr int W = 54, H = 102;
    constexpr float PixelsPerUnit = 60;  // 0.9 x 1.7 units, the creature's size
    constexpr float FeetPivot = 0.1152f;
    const engine::Color jelly = engine::Color::FromBytes(0x8E, 0xE0, 0xC4);
    auto texture = engine::Texture::Create(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float dx = (x + 0.5f - W / 2.f) / (W / 2.f);
            const float dy = (y + 0.5f - H * 0.42f) / (H * 0.42f);
            texture->SetPixel(x, y, dx * dx + dy * dy <= 1 ? jelly : engine::Color::Clear());
        }
    }
    texture->Apply();
    auto sprite =
        engine::Sprite::Create(texture, {0, 0, W, H}, {0.5f, FeetPivot}, PixelsPerUnit);
    sprite->SetName("creature stand-in");
    return sprite;
}

GameObject* BuildPlayer() {
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, StandY, 0});
    auto* body = player->AddComponent<engine::Rigidbody2D>();
    body->SetType(engine::Rigidbody2D::BodyType::Dynamic);
    player->AddComponent<engine::BoxCollider2D>();
    player->AddComponent<PlayerHealth>();
    player->AddComponent<RopeGun>();
    // Sets up the body (its gravity scale among it) and the collider's size.
    player->AddComponent<PlayerMotor>();

    GameObject* figure = GameObject::Create("FigmaCharacter", player);
    figure->transform().SetLocalScale({BodyScale, BodyScale});
    GameObject* character = GameObject::Create("Character", figure);
    AddSprite(character, CreatureSprite(), PlayerOrder);
    return player;
}

void BuildCamera(GameObject* player) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetBackgroundColor(SkyColor);
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->SetTarget(&player->transform());
    cameraObject->transform().SetPosition({0, follow->MinY(), -12});

    GameObject* sky = GameObject::Create("Mine", cameraObject);
    sky->SetLayer(engine::Layers::kBackdrop);
    sky->transform().SetLocalPosition({0, 0, BackdropDepth});
    // The stored theme's wall, else the plain sky.
    std::shared_ptr<engine::Sprite> wall =
        engine::Resources::Load<engine::Sprite>(PlimoPrototype::ThemeBackdrop());
    AddSprite(sky, wall ? wall : ClimbSprite("backdrop"), BackdropOrder);
    engine::Log::Info("[PlimoClimb] backdrop " + (wall ? PlimoPrototype::ThemeBackdrop()
                                                       : std::string("PlimoLeap/Climb/backdrop")));
    sky->AddComponent<CameraBackdropFit>();
}

// The endless course, built last so that the level and the creature it lays out around are in
// place; every cup is made from the ring template.
void BuildCourse(GameObject* level, GameObject* player) {
    auto* course = GameObject::Create("InfiniteClimb")->AddComponent<InfiniteClimb>();
    course->SetPlayer(player);
    course->SetLevelRoot(level);
    course->SetHookObject([] { return &WallRing::Create("Ring", {})->gameObject(); });
}

}  // namespace

void PlimoClimbScene::Build() {
    PlimoClimb::UseClimbTexts();
    // The run's data and the creature's cosmetics load with the scene, not in its first frames
    // or when the run starts (its sounds load with the audio host).
    GameTables::Database();
    ShopCatalog::Active();
    GameObject::Create("GameInput")->AddComponent<GameInput>();
    // The hand below the creature, before the loop and the wiring that look it up. It has no
    // picture: it never chases in this game.
    GameObject* hand = GameObject::Create("RisingHand");
    GameObject::Create(RisingHand::VisualName, hand);
    hand->AddComponent<RisingHand>();
    auto* loop = GameObject::Create("GameLoop")->AddComponent<GameLoop>();
    GameObject::Create("PrototypeArena")->AddComponent<PrototypeArena>();
    // The plain interface, drawn only while the designed one below is missing.
    GameObject::Create("PrototypeHud")->AddComponent<PrototypeHud>();
    PrototypeHud::PrepareTexts();

    GameObject* level = GameObject::Create("Level");
    BuildWall(level, "Wall_L", -1);
    BuildWall(level, "Wall_R", 1);
    BuildGround(level);

    GameObject* player = BuildPlayer();
    loop->SetPlayerTransform(&player->transform());
    BuildCamera(player);
    BuildCourse(level, player);
    // The designed interface: it binds to the loop, the creature and the hand.
    GameObject::Create("PlimoClimbUi")->AddComponent<PlimoClimbUi>();
    // The run's look, last so that everything it dresses is in the scene.
    GameObject::Create("PlimoClimb")->AddComponent<PlimoClimb>();
}

}  // namespace plimo
