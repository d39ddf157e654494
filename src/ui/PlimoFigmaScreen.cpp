/*
 * Builds engine objects for a page of the layout export and keeps one entry per layer for later
 * changes. The constructor fetches the shared layout, and Build walks the layers, creates a rect
 * for each and hands it to AddImage, AddText or AddPanel by kind. Find, Id and In search the
 * entries in build order, Wire lays tap areas over them, and ApplyViewport refits the top layers
 * to the screen. The layout, its read error and the fallback font are static and shared by all
 * screens.
 */
#include "ui/PlimoFigmaScreen.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiImage.h"
#include "services/PlimoLanguage.h"
#include "services/PlimoType.h"
#include "services/PlimoViewport.h"
#include "ui/FigmaSurface.h"
#include "ui/FigmaTextGradient.h"
#include "ui/PlimoAlive.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoPressFeedback.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kBlurLayers = 8;
constexpr float kBlurSpreadPerLayer = 0.1f;
constexpr std::string_view kTutorialKey = "Tutorial";
constexpr std::array<std::string_view, 6> kTutorialLayers = {
    "tutorial-dim", "pull-guide", "finger-ring", "finger-dot", "guide-bubble", "btn/건너뛰기"};

// Sliced copies of layout sprites live in the resource cache under this type, so they go with
// the sprites they were cut from.
struct SlicedSprite {};

// With both layout and error empty, the export has not been read yet. After a read one of the two
// is set.
struct LayoutState {
    std::shared_ptr<const PlimoFigmaLayout> layout;
    std::string error;  // why the export could not be read; kept so it is read once
    std::shared_ptr<engine::Font> fallback;
};

LayoutState& State() {
    static LayoutState state;
    return state;
}

bool IsTutorialLayer(std::string_view name) {
    return std::find(kTutorialLayers.begin(), kTutorialLayers.end(), name) != kTutorialLayers.end();
}

FigmaSurface* AddSurface(engine::RectTransform& rect) {
    auto* surface = rect.gameObject().AddComponent<FigmaSurface>();
    surface->SetRaycastTarget(false);
    return surface;
}

}  // namespace

// ---- entries

void PlimoFigmaScreen::Entry::Visible(bool visible) const {
    if (engine::RectTransform* r = rect.Get()) r->gameObject().SetActive(visible);
}

void PlimoFigmaScreen::Entry::SetText(std::string_view value) const {
    // Entries of images, panels and bare groups hold no text and are left alone. The value goes
    // through translation, so it should be the source text.
    engine::UiText* t = text.Get();
    if (!t) return;
    t->SetText(PlimoLanguage::T(value));
    PlimoLanguage::FitFont(*t);
    t->SetVerticesDirty();
}

// ---- the export

std::shared_ptr<const PlimoFigmaLayout> PlimoFigmaScreen::Layout() {
    LayoutState& s = State();
    if (s.layout) return s.layout;
    // A stored error skips the read, so after one failure each call throws the same message until
    // UseLayout or ForgetLayout clears it.
    if (s.error.empty()) {
        std::optional<std::string> text = engine::Resources::LoadText(kLayoutPath);
        if (!text) {
            s.error = "layout export '" + std::string(kLayoutPath) + "' is missing";
        } else {
            try {
                s.layout = std::make_shared<const PlimoFigmaLayout>(
                    PlimoFigmaLayout::Parse(*text, kLayoutPath));
            } catch (const FigmaLayoutError& e) {
                s.error = e.what();
            }
        }
        // Said once, where it is found; the screens it keeps from building say no more.
        if (!s.layout) engine::Log::Error(s.error);
    }
    if (!s.layout) throw FigmaLayoutError(s.error);
    return s.layout;
}

// Screens already built are unaffected, because their entries hold on to the layout they were
// built from.
void PlimoFigmaScreen::UseLayout(PlimoFigmaLayout layout) {
    State().layout = std::make_shared<const PlimoFigmaLayout>(std::move(layout));
    State().error.clear();
}

void PlimoFigmaScreen::ForgetLayout() {
    // Clearing the error as well lets the next Layout call read the export again after a failure.
    // The fallback font stays.
    State().layout.reset();
    State().error.clear();
}

const PlimoFigmaNode& PlimoFigmaScreen::Template(std::string_view key) {
    // The returned reference outlives this local pointer only because the shared state also holds
    // the layout. A caller that keeps it past UseLayout or ForgetLayout must hold the layout
    // itself, as the constructor does.
    auto layout = Layout();
    if (const PlimoFigmaNode* root = layout->Page(key)) return *root;
    throw FigmaLayoutError("layout page '" + std::string(key) + "' is not in the layout export '" +
                           std::string(kLayoutPath) + "'");
}

void PlimoFigmaScreen::PrefetchArt(std::string_view key) {
    const PlimoFigmaNode* page = nullptr;
    try {
        page = Layout()->Page(key);
    } catch (const FigmaLayoutError&) {
        return;  // reported when a page is built
    }
    // Walks the layers with an explicit stack instead of recursion. The visiting order does not
    // matter here.
    std::vector<const PlimoFigmaNode*> open;
    if (page) open.push_back(page);
    while (!open.empty()) {
        const PlimoFigmaNode* n = open.back();
        open.pop_back();
        // The key goes through ArtKey just as in AddImage, so the picture fetched ahead is the one
        // the page will load.
        if (n->IsImage())
            engine::Resources::PrefetchPicture(std::string(kImagesFolder) +
                                               PlimoLanguage::ArtKey(n->asset));
        for (const PlimoFigmaNode& child : n->children)
            open.push_back(&child);
    }
}

// ---- sprites, fonts and colours

std::shared_ptr<engine::Sprite> PlimoFigmaScreen::Art(std::string_view key) {
    auto sprite =
        engine::Resources::Load<engine::Sprite>(std::string(kImagesFolder) + std::string(key));
    // A missing sprite is logged and returned as null, so callers must check the result.
    if (!sprite) engine::Log::Error("Missing Figma sprite: " + std::string(key));
    return sprite;
}

std::shared_ptr<engine::Font> PlimoFigmaScreen::Jua() {
    // When the display font cannot be loaded, the first font given to any screen stands in for it.
    if (auto jua = engine::Resources::Load<engine::Font>(kJuaPath)) return jua;
    return State().fallback;
}

std::shared_ptr<engine::Font> PlimoFigmaScreen::Fallback() {
    return State().fallback;
}

std::shared_ptr<engine::Sprite> PlimoFigmaScreen::Sliced(std::string_view key, float border) {
    // The one border goes on two opposite sides and 0 on the other two, so the picture stretches
    // in one direction only.
    return Sliced(key, engine::SpriteBorder{border, 0, border, 0});
}

std::shared_ptr<engine::Sprite> PlimoFigmaScreen::Sliced(std::string_view key,
                                                         engine::SpriteBorder b) {
    // The key includes all four borders, because the same art may be cut in several ways.
    // std::to_string writes six decimals, so borders that differ by less share one entry.
    std::string cacheKey = std::string(key) + "#" + std::to_string(b.left) + "," +
                           std::to_string(b.bottom) + "," + std::to_string(b.right) + "," +
                           std::to_string(b.top);
    // The cast relies on nothing but sprites being stored under the SlicedSprite type.
    if (auto cached = engine::Resources::Cached(typeid(SlicedSprite), cacheKey))
        return std::static_pointer_cast<engine::Sprite>(cached);
    auto art = Art(key);
    // A failure is not cached, so the next call tries again.
    if (!art) return nullptr;
    auto sliced = engine::Sprite::Create(art->GetTexture(), art->TextureRect(), {0.5f, 0.5f},
                                         art->PixelsPerUnit(), b);
    if (!sliced) return nullptr;
    sliced->SetName(std::string(key) + " (sliced)");
    engine::Resources::Store(typeid(SlicedSprite), cacheKey, sliced);
    return sliced;
}

void PlimoFigmaScreen::SetSliced(engine::UiImage& image, std::string_view key, float border,
                                 float height) {
    auto sprite = Sliced(key, border);
    // On failure the image keeps whatever sprite and type it had, and AddImage relies on this to
    // leave the plain sprite showing.
    if (!sprite) return;
    image.SetSprite(sprite);
    image.SetType(engine::UiImage::Type::Sliced);
    // A sprite 120 high drawn 40 high gets a multiplier of 3, so its borders shrink along with its
    // height. The lower limit of 1 prevents a division by zero.
    image.SetPixelsPerUnitMultiplier(sprite->TextureRect().height / std::max(1.f, height));
}

Color PlimoFigmaScreen::ColorOf(const std::vector<float>& c) {
    // A missing colour becomes white. Callers that need to tell missing from white test HasColor
    // first.
    if (!PlimoFigmaNode::HasColor(c)) return Color::White();
    return {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.f};
}

// Places a rect by its top-left corner in design pixels. Anchors and pivot sit at the parent's top
// left, and y changes sign because the engine counts it upward: (20, 50) becomes (20, -50).
engine::RectTransform* PlimoFigmaScreen::Rect(std::string_view name, GameObject* parent, float x,
                                              float y, float w, float h) {
    GameObject* o = GameObject::Create(std::string(name), parent);
    auto& rt = engine::RectTransform::Of(*o);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, -y});
    return &rt;
}

// ---- building

PlimoFigmaScreen::PlimoFigmaScreen(std::string_view key, GameObject* parent,
                                   std::shared_ptr<engine::Font> font,
                                   std::shared_ptr<engine::Font> bold, Sound play, bool overlay)
    : regular_(font), bold_(bold ? std::move(bold) : font), sound_(std::move(play)) {
    // Set by the first screen that brings a font and not replaced by later ones.
    if (!State().fallback) State().fallback = font;
    // Layout and Template throw before any object is created, so a failed build leaves nothing
    // behind under parent.
    auto layout = Layout();
    const PlimoFigmaNode& page = Template(key);
    if (!overlay) {
        // The node pointer points at the page but shares ownership of the whole layout, so the
        // entries stay valid after UseLayout or ForgetLayout.
        Entry& root =
            Build(std::shared_ptr<const PlimoFigmaNode>(layout, &page), parent, {0, 0}, "");
        root_ = root.rect;
        return;
    }
    BuildOverlay(key, page, layout, parent);
}

// The form for callers that can go on without the screen: a FigmaLayoutError becomes a null
// result, while other exceptions pass through.
std::unique_ptr<PlimoFigmaScreen> PlimoFigmaScreen::TryBuild(std::string_view key,
                                                             GameObject* parent,
                                                             std::shared_ptr<engine::Font> font,
                                                             std::shared_ptr<engine::Font> bold,
                                                             Sound play, bool overlay) {
    try {
        return std::make_unique<PlimoFigmaScreen>(key, parent, std::move(font), std::move(bold),
                                                  std::move(play), overlay);
    } catch (const FigmaLayoutError& e) {
        // An export that cannot be read was logged when it was read.
        if (State().error != e.what()) {
            engine::Log::Error("screen '" + std::string(key) + "' not built: " + e.what());
        }
        return nullptr;
    }
}

// Tests whether a page could be found without building it. An empty string means that it was.
std::string PlimoFigmaScreen::Problem(std::string_view key) {
    try {
        Template(key);
        return {};
    } catch (const FigmaLayoutError& e) {
        return e.what();
    }
}

void PlimoFigmaScreen::BuildOverlay(std::string_view key, const PlimoFigmaNode& page,
                                    const std::shared_ptr<const PlimoFigmaLayout>& layout,
                                    GameObject* parent) {
    root_ = Rect("Figma " + std::string(key), parent, 0, 0, PlimoViewport::DesignSize.x,
                 PlimoViewport::DesignSize.y);
    GameObject* rootObject = &root_->gameObject();
    bool counting = false;
    for (const PlimoFigmaNode& child : page.children) {
        // Layers before the first dim are skipped, and the dim and what follows are built:
        // background, hud, dim, card yields dim and card. A page without a dim yields an empty
        // root.
        counting = counting || child.IsDim();
        if (!counting) continue;
        if (key == kTutorialKey && !IsTutorialLayer(child.name)) continue;
        Build(std::shared_ptr<const PlimoFigmaNode>(layout, &child), rootObject, {0, 0}, "");
    }
    // Only the first dim in build order is made to block taps, and the loop stops there.
    for (Entry& e : entries_) {
        if (!e.node->IsDim()) continue;
        engine::Graphic* g = e.graphic.Get();
        if (!g) {
            // A dim drawn as a bare group still has to stop the taps behind the overlay.
            auto* image = e.rect->gameObject().AddComponent<engine::UiImage>();
            image->SetColor(Color::Clear());
            e.graphic = image;
            g = image;
        }
        g->SetRaycastTarget(true);
        break;
    }
}

// Works on a copy of the node, so the caller's may go away. Without a parent the layer goes under
// the root, and its coordinates are taken from the parent's top-left corner because the origin is
// zero.
PlimoFigmaScreen::Entry& PlimoFigmaScreen::Add(const PlimoFigmaNode& node, GameObject* parent) {
    if (!parent) parent = root_ ? &root_->gameObject() : nullptr;
    return Build(std::make_shared<const PlimoFigmaNode>(node), parent, {0, 0}, "");
}

PlimoFigmaScreen::Entry& PlimoFigmaScreen::Build(std::shared_ptr<const PlimoFigmaNode> node,
                                                 GameObject* parent, Vec2 origin,
                                                 const std::string& parentPath) {
    const PlimoFigmaNode& n = *node;
    bool exported = n.IsImage() && n.aw > 0;
    // Images with exported bounds use those instead of the layer's own box, since the picture may
    // be larger than the layer.
    float bx = exported ? n.ax : n.x, by = exported ? n.ay : n.y;
    float bw = exported ? n.aw : n.w, bh = exported ? n.ah : n.h;

    // The shadows are separate objects created before the layer, so they are drawn beneath it.
    // Text layers get theirs in AddText.
    if (!n.IsImage() && !n.IsText()) AddShadows(n, parent, origin);

    // Layer coordinates are absolute on the page, so the parent's origin is subtracted: a layer at
    // x 130 in a group at x 100 gets a local x of 30.
    engine::RectTransform* rect = Rect(n.name, parent, bx - origin.x, by - origin.y, bw, bh);
    // This reference is returned after the children have added entries of their own, and Find and
    // In hand out pointers as well. entries_ must therefore be a container that keeps its elements
    // in place as it grows, which std::vector does not.
    Entry& entry = entries_.emplace_back();
    entry.node = node;
    entry.path = parentPath + "/" + n.name;
    entry.rect = rect;
    // Kept so that ApplyViewport can start from the design position each time.
    entry.originalPosition = rect->AnchoredPosition();

    // An image wins over text, and text over a panel. A layer that is none of these is a bare
    // group: it has a rect for its children but no graphic.
    if (n.IsImage()) {
        AddImage(n, *rect, bw, bh, entry);
    } else if (n.IsText()) {
        AddText(n, *rect, entry);
    } else if (PlimoFigmaNode::HasColor(n.top) || PlimoFigmaNode::HasColor(n.border) || n.clip) {
        AddPanel(n, *rect, entry);
    }

    const std::string path = entry.path;
    // Children share ownership with their parent's node, so any one entry keeps the whole tree
    // alive. Building them after the parent puts them later in entries_ and under its rect.
    for (const PlimoFigmaNode& child : n.children)
        Build(std::shared_ptr<const PlimoFigmaNode>(node, &child), &rect->gameObject(), {n.x, n.y},
              path);
    return entry;
}

// Imitates blur with stacked surfaces, largest first, so that their alpha builds up toward the
// middle. Blur 20 gives eight layers that reach from 16 down to 2 units beyond the layer, each
// with a ninth of the shadow's alpha times the opacity.
void PlimoFigmaScreen::AddShadows(const PlimoFigmaNode& n, GameObject* parent, Vec2 origin) {
    for (const PlimoFigmaShadow& s : n.shadows) {
        int layers = s.blur > 0 ? kBlurLayers : 1;
        Color c = ColorOf(s.color);
        c.a *= n.opacity / static_cast<float>(layers + 1);
        for (int k = layers; k >= 1; --k) {
            float b = s.blur * kBlurSpreadPerLayer * static_cast<float>(k);
            engine::RectTransform* rect = Rect(n.name + " shadow", parent, n.x - origin.x + s.x - b,
                                               n.y - origin.y + s.y - b, n.w + 2 * b, n.h + 2 * b);
            FigmaSurface* surface = AddSurface(*rect);
            surface->SetTopColor(c);
            surface->SetBottomColor(c);
            // The corner radius grows with the spread, which keeps the outline parallel to the
            // layer's edge.
            surface->SetRadius(b + n.radius);
        }
    }
}

void PlimoFigmaScreen::AddImage(const PlimoFigmaNode& n, engine::RectTransform& rect, float w,
                                float h, Entry& entry) {
    std::string artKey = PlimoLanguage::ArtKey(n.asset);
    auto* image = rect.gameObject().AddComponent<engine::UiImage>();
    image->SetRaycastTarget(false);
    image->SetColor({1, 1, 1, n.opacity});
    // Recorded before the sprite is loaded, so the entry has a graphic even when the art is
    // missing.
    entry.graphic = image;
    auto sprite = Art(artKey);
    if (!sprite) {
        // Without its sprite the layer draws nothing rather than a white box.
        image->SetEnabled(false);
    } else {
        image->SetSprite(sprite);
        if (n.slice > 0) SetSliced(*image, artKey, n.slice, h);
        image->SetPreserveAspect(n.fit);
    }
    // Receives the original asset key and not the translated one, and runs whether or not the
    // sprite was found.
    PlimoLanguage::LabelArt(n.asset, rect, w, h, Jua());
}

void PlimoFigmaScreen::AddText(const PlimoFigmaNode& n, engine::RectTransform& rect, Entry& entry) {
    GameObject& o = rect.gameObject();
    auto* text = o.AddComponent<engine::UiText>();
    o.AddComponent<PlimoCrispText>();
    // The display font takes priority over bold.
    text->SetFont(n.font == "jua" ? Jua() : n.bold ? bold_ : regular_);
    text->SetText(PlimoLanguage::T(n.text));
    PlimoLanguage::FitFont(*text);
    text->SetFontSize(PlimoType::Snap(n.size));
    text->SetAlignment(n.align == "CENTER"  ? engine::TextAnchor::MiddleCenter
                       : n.align == "RIGHT" ? engine::TextAnchor::MiddleRight
                                            : engine::TextAnchor::MiddleLeft);
    text->SetAlignByGeometry(true);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    Color color = ColorOf(n.top);
    // Opacity multiplies the colour's own alpha: 0.8 at opacity 0.5 gives 0.4.
    color.a *= n.opacity;
    text->SetColor(color);
    entry.graphic = text;
    entry.text = text;

    // A gradient is added only for two different colours. The text itself then turns white and
    // keeps just the opacity, because the gradient supplies the colour.
    if (PlimoFigmaNode::HasColor(n.top) && PlimoFigmaNode::HasColor(n.bottom) &&
        ColorOf(n.top) != ColorOf(n.bottom)) {
        o.AddComponent<FigmaTextGradient>()->SetColors(ColorOf(n.top), ColorOf(n.bottom));
        text->SetColor({1, 1, 1, n.opacity});
    }
    // An outline needs both a width and a colour, and either one alone draws nothing.
    if (n.stroke > 0 && PlimoFigmaNode::HasColor(n.border)) {
        auto* outline = o.AddComponent<engine::Outline>();
        outline->SetEffectColor(ColorOf(n.border));
        outline->SetEffectDistance({n.stroke, n.stroke});
    }
    for (const PlimoFigmaShadow& s : n.shadows) {
        auto* shadow = o.AddComponent<engine::Shadow>();
        shadow->SetEffectColor(ColorOf(s.color));
        // The sign of y flips because the design counts downward: a shadow 4 below the text gets
        // -4. The blur is not used for texts.
        shadow->SetEffectDistance({s.x, -s.y});
    }
}

void PlimoFigmaScreen::AddPanel(const PlimoFigmaNode& n, engine::RectTransform& rect,
                                Entry& entry) {
    const bool hasTop = PlimoFigmaNode::HasColor(n.top);
    FigmaSurface* surface = AddSurface(rect);
    // Without a top colour the fill is clear, and without a bottom colour the panel is flat in the
    // top colour.
    Color top = hasTop ? ColorOf(n.top) : Color::Clear();
    Color bottom = PlimoFigmaNode::HasColor(n.bottom) ? ColorOf(n.bottom) : top;
    if (n.clip && !n.children.empty() && !hasTop) {
        // The mask needs a painted shape; it stays hidden, so the group itself draws nothing.
        top = bottom = Color::White();
    }
    surface->SetTopColor(top);
    surface->SetBottomColor(bottom);
    surface->SetCenterColor(top);
    surface->SetBorderColor(PlimoFigmaNode::HasColor(n.border) ? ColorOf(n.border)
                                                               : Color::Clear());
    surface->SetRadius(n.radius);
    surface->SetBorderWidth(n.stroke);
    surface->SetColor({1, 1, 1, n.opacity});
    surface->SetRadial(n.radial);
    entry.graphic = surface;
    if (n.clip && !n.children.empty()) {
        // The mask's shape is shown only when the layer has a fill of its own. A clipping layer
        // without children gets no mask.
        rect.gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(hasTop);
    }
}

// ---- lookups and texts

PlimoFigmaScreen::Entry* PlimoFigmaScreen::Find(std::string_view name) {
    // Parents come before their children, so among layers with the same name the outermost on the
    // first branch wins.
    for (Entry& e : entries_) {
        if (e.node->name == name) return &e;
    }
    return nullptr;
}

PlimoFigmaScreen::Entry* PlimoFigmaScreen::Id(std::string_view id) {
    for (Entry& e : entries_) {
        if (e.node->id == id) return &e;
    }
    return nullptr;
}

// Returns the layers below any layer of this name, but not that layer itself. For "card" the path
// "/page/card/title" contains "/card/", while "/page/card" does not. The closing slash also keeps
// "card" from matching "cards".
std::vector<PlimoFigmaScreen::Entry*> PlimoFigmaScreen::In(std::string_view name) {
    std::string needle;
    needle.reserve(name.size() + 2);
    needle.append("/").append(name).append("/");
    std::vector<Entry*> found;
    for (Entry& e : entries_) {
        if (e.path.find(needle) != std::string::npos) found.push_back(&e);
    }
    return found;
}

// Changes every text layer with this name, whereas TextIn changes just the first text inside a
// group.
void PlimoFigmaScreen::Text(std::string_view name, std::string_view value) {
    for (Entry& e : entries_) {
        if (e.node->name == name) e.SetText(value);
    }
}

void PlimoFigmaScreen::TextIn(std::string_view parent, std::string_view value) {
    for (Entry* e : In(parent)) {
        if (e->text) {
            e->SetText(value);
            return;
        }
    }
}

// ---- tap areas

engine::Button* PlimoFigmaScreen::Wire(std::string_view name, std::function<void()> action,
                                       bool enabled) {
    // An unknown name makes Find return null, which the other overload passes on as a null button.
    return Wire(Find(name), std::move(action), enabled);
}

engine::Button* PlimoFigmaScreen::Wire(Entry* entry, std::function<void()> action, bool enabled) {
    if (!entry || !entry->rect) return nullptr;
    engine::RectTransform& visual = *entry->rect;
    Vec2 size = visual.Size();
    // Small layers get a larger tap area centred on them. If kMinTouch were 44, a 30 x 60 layer
    // would get a 44 x 60 area starting at x -7. As a child of the layer, it moves along with it.
    engine::RectTransform* area =
        Rect("Touch " + entry->node->name, &visual.gameObject(),
             -std::max(0.f, kMinTouch - size.x) / 2, -std::max(0.f, kMinTouch - size.y) / 2,
             std::max(size.x, kMinTouch), std::max(size.y, kMinTouch));
    GameObject& o = area->gameObject();
    auto* target = o.AddComponent<engine::UiImage>();
    // Layers are built with raycasts off, so this clear image is what receives the tap.
    target->SetColor(Color::Clear());
    auto* button = o.AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    button->SetInteractable(enabled);
    // The button may outlive this screen object: it keeps its own copy of the sound hook.
    button->OnClick().Add([sound = sound_, action = std::move(action)] {
        if (sound) sound("tap");
        if (action) action();
    });
    auto* feedback = o.AddComponent<PlimoPressFeedback>();
    feedback->SetVisual(&visual);
    feedback->SetButton(button);
    return button;
}

// ---- re-layout

Vec2 PlimoFigmaScreen::EdgePosition(Vec2 originalPosition, Vec2 offset) {
    // The offset counts y downward and the position upward: (10, -20) with offset (5, 30) becomes
    // (15, -50).
    return {originalPosition.x + offset.x, originalPosition.y - offset.y};
}

void PlimoFigmaScreen::ApplyViewport(const PlimoViewport& viewport) {
    engine::RectTransform* root = root_.Get();
    if (!root) return;
    GameObject& rootObject = root->gameObject();
    // The root's mask and graphic are tied to the design frame and would cut off or frame the
    // layers that now reach past it.
    if (auto* mask = rootObject.GetComponent<engine::Mask>()) mask->SetEnabled(false);
    if (auto* graphic = rootObject.GetComponent<engine::Graphic>()) graphic->SetEnabled(false);
    if (!keepBackground_) {
        if (Entry* background = Find("background")) background->Visible(false);
    }
    if (Entry* indicator = Find("home-indicator")) indicator->Visible(false);

    const engine::Rect screen = viewport.screenBounds();
    for (Entry& e : entries_) {
        engine::RectTransform* rect = e.rect.Get();
        // Only the root's direct children are moved, and deeper layers follow their parents.
        if (!rect || rect->ParentRectTransform() != root) continue;
        const PlimoFigmaNode& n = *e.node;
        // A dim smaller than the page is not stretched over the screen but anchored like an
        // ordinary layer.
        if (n.IsDim() && n.w >= PlimoViewport::DesignSize.x && n.h >= PlimoViewport::DesignSize.y) {
            rect->SetAnchoredPosition({screen.x, -screen.y});
            rect->SetSizeDelta(screen.Size());
        } else if (n.name == "result-bg" || (keepBackground_ && n.name == "background")) {
            // Backgrounds get the viewport's cover rect for their design size, so both place and
            // size change here.
            engine::Rect cover = viewport.CoverRect({n.w, n.h});
            rect->SetAnchoredPosition({cover.x, -cover.y});
            rect->SetSizeDelta(cover.Size());
        } else {
            Vec2 offset = viewport.Anchor(n.name, engine::Rect(n.x, n.y, n.w, n.h));
            // Starts from the original position and not the current one, so repeated viewport
            // changes do not add up.
            rect->SetAnchoredPosition(EdgePosition(e.originalPosition, offset));
            // A moving layer starts its motion again from the new place.
            if (auto* alive = rect->gameObject().GetComponent<PlimoAlive>()) alive->Rebase();
        }
    }
}

}  // namespace plimo
