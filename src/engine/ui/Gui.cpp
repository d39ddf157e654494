/*
 * Draws rectangles and text labels into whichever draw list is being filled at the moment. RunPass
 * points a file-wide target at its list, calls the registered behaviours in order and clears the
 * target again, so drawing calls made at other times find no target and return. Behaviours enter
 * and leave the registry as they are enabled and disabled. Labels take their meshes from a layout
 * cache that outlives the pass, and a copy is moved into place for each draw.
 */
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

// Borrowed from RunPass and non-null only while its behaviours run.
DrawList* gTarget = nullptr;

// The HUD draws the same labels every frame; laying them out again each time was most of its
// cost.
TextLayoutCache& Layouts() {
    static TextLayoutCache cache;
    return cache;
}

std::vector<GuiBehaviour*>& Behaviours() {
    static std::vector<GuiBehaviour*> list;
    return list;
}

// Shared by Label and Prepare so that both ask for the same size and style. Label adds the
// rectangle's minimum corner to the mesh afterwards, so the position never enters the settings.
TextSettings LabelSettings(int fontSize, FontStyle style, Vec2 extents) {
    TextSettings s;
    s.fontSize = fontSize;
    s.fontStyle = style;
    s.alignment = TextAnchor::MiddleCenter;
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.richText = false;
    s.extents = extents;
    s.pivot = {0, 0};
    return s;
}

}  // namespace

void GuiBehaviour::OnEnable() {
    Gui::Register(this);
}

void GuiBehaviour::OnDisable() {
    Gui::Unregister(this);
}

void Gui::Register(GuiBehaviour* behaviour) {
    // Appending is what makes passes run in enable order; duplicates are not looked for, while
    // Unregister erases every entry equal to the pointer.
    Behaviours().push_back(behaviour);
}

void Gui::Unregister(GuiBehaviour* behaviour) {
    std::erase(Behaviours(), behaviour);
}

// Flips y between the two origins: on a screen 1080 high, a rectangle at y 10 with height 30 gets
// its bottom edge at 1080 - 10 - 30 = 1040.
Rect Gui::ToScreen(const Rect& r) {
    return {r.x, static_cast<float>(Screen::Height()) - r.y - r.height, r.width, r.height};
}

void Gui::Fill(const Rect& rect, const Color& color) {
    if (gTarget) gTarget->AddRect(ToScreen(rect), color);
}

void Gui::Label(const Rect& rect, std::string_view text, int fontSize, const Color& color,
                FontStyle style) {
    if (!gTarget || text.empty()) return;
    TextSettings s = LabelSettings(fontSize, style, rect.Size());
    s.color = color;
    const UiMesh& mesh = Layouts().Get(text, s);
    if (mesh.Empty()) return;
    // The cached mesh is const and reused, so the offset and colour go onto a copy. Being static,
    // the buffer keeps its capacity between labels.
    static std::vector<Vertex> placed;
    placed.assign(mesh.Vertices().begin(), mesh.Vertices().end());
    const Vec2 origin = ToScreen(rect).Min();
    for (Vertex& v : placed) {
        v.position += origin;
        v.SetColor(color);
    }
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Apply();
    gTarget->Add(atlas.GetTexture().get(), placed, mesh.Indices());
}

void Gui::Prepare(std::string_view text, int fontSize, FontStyle style) {
    // Unwrapped: wrapping moves glyphs, it does not change them.
    TextSettings s = LabelSettings(fontSize, style, {});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextGenerator::Prepare(text, s);
}

size_t Gui::CachedLabelCount() {
    return Layouts().Size();
}

long long Gui::LabelLayoutCount() {
    return Layouts().Layouts();
}

void Gui::RunPass(DrawList& out) {
    gTarget = &out;
    // Iterates a copy because OnGui may enable or disable behaviours and so change the registry.
    // One added during the pass waits for the next pass; one removed is caught by the lookup below
    // before its pointer is used.
    std::vector<GuiBehaviour*> behaviours = Behaviours();
    for (GuiBehaviour* b : behaviours) {
        if (std::find(Behaviours().begin(), Behaviours().end(), b) == Behaviours().end()) continue;
        if (!b->IsActiveAndEnabled()) continue;
        World::Guard(*b, "OnGui", [&] { b->OnGui(); });
    }
    gTarget = nullptr;
    Layouts().EndPass();
}

}  // namespace engine
