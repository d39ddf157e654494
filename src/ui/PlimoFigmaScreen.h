#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "ui/PlimoFigmaLayout.h"

namespace engine {
class Font;
class GameObject;
class UiImage;
}  // namespace engine

namespace plimo {

class PlimoViewport;

// One page of the layout export built into a live tree of interface rectangles: panels become
// rounded gradient surfaces, text layers texts, image layers layout sprites, drop shadows
// stacked soft layers. Every built layer is an Entry that screen code finds by name, path or id.
//
// Construction throws FigmaLayoutError when the export cannot be read or has no such page; a
// missing sprite is logged ("Missing Figma sprite: <key>") and the layer is built without it.
class PlimoFigmaScreen {
  public:
    static constexpr std::string_view kLayoutPath = "PlimoLeap/Figma/Layout";
    static constexpr std::string_view kImagesFolder = "PlimoLeap/Figma/Images/";
    static constexpr std::string_view kJuaPath = "PlimoLeap/Fonts/Jua";
    // The dark label colour the language labels fall back to.
    static constexpr engine::Color SignNavy{16 / 255.f, 41 / 255.f, 99 / 255.f, 1};
    // The smallest side of a tap area, in design pixels.
    static constexpr float kMinTouch = 44;

    using Sound = std::function<void(std::string_view)>;

    struct Entry {
        std::shared_ptr<const PlimoFigmaNode> node;  // shared with the export
        std::string path;                            // "/page/group/name"
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Graphic> graphic;  // none for a group
        engine::Ref<engine::UiText> text;      // a text layer's text
        engine::Vec2 originalPosition;         // anchored position when built

        const PlimoFigmaNode& Node() const { return *node; }
        const std::string& Name() const { return node->name; }
        // Shows or hides the layer and everything below it.
        void Visible(bool visible) const;
        // Sets a text layer's text (a translation key); other layers ignore it.
        void SetText(std::string_view value) const;
    };

    // Builds page `key` under `parent`. `bold` may be null (then `font` serves); `play` is the
    // sound hook of tap areas. In overlay mode only the layers from the first dim layer on are
    // built, under a 390 x 844 root, and that dim layer swallows the taps behind it.
    PlimoFigmaScreen(std::string_view key, engine::GameObject* parent,
                     std::shared_ptr<engine::Font> font, std::shared_ptr<engine::Font> bold,
                     Sound play, bool overlay);
    // Starts decoding the pictures page `key` shows, in the background (nothing for a page the
    // layout does not have).
    static void PrefetchArt(std::string_view key);
    // The same, but a page that cannot be built is logged and gives null.
    static std::unique_ptr<PlimoFigmaScreen> TryBuild(std::string_view key,
                                                      engine::GameObject* parent,
                                                      std::shared_ptr<engine::Font> font,
                                                      std::shared_ptr<engine::Font> bold,
                                                      Sound play, bool overlay);

    PlimoFigmaScreen(const PlimoFigmaScreen&) = delete;
    PlimoFigmaScreen& operator=(const PlimoFigmaScreen&) = delete;

    // Every built layer, parents before their children. Entries never move once built.
    const std::deque<Entry>& Entries() const { return entries_; }
    engine::RectTransform* Root() const { return root_.Get(); }
    // Re-layout covers the screen with "background" instead of hiding it.
    bool KeepBackground() const { return keepBackground_; }
    void SetKeepBackground(bool keep) { keepBackground_ = keep; }

    // Builds one more node (and its subtree) under `parent` (Root when null), its page
    // coordinates taken as positions inside `parent`; its path starts afresh.
    Entry& Add(const PlimoFigmaNode& node, engine::GameObject* parent = nullptr);

    // The first entry with this layer name, or null.
    Entry* Find(std::string_view name);
    // The first entry with this node id, or null.
    Entry* Id(std::string_view id);
    // Every descendant of every layer called `name` (not those layers), in build order.
    std::vector<Entry*> In(std::string_view name);
    // Sets the text of every layer called `name`.
    void Text(std::string_view name, std::string_view value);
    // Sets the text of the first text layer below `parent`.
    void TextIn(std::string_view parent, std::string_view value);

    // Puts a tap area of at least 44 x 44 over the layer and returns its button (null for a
    // missing layer). A tap plays "tap" on the sound hook, then runs the action; a disabled
    // area still blocks taps but does nothing.
    engine::Button* Wire(std::string_view name, std::function<void()> action, bool enabled = true);
    engine::Button* Wire(Entry* entry, std::function<void()> action, bool enabled = true);

    // Fits the built page to a device: hides the phone mock-up layers, stretches full-page dims
    // and covers the screen with the backdrops, and moves the other top-level layers toward the
    // screen edges they belong to. Always from the positions as built, so it can run again.
    void ApplyViewport(const PlimoViewport& viewport);
    // Where a layer built at `originalPosition` goes for an edge offset (design units, y down):
    // a negative y moves it up toward the top edge.
    static engine::Vec2 EdgePosition(engine::Vec2 originalPosition, engine::Vec2 offset);

    // A child rectangle placed in design coordinates: top-left anchors and pivot, at (x, y) from
    // the parent's top left (y down), w x h.
    static engine::RectTransform* Rect(std::string_view name, engine::GameObject* parent, float x,
                                       float y, float w, float h);

    // Why page `key` cannot be built from the export (unreadable, refused, or without that
    // page); empty when it can.
    static std::string Problem(std::string_view key);
    // The root node of the first page with this key; throws FigmaLayoutError.
    static const PlimoFigmaNode& Template(std::string_view key);
    // The parsed export, loaded on first use and kept; throws FigmaLayoutError.
    static std::shared_ptr<const PlimoFigmaLayout> Layout();
    // Uses this export instead of the resource (tools and tests).
    static void UseLayout(PlimoFigmaLayout layout);
    // Forgets the export, so the next use loads the resource again.
    static void ForgetLayout();

    // The layout sprite of a key, or null (logged as a missing Figma sprite).
    static std::shared_ptr<engine::Sprite> Art(std::string_view key);
    // The display font, else the fallback font.
    static std::shared_ptr<engine::Font> Jua();
    // The regular font of the first screen ever built.
    static std::shared_ptr<engine::Font> Fallback();
    // A copy of a layout sprite with fixed caps, cached; null when the sprite is missing.
    static std::shared_ptr<engine::Sprite> Sliced(std::string_view key, float border);
    static std::shared_ptr<engine::Sprite> Sliced(std::string_view key,
                                                  engine::SpriteBorder borders);
    // Shows `key` sliced with `border`-pixel caps, drawn so the sprite's height fills `height`.
    static void SetSliced(engine::UiImage& image, std::string_view key, float border, float height);
    // r, g, b(, a); absent or fewer than three numbers read as opaque white.
    static engine::Color ColorOf(const std::vector<float>& color);

  private:
    Entry& Build(std::shared_ptr<const PlimoFigmaNode> node, engine::GameObject* parent,
                 engine::Vec2 origin, const std::string& parentPath);
    void AddShadows(const PlimoFigmaNode& n, engine::GameObject* parent, engine::Vec2 origin);
    void AddImage(const PlimoFigmaNode& n, engine::RectTransform& rect, float w, float h,
                  Entry& entry);
    void AddText(const PlimoFigmaNode& n, engine::RectTransform& rect, Entry& entry);
    void AddPanel(const PlimoFigmaNode& n, engine::RectTransform& rect, Entry& entry);
    void BuildOverlay(std::string_view key, const PlimoFigmaNode& page,
                      const std::shared_ptr<const PlimoFigmaLayout>& layout,
                      engine::GameObject* parent);

    std::deque<Entry> entries_;
    engine::Ref<engine::RectTransform> root_;
    std::shared_ptr<engine::Font> regular_;
    std::shared_ptr<engine::Font> bold_;
    Sound sound_;
    bool keepBackground_ = false;
};

}  // namespace plimo
