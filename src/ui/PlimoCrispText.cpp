/*
 * Shifts a text's mesh so that its first vertex lands on a whole pixel. OnLateUpdate watches for
 * movement and marks the mesh dirty once when the text comes to rest, and the rebuild that follows
 * runs ModifyMesh at the final position.
 */
#include "ui/PlimoCrispText.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"

namespace plimo {
namespace {

constexpr float kScaleTolerance = 0.001f;
constexpr float kIdentityDot = 0.999999f;
// Compared with squared lengths, so it stands for a distance of 0.00001.
constexpr float kStill = 1e-10f;

bool Near(float value, float target) {
    return std::fabs(value - target) <= std::fabs(target) * kScaleTolerance;
}

}  // namespace

void PlimoCrispText::OnEnable() {
    if (auto* text = gameObject().GetComponent<engine::UiText>(); text && !text->AlignByGeometry())
        text->SetAlignByGeometry(true);
    MeshModifier::OnEnable();
}

void PlimoCrispText::ModifyMesh(engine::UiMesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.Vertices().empty()) return;
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!canvas || canvas->RootCanvas()->Mode() != engine::Canvas::RenderMode::ScreenSpaceOverlay)
        return;
    float factor = canvas->RootCanvas()->ScaleFactor();
    engine::Vec2 scale = transform().LossyScale();
    if (!Near(scale.x, factor) || !Near(scale.y, factor)) return;
    // The rotation as the quaternion's w: cos of half the angle.
    float halfAngle = transform().Rotation() * engine::Mathf::Deg2Rad / 2;
    // The limit allows about 0.16 degrees of rotation. The absolute value makes a full turn, where
    // the cosine is -1, count as unrotated.
    if (std::fabs(std::cos(halfAngle)) <= kIdentityDot) return;

    engine::Vec2 world = transform().TransformPoint(mesh.Vertices().front().position);
    engine::Vec2 snapped{std::nearbyint(world.x), std::nearbyint(world.y)};
    // The shift is found in pixels and divided by the scale, because vertices are local: 100.3
    // snaps to 100, which at scale 2 is -0.15. One shift for all vertices keeps the glyph spacing.
    engine::Vec2 shift{(snapped.x - world.x) / scale.x, (snapped.y - world.y) / scale.y};
    if (shift.x * shift.x + shift.y * shift.y < kStill) return;
    for (engine::Vertex& v : mesh.Vertices())
        v.position += shift;
}

void PlimoCrispText::OnLateUpdate() {
    engine::Vec3 position = transform().Position();
    engine::Vec2 scale = transform().LossyScale();
    engine::Vec3 dp = position - lastPosition_;
    engine::Vec2 ds = scale - lastScale_;
    bool still =
        dp.x * dp.x + dp.y * dp.y + dp.z * dp.z < kStill && ds.x * ds.x + ds.y * ds.y < kStill;
    if (still && !settled_) {
        settled_ = true;
        SetDirty();
        return;
    }
    if (!still) {
        // Stored only on movement, so a very slow drift adds up against the old position until it
        // is noticed.
        lastPosition_ = position;
        lastScale_ = scale;
        settled_ = false;
    }
}

}  // namespace plimo
