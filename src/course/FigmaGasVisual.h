#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Camera;
class Renderable;
}  // namespace engine

namespace plimo {

class RisingHand;

// Keeps the three layers of the rising hand's gas (surface, body, haze) at the hand's height and
// animates the surface: a wave runs along its crest and a soft glow breathes over it. The
// renderer has no shaders, so the wave is drawn on the CPU by an effect on the surface's
// triangles, driven by the renderer's "_SurfaceY" and "_GasTime" values.
class FigmaGasVisual : public engine::Component {
  public:
    static constexpr const char* SurfaceY = "_SurfaceY";
    static constexpr const char* GasTime = "_GasTime";
    static constexpr float DefaultSurfaceHeight = 3.25f;
    static constexpr float DefaultCrestFromTop = 0.1231f;
    static constexpr float BodyDepth = 40;
    static constexpr float BodyOverlap = 0.08f;
    static constexpr float HazeRise = 2;
    // The wave drawn on the surface: columns of the strip, height and speed.
    static constexpr int WaveColumns = 32;
    static constexpr float WaveHeight = 0.09f;
    static constexpr float WaveLength = 2.6f;
    static constexpr float WaveSpeed = 1.7f;
    static constexpr float GlowDepth = 0.18f;

    void SetGas(RisingHand* gas);
    void SetLayers(engine::Transform* surface, engine::Transform* body, engine::Transform* haze);
    void SetSurfaceHeight(float height) { _surfaceHeight = height; }
    void SetCrestFromTop(float share) { _crestFromTop = share; }
    float AnimationTime() const { return _animationTime; }

    int FrameOrder() const override { return 150; }
    void OnLateUpdate() override;

    // The stand-in for the gas shader: turns the surface sprite's quad into a strip whose top
    // edge waves with "_GasTime" and whose colour brightens towards the crest.
    static void Shade(const engine::Renderable& renderer, const engine::Camera& camera,
                      engine::RenderGeometry& geometry);

  private:
    void Align();

    engine::Ref<RisingHand> _gas;
    engine::Ref<engine::GameObject> _surface;
    engine::Ref<engine::GameObject> _body;
    engine::Ref<engine::GameObject> _haze;
    engine::Ref<engine::SpriteRenderer> _surfaceRenderer;
    float _surfaceHeight = DefaultSurfaceHeight;
    float _crestFromTop = DefaultCrestFromTop;
    float _animationTime = 0;
};

}  // namespace plimo
