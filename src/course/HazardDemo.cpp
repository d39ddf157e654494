/*
 * Adds a fixed set of hazards and the gas to the run scene once the course has cups to hang them
 * on. OnUpdate tries Place each frame until a course with at least three cups exists; _placed then
 * stops further tries. Place measures the three lowest cups, sets the hazards between and above
 * them, and ends with BuildGas, which needs the _visuals made earlier in Place.
 */
#include "course/HazardDemo.h"

#include <algorithm>
#include <vector>

#include "course/FallingRock.h"
#include "course/FigmaGasVisual.h"
#include "course/InfiniteClimb.h"
#include "course/MovingLaser.h"
#include "course/MovingSaw.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "run/PlayerHealth.h"
#include "run/PlimoClimbScene.h"
#include "run/RisingHand.h"
#include "run/WallRing.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float ShaftWidth = 13;
// Slabs are centred on their object, so these heights go with FigmaGasVisual's offsets: half of 80
// is its BodyDepth of 40, and half of 4 is its HazeRise of 2, which puts the haze's lower edge
// exactly on the gas surface. A change here needs the matching change there.
constexpr float GasBodyHeight = 80;
constexpr float HazeHeight = 4;
constexpr Color GasDeep{0.43137255f, 0.25882354f, 0.5372549f, 1};  // #6E4289
constexpr Color HazeColor{0.8901961f, 0.7019608f, 0.91764706f, 0.32f};
// The laser's sweep starts so that a first shot about two seconds into the run meets the beam
// firing on the left half of the shaft, where the jump to the first cup crosses it.
constexpr float LaserPhase = -2.24f;

GameObject* Hazard(const char* name, Vec2 at) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition({at.x, at.y, 0});
    return object;
}

engine::MeshRenderer* Slab(GameObject* object, float height, const Color& bottom,
                           const Color& top) {
    auto mesh = engine::Mesh::Quad(engine::Rect(-ShaftWidth / 2, -height / 2, ShaftWidth, height));
    // Quad corners: bottom left, bottom right, top right, top left.
    std::vector<engine::Mesh::Corner>& corners = mesh->Corners();
    for (engine::Mesh::Corner& corner : corners)
        corner.color = corner.position.y < 0 ? bottom : top;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // The corners are coloured before this line, as the move gives the mesh away.
    renderer->SetMesh(std::move(mesh));
    renderer->SetSortingOrder(HazardDemo::GasOrder);
    return renderer;
}

}  // namespace

void HazardDemo::BuildScene() {
    // The run scene is built first; the demo object is added to it and finds the course through
    // InfiniteClimb::Current.
    PlimoClimbScene::Build();
    GameObject::Create("HazardDemo")->AddComponent<HazardDemo>();
}

void HazardDemo::OnUpdate() {
    if (_placed) return;
    Place();
}

void HazardDemo::Place() {
    const InfiniteClimb* course = InfiniteClimb::Current();
    if (!course) return;
    std::vector<WallRing*> rings = course->Rings();
    // Rings come in the order of the course's records, which need not be the order of height, and
    // the code below relies on index 0 being the lowest cup.
    std::sort(rings.begin(), rings.end(), [](const WallRing* a, const WallRing* b) {
        return a->transform().Position().y < b->transform().Position().y;
    });
    if (rings.size() < 3) return;
    _placed = true;
    _visuals = std::make_unique<ObstacleVisuals>();
    PlayerHealth* player = engine::Objects::FindFirstOfType<PlayerHealth>();
    const Vec2 first = rings[0]->transform().Position().xy();
    const Vec2 second = rings[1]->transform().Position().xy();
    const Vec2 third = rings[2]->transform().Position().xy();

    const float laserY = (first.y + second.y) / 2;
    Hazard("MovingLaser", {0, laserY})
        ->AddComponent<MovingLaser>()
        ->Configure(*_visuals, Difficulty, Damage, LaserPhase);

    // The rail leans from the second cup's column to the third's and is 10 high in all: with cups
    // at heights 10 and 16 it runs from 8 to 18.
    const float sawY = (second.y + third.y) / 2;
    Hazard("MovingSaw", {0, sawY})
        ->AddComponent<MovingSaw>()
        ->Configure(*_visuals, player, {second.x, sawY - SawRoom}, {third.x, sawY + SawRoom},
                    Difficulty, Damage, 0);

    Hazard("FallingRock", {0, third.y + RockAbove})
        ->AddComponent<FallingRock>()
        ->Configure(*_visuals, player, Difficulty, Damage);
    BuildGas();
}

void HazardDemo::BuildGas() {
    RisingHand* hand = engine::Objects::FindFirstOfType<RisingHand>();
    // A hand already in the scene is used; one is made only if none is found, as the gas takes its
    // height from it.
    if (!hand) hand = GameObject::Create("RisingHand")->AddComponent<RisingHand>();
    GameObject* root = GameObject::Create("FigmaGas");
    GameObject* surface = GameObject::Create("Surface", root);
    auto* picture = surface->AddComponent<engine::SpriteRenderer>();
    const std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
    if (theme && theme->handSurface) {
        picture->SetSprite(theme->handSurface);
        // One factor for both axes keeps the picture's proportions: a picture 6.5 wide and 2 high
        // is scaled by 2 and stands 4 high. That height is passed to SetSurfaceHeight below, or
        // the crest and the body would be set out for the default 3.25.
        const float width = theme->handSurface->Bounds().width;
        surface->transform().SetLocalScale({ShaftWidth / width, ShaftWidth / width});
    } else {
        picture->SetSprite(_visuals->Square());
        picture->SetColor(GasDeep);
        surface->transform().SetLocalScale({ShaftWidth, FigmaGasVisual::DefaultSurfaceHeight});
    }
    picture->SetSortingOrder(GasOrder + 1);
    GameObject* body = GameObject::Create("Body", root);
    Slab(body, GasBodyHeight, GasDeep, GasDeep);
    GameObject* haze = GameObject::Create("Haze", root);
    // The haze fades from an alpha of 0.32 at its lower edge to 0 at the top. Its order replaces
    // the one Slab sets, so the body draws at 30, the surface at 31 and the haze at 32.
    Slab(haze, HazeHeight, HazeColor, HazeColor.WithAlpha(0))->SetSortingOrder(GasOrder + 2);

    auto* gas = root->AddComponent<FigmaGasVisual>();
    gas->SetGas(hand);
    gas->SetLayers(&surface->transform(), &body->transform(), &haze->transform());
    if (theme && theme->handSurface)
        gas->SetSurfaceHeight(theme->handSurface->Bounds().height *
                              surface->transform().LocalScale().y);
}

}  // namespace plimo
