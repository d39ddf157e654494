/*
 * Builds the geometry of a tinted picture. The setters go through SetMeshField, and OnPopulateMesh
 * then picks a path: the base class when there is no sprite, up to nine rectangles for a sliced
 * sprite, a cropped rectangle for a filled one, and otherwise one whole rectangle. Simple and
 * filled images start from DrawingRect, which applies the kept aspect; sliced ones use the full
 * rectangle.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Shrinks a pair of borders in proportion when they do not fit the length.
void FitBorders(float& a, float& b, float length) {
    float both = a + b;
    if (both > length && both > 0) {
        // Borders of 30 and 10 in a length of 20 give a scale of 0.5, so they become 15 and 5 and
        // meet with no middle left.
        float scale = length / both;
        a *= scale;
        b *= scale;
    }
}

}  // namespace

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    SetMeshField(sprite_, sprite);
}
void UiImage::SetType(Type type) {
    SetMeshField(type_, type);
}
void UiImage::SetPreserveAspect(bool on) {
    SetMeshField(preserveAspect_, on);
}
void UiImage::SetPixelsPerUnitMultiplier(float m) {
    // PopulateSliced divides by this value, so it is kept above zero.
    SetMeshField(ppuMultiplier_, std::max(m, 0.01f));
}
void UiImage::SetFillCenter(bool on) {
    SetMeshField(fillCenter_, on);
}
void UiImage::SetFillMethod(FillMethod method) {
    SetMeshField(fillMethod_, method);
}
void UiImage::SetFillOrigin(FillOrigin origin) {
    SetMeshField(fillOrigin_, origin);
}
void UiImage::SetFillAmount(float amount) {
    SetMeshField(fillAmount_, Mathf::Clamp01(amount));
}

std::shared_ptr<Texture> UiImage::MainTexture() const {
    return sprite_ ? sprite_->GetTexture() : nullptr;
}

// A 200 x 100 sprite in a 100 x 100 rectangle has ratio 2 against 1, so the height becomes 50 and,
// with pivot 0.5, the picture moves up by 25. Empty rectangles or sprites return early, before the
// ratios divide by their sizes.
Rect UiImage::DrawingRect() const {
    Rect r = rectTransform().GetRect();
    if (!preserveAspect_ || !sprite_ || r.width <= 0 || r.height <= 0) return r;
    Vec2 size = sprite_->TextureRect().Size();
    if (size.x <= 0 || size.y <= 0) return r;
    float spriteRatio = size.x / size.y;
    float rectRatio = r.width / r.height;
    Vec2 pivot = rectTransform().Pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UiImage::OnPopulateMesh(UiMesh& mesh) {
    if (!sprite_) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    Rect r = DrawingRect();
    switch (type_) {
        case Type::Sliced:
            // A sprite without a border has nothing to slice and is drawn like a simple one.
            if (sprite_->GetBorder() != Sprite::Border{}) {
                PopulateSliced(mesh, rectTransform().GetRect());
                return;
            }
            break;
        case Type::Filled:
            PopulateFilled(mesh, r);
            return;
        case Type::Simple:
            break;
    }
    Rect uv = sprite_->UvRect();
    mesh.AddRect(r.Min(), r.Max(), uv.Min(), uv.Max(), GetColor());
}

void UiImage::PopulateSliced(UiMesh& mesh, const Rect& r) const {
    const Sprite::Border& b = sprite_->GetBorder();
    // A sprite at 100 pixels per unit with a multiplier of 2 gives 0.5, so a 20 pixel border is
    // drawn 10 units wide.
    float unitsPerPixel =
        1.f / (sprite_->PixelsPerUnit() / kReferencePixelsPerUnit * ppuMultiplier_);
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    FitBorders(left, right, r.width);
    FitBorders(bottom, top, r.height);
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    Rect uv = sprite_->UvRect();
    const auto& texture = sprite_->GetTexture();
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // The texture is cut at the full border even when FitBorders shrank the drawn one, so corners
    // are squeezed, not cropped.
    float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // A missing border or a middle used up by the borders leaves a cell with no area.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                         {us[x + 1], vs[y + 1]}, GetColor());
        }
    }
}

void UiImage::PopulateFilled(UiMesh& mesh, const Rect& r) const {
    if (fillAmount_ <= 0) return;
    Rect uv = sprite_->UvRect();
    Vec2 lo = r.Min(), hi = r.Max(), uvLo = uv.Min(), uvHi = uv.Max();
    // Right and Top share one value, so this test serves both axes.
    bool fromFar = fillOrigin_ == FillOrigin::Right;
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * fillAmount_, uw = uv.width * fillAmount_;
        if (fromFar) {
            // Position and uv are cut by the same share, which crops the picture without squeezing
            // it. A width of 200 at 0.25 keeps the last 50 units and the last quarter of the uv.
            lo.x = hi.x - w;
            uvLo.x = uvHi.x - uw;
        } else {
            hi.x = lo.x + w;
            uvHi.x = uvLo.x + uw;
        }
    } else {
        float h = r.height * fillAmount_, uh = uv.height * fillAmount_;
        if (fromFar) {
            lo.y = hi.y - h;
            uvLo.y = uvHi.y - uh;
        } else {
            hi.y = lo.y + h;
            uvHi.y = uvLo.y + uh;
        }
    }
    mesh.AddRect(lo, hi, uvLo, uvHi, GetColor());
}

}  // namespace engine
