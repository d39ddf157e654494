#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextSettings.h"

namespace engine {

// A text drawn as one quad per glyph from the shared glyph atlas, so mesh modifiers (outline,
// shadow, gradients, pixel snapping, fake bold) work on its vertices. Glyphs are rasterised at
// the size they cover on screen (font size x canvas scale factor) and drawn back at local size.
// Defaults: the built-in face, size 14, upper left, wrapping, truncating, rich text on.
//
// Changing any field rebuilds the mesh before the next draw; so does a new canvas scale.
class UiText final : public Graphic {
  public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);

    // The font as set (may be null: then the built-in face draws).
    const std::shared_ptr<Font>& GetFont() const { return settings_.font; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return settings_.fontStyle; }
    void SetFontStyle(FontStyle style);
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return settings_.richText; }
    void SetSupportRichText(bool on);
    TextAnchor Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor anchor);
    bool AlignByGeometry() const { return settings_.alignByGeometry; }
    void SetAlignByGeometry(bool on);
    HorizontalWrapMode HorizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Best fit: see TextSettings::bestFit for the rule.
    bool ResizeTextForBestFit() const { return settings_.bestFit; }
    void SetResizeTextForBestFit(bool on);
    int ResizeTextMinSize() const { return settings_.minSize; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return settings_.maxSize; }
    void SetResizeTextMaxSize(int size);

    // Measured on demand with the current settings, markup taking no room (local units).
    float PreferredWidth() const;
    float PreferredHeight() const;

    // The glyph quads of the last build in generator units (local units x PixelsPerUnit()),
    // four per visible glyph: 4i and 4i+2 are opposite corners.
    const std::vector<Vertex>& GeneratedVertices();
    int GeneratedVertexCount() { return static_cast<int>(GeneratedVertices().size()); }
    // The size the last build drew at (the best-fit result).
    int FontSizeUsedForBestFit();
    int LineCount();

    std::shared_ptr<Texture> MainTexture() const override;

    // Rasterises the glyphs this text would draw showing `text` with its settings and canvas
    // scale as they are now (best fit included), without changing what it shows.
    void Prepare(std::string_view text) const;

    // The settings a build would use now.
    TextSettings GenerationSettings() const;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool OutOfDate() const override;

  private:
    std::string text_;
    TextSettings settings_;
    TextGenerator generator_;
    float builtScale_ = 0;
    unsigned long long builtAtlas_ = 0;
};

}  // namespace engine
