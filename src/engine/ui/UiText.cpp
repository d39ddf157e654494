/*
 * Connects a UI graphic to the text generator. Setters change the stored settings and mark the
 * mesh for rebuilding; OnPopulateMesh completes the settings from the rectangle, colour and canvas
 * scale, lays the text out and records the scale and atlas generation it used. OutOfDate compares
 * those two records with the present values. The getters for layout results call Rebuild before
 * they read the generator.
 */
#include "engine/ui/UiText.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiText::SetText(std::string_view text) {
    if (text_ != text) {
        text_ = std::string(text);
        SetVerticesDirty();
    }
}

void UiText::SetFont(std::shared_ptr<Font> font) {
    SetMeshField(settings_.font, font);
}
void UiText::SetFontSize(int size) {
    SetMeshField(settings_.fontSize, size);
}
void UiText::SetFontStyle(FontStyle style) {
    SetMeshField(settings_.fontStyle, style);
}
void UiText::SetLineSpacing(float spacing) {
    SetMeshField(settings_.lineSpacing, spacing);
}
void UiText::SetSupportRichText(bool on) {
    SetMeshField(settings_.richText, on);
}
void UiText::SetAlignment(TextAnchor anchor) {
    SetMeshField(settings_.alignment, anchor);
}
void UiText::SetAlignByGeometry(bool on) {
    SetMeshField(settings_.alignByGeometry, on);
}
void UiText::SetHorizontalOverflow(HorizontalWrapMode mode) {
    SetMeshField(settings_.horizontalOverflow, mode);
}
void UiText::SetVerticalOverflow(VerticalWrapMode mode) {
    SetMeshField(settings_.verticalOverflow, mode);
}
void UiText::SetResizeTextForBestFit(bool on) {
    SetMeshField(settings_.bestFit, on);
}
void UiText::SetResizeTextMinSize(int size) {
    SetMeshField(settings_.minSize, size);
}
void UiText::SetResizeTextMaxSize(int size) {
    SetMeshField(settings_.maxSize, size);
}

TextSettings UiText::GenerationSettings() const {
    // Works on a copy: extents, pivot, colour and scale in settings_ are not kept up to date and
    // are filled in here from their live sources.
    TextSettings s = settings_;
    RectTransform& rt = rectTransform();
    s.extents = rt.GetRect().Size();
    s.pivot = rt.Pivot();
    s.color = GetColor();
    s.scaleFactor = PixelsPerUnit();
    return s;
}

void UiText::Prepare(std::string_view text) const {
    TextGenerator::Prepare(text, GenerationSettings());
}

float UiText::PreferredWidth() const {
    return TextGenerator::PreferredWidth(text_, GenerationSettings());
}

float UiText::PreferredHeight() const {
    return TextGenerator::PreferredHeight(text_, GenerationSettings());
}

const std::vector<Vertex>& UiText::GeneratedVertices() {
    Rebuild();
    return generator_.Vertices();
}

int UiText::FontSizeUsedForBestFit() {
    Rebuild();
    return generator_.FontSizeUsed();
}

int UiText::LineCount() {
    Rebuild();
    return generator_.LineCount();
}

std::shared_ptr<Texture> UiText::MainTexture() const {
    return GlyphAtlas::Shared().GetTexture();
}

bool UiText::OutOfDate() const {
    // A new atlas generation makes the stored uv places useless, and a new scale calls for glyphs
    // of another size.
    return builtScale_ != PixelsPerUnit() || builtAtlas_ != GlyphAtlas::Shared().Generation();
}

void UiText::OnPopulateMesh(UiMesh& mesh) {
    TextSettings s = GenerationSettings();
    generator_.Populate(text_, s);
    builtScale_ = s.scaleFactor;
    // Read after Populate, so a change of generation during the layout does not leave the text out
    // of date at once.
    builtAtlas_ = GlyphAtlas::Shared().Generation();
    // Brings screen pixels back to local units: size 14 at scale 2 is rasterised at 28 pixels and
    // drawn at half that.
    generator_.AddQuadsTo(mesh, 1.f / s.scaleFactor, {});
}

}  // namespace engine
