#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws a mesh at the object's transform, its corner colours multiplied by a tint (the
// material's colour), optionally textured.
class MeshRenderer : public Renderable {
  public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    Rect Bounds() const override;
    const Texture* DrawTexture() const override { return texture_.get(); }
    void Emit(RenderGeometry& out) const override;

  private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Texture> texture_;
    Color tint_ = Color::White();
};

}  // namespace engine
