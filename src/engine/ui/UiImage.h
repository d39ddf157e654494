#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn in the rectangle, tinted by the colour. Without a sprite it is a solid
// rectangle in its colour (dims, transparent hit areas, flashes).
//   Simple: the sprite stretched over the rectangle; with preserveAspect it is fitted inside and
//     the leftover space is shared out by the pivot (pivot 0 hugs the left/bottom edge).
//   Sliced: nine-slice by the sprite's border; a border drawn in local units is
//     border pixels / (sprite pixels per unit / 100 x pixelsPerUnitMultiplier), and both borders
//     of an axis shrink in proportion when the rectangle is smaller than they are together.
//   Filled: the sprite cut to fillAmount of its width (or height), kept from the fill origin.
class UiImage final : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal: Left or Right; vertical: Bottom or Top.
    enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

    static constexpr float kReferencePixelsPerUnit = 100;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    std::shared_ptr<Texture> MainTexture() const override;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;

  private:
    Rect DrawingRect() const;
    void PopulateSliced(UiMesh& mesh, const Rect& r) const;
    void PopulateFilled(UiMesh& mesh, const Rect& r) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1;
};

}  // namespace engine
