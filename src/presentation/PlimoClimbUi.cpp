/*
 * Builds the run's whole interface under one canvas and keeps it in step with the game loop.
 * OnCreate loads the fonts, checks the layout pages and then calls Build, which creates the
 * screens, binds them to a GameUiView and lays them out. From then on OnUpdate starts a run that
 * waits in its title phase, and OnLateUpdate refits the layout before it passes the loop to the
 * screens. The canvas reference doubles as the sign that Build ran: while it is empty, both frame
 * methods do nothing. The static helpers create the panels, images and texts for the screens.
 */
#include "presentation/PlimoClimbUi.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "menus/PlimoPrototype.h"
#include "presentation/GameUiView.h"
#include "presentation/PlimoClimb.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoViewport.h"
#include "services/ShopCategory.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoIdle.h"
#include "ui/PlimoToast.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Set at the start of OnCreate, so Current() also returns an instance that stopped before Build
// and has neither canvas nor view.
engine::Ref<PlimoClimbUi> gCurrent;

constexpr const char* FacesFolder = "PlimoLeap/Faces/";
constexpr Color RimColor = Color::FromBytes(0xfc, 0xe7, 0xde);
constexpr Vec2 RimDistance{1.2f, -1.2f};
constexpr float MilkShadowDrop = 1.625f;
// Compared with a squared distance, so it stands for 0.00001 pixel: a screen that grows by a
// single pixel gives 1 and counts as changed.
constexpr float SameScreen = 1e-10f;

}  // namespace

PlimoClimbUi* PlimoClimbUi::Current() {
    return gCurrent.Get();
}

// ---- building blocks

Color PlimoClimbUi::Hex(std::string_view hex) {
    std::optional<Color> c = Color::ParseHtml("#" + std::string(hex));
    return c ? c->WithAlpha(1) : Color::Clear();
}

FigmaSurface* PlimoClimbUi::Surface(GameObject* parent, float x, float y, float w, float h,
                                    Color top, Color bottom, float radius, Color border,
                                    float borderWidth) {
    engine::RectTransform* r = PlimoFigmaScreen::Rect("Surface", parent, x, y, w, h);
    auto* s = r->gameObject().AddComponent<FigmaSurface>();
    // Panels are decoration: a pointer passes through them to whatever lies behind.
    s->SetRaycastTarget(false);
    s->SetTopColor(top);
    s->SetBottomColor(bottom);
    s->SetRadius(radius);
    s->SetBorderColor(border);
    s->SetBorderWidth(borderWidth);
    s->SetVerticesDirty();
    return s;
}

FigmaSurface* PlimoClimbUi::Flat(GameObject* parent, float x, float y, float w, float h,
                                 std::string_view hex, float radius) {
    const Color c = Hex(hex);
    return Surface(parent, x, y, w, h, c, c, radius, Color::Clear(), 0);
}

engine::RectTransform* PlimoClimbUi::Stretch(std::string_view name, GameObject* parent) {
    GameObject* o = GameObject::Create(std::string(name), parent);
    auto& r = engine::RectTransform::Of(*o);
    // Anchors are fractions of the parent, so -1 to 2 reaches one parent size past each side: for
    // a parent 390 wide, from -390 to 780.
    r.SetAnchors({-1, -1}, {2, 2});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    return &r;
}

engine::UiImage* PlimoClimbUi::Full(std::string_view name, GameObject* parent,
                                    std::shared_ptr<engine::Sprite> sprite) {
    GameObject* o = GameObject::Create(std::string(name), parent);
    auto& r = engine::RectTransform::Of(*o);
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    auto* image = o->AddComponent<engine::UiImage>();
    image->SetRaycastTarget(false);
    // The test has to come before the move on the next line, which leaves the local pointer empty.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
    return image;
}

std::shared_ptr<engine::Sprite> PlimoClimbUi::Face(std::string_view name) {
    if (name.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(std::string(FacesFolder) + std::string(name));
}

engine::UiText* PlimoClimbUi::Label(GameObject* parent, std::string_view value, float x, float y,
                                    float w, float h, int size, engine::TextAnchor align,
                                    std::shared_ptr<engine::Font> font) {
    engine::RectTransform* r = PlimoFigmaScreen::Rect("Text", parent, x, y, w, h);
    auto* text = r->gameObject().AddComponent<engine::UiText>();
    r->gameObject().AddComponent<PlimoCrispText>();
    text->SetFont(std::move(font));
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(Navy);
    text->SetAlignment(align);
    text->SetRaycastTarget(false);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    return text;
}

// Accepts a null text, so callers may pass a label that was not built.
void PlimoClimbUi::SetText(engine::UiText* text, const std::string& value) {
    if (text && text->GetText() != value) text->SetText(value);
}

// Adds a new Outline component on each call, so call it once for a text; a null text is ignored.
void PlimoClimbUi::Rim(engine::UiText* text) {
    if (!text) return;
    auto* outline = text->gameObject().AddComponent<engine::Outline>();
    outline->SetEffectColor(RimColor);
    outline->SetEffectDistance(RimDistance);
}

FigmaSurface* PlimoClimbUi::MilkPlate(GameObject* parent, float w, float h, float radius) {
    // The shadow is created first so that the plate, a later sibling, draws over it and leaves
    // only the lower strip of 1.625 units showing.
    Surface(parent, 0, MilkShadowDrop, w, h, HudShadow, HudShadow, radius, Color::Clear(), 0)
        ->gameObject()
        .SetName("Shadow");
    return Surface(parent, 0, 0, w, h, Hex(MilkTop), Hex(MilkBottom), radius, Color::Clear(), 0);
}

// Scaling happens around the pivot, so the point `about` would drift; the shift cancels that
// drift. With size 100 x 40, pivot (0, 1), the centre as `about` and scale 1.2, the position moves
// by (-10, +4). The scale is set outright but the shift is added to the current position, so a
// caller that animates the scale must restore the position before each call.
void PlimoClimbUi::Grow(engine::RectTransform* r, Vec2 about, float scale) {
    if (!r) return;
    r->transform().SetLocalScale({scale, scale});
    const Vec2 size = r->SizeDelta();
    const Vec2 pivot = r->Pivot();
    r->SetAnchoredPosition(r->AnchoredPosition() +
                           Vec2{(1 - scale) * (about.x - pivot.x) * size.x,
                                (1 - scale) * (about.y - pivot.y) * size.y});
}

void PlimoClimbUi::Centre(engine::RectTransform* r) {
    if (!r) return;
    const Vec2 size = r->SizeDelta();
    // Read before SetPivot, because the shift is the distance between the old pivot and the new
    // one. For size 100 x 40 and pivot (0, 1) it is (50, -20).
    const Vec2 pivot = r->Pivot();
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(r->AnchoredPosition() +
                           Vec2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
}

engine::UiImage* PlimoClimbUi::ArtImage(GameObject* parent, std::string_view key, float x, float y,
                                        float w, float h, bool keepAspect) {
    engine::RectTransform* r = PlimoFigmaScreen::Rect(key, parent, x, y, w, h);
    auto* image = r->gameObject().AddComponent<engine::UiImage>();
    image->SetRaycastTarget(false);
    auto sprite = PlimoFigmaScreen::Art(key);
    // A missing sprite turns the image off but still returns it, so callers get a valid pointer
    // and the layout keeps its place.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(keepAspect);
    return image;
}

// Can be called again to change the creature: the sprite is replaced, and without one the image is
// switched off. A null image is ignored.
void PlimoClimbUi::ShowEquippedPlimo(engine::UiImage* image) {
    if (!image) return;
    auto sprite = PlimoPrototype::EquippedHudPlimo();
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    PlimoIdle::Watch(&image->gameObject());
}

// The argument is ignored: whatever kind a screen names, the same click plays with the same
// volume, jitter and cooldown.
void PlimoClimbUi::Sound(std::string_view) {
    PlimoAudio::Play(ClickSound, ClickVolume, PitchJitter, PlimoAudio::DefaultCooldown);
}

void PlimoClimbUi::Retry() {
    // Reset before the load so that the new run does not begin at the time scale the old one ended
    // with.
    engine::Time::SetScale(1);
    engine::SceneManager::Load(GameScenes::PlimoRun);
}

void PlimoClimbUi::OpenSettings() {
    pause_.OpenSettings();
}

void PlimoClimbUi::CloseSettings() {
    pause_.CloseSettings();
}

// Both the loop and the scenery are looked up on each call, so the result follows a scene change
// without any binding.
float PlimoClimbUi::HandDanger() {
    const GameLoop* loop = GameLoop::Current();
    const PlimoClimb* climb = PlimoClimb::Current();
    return climb && loop && loop->IsPlaying() ? climb->HandDanger() : 0;
}

// ---- lifecycle

void PlimoClimbUi::OnCreate() {
    gCurrent = this;
    font_ = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    // The fonts fall back in a chain: a missing regular font becomes the engine's default, and a
    // missing bold one becomes whatever the regular font resolved to. The regular font must
    // therefore be settled first.
    if (!font_) font_ = engine::Font::Default();
    bold_ = engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold");
    if (!bold_) bold_ = font_;
    health_ = engine::Objects::FindFirstOfType<PlayerHealth>();
    // Without the layout pages of its overlays the run could be paused but never resumed or
    // ended: the plain interface drawn in code takes over the whole run instead.
    for (const char* page : LayoutPages) {
        // What keeps the page from building is logged where it is found.
        if (!PlimoFigmaScreen::Problem(page).empty()) {
            engine::Log::Error(std::string("[PlimoClimbUi] without the layout page '") + page +
                               "' the run shows its plain interface");
            // Leaving here keeps canvas_ empty and creates no GameUiView. PrototypeHud::OnGui
            // draws only while there is no such view, which is how the plain interface takes over.
            return;
        }
    }
    // Input objects are added only if the scene has no event system yet, so that there are not two
    // of them handling the same pointer.
    if (!engine::EventSystem::Current()) {
        GameObject* input = GameObject::Create("Input");
        input->AddComponent<engine::EventSystem>();
        input->AddComponent<engine::PointerInputModule>();
    }
    Build();
    PlimoToast::TellWhenNotSaving(bold_);
}

void PlimoClimbUi::Build() {
    GameObject* canvas = GameObject::Create("Plimo Climb UI", &gameObject());
    engine::RectTransform::Of(*canvas);
    // Kept inactive while it is filled, and switched on at the end, once the view has its bindings
    // and the large pictures are held back.
    canvas->SetActive(false);
    canvas->AddComponent<engine::Canvas>()->SetSortOrder(SortOrder);
    canvas->AddComponent<engine::GraphicRaycaster>();
    canvas_ = canvas;

    // Parented to the canvas and not to the 390 x 844 frame, so the flashes are not tied to the
    // fitted area. Built first, they lie behind the screens that follow.
    hud_.BuildFlashes(*this, canvas);
    engine::RectTransform* root = PlimoFigmaScreen::Rect(
        "Safe 390 x 844", canvas, 0, 0, PlimoViewport::DesignSize.x, PlimoViewport::DesignSize.y);
    // The screens built below receive only this object and reach the frame, canvas and fonts
    // through its accessors, so those members must be set before the first of these Build calls.
    root_ = root;
    engine::RectTransform* climb =
        PlimoFigmaScreen::Rect("Climb", &root->gameObject(), 0, 0, PlimoViewport::DesignSize.x,
                               PlimoViewport::DesignSize.y);
    hud_.Build(*this, &climb->gameObject());
    cards_.Build(*this);
    // The record toast is built when it first shows; its pictures load now.
    PlimoFigmaScreen::Art(ClimbRecordToast::PanelArt);
    PlimoFigmaScreen::Art(ClimbRecordToast::TrophyArt);
    pause_.Build(*this);
    result_.Build(*this);
    revive_.Build(*this);
    // An empty page: the view needs a title screen to bind, but OnUpdate leaves the title phase as
    // soon as it sees it.
    engine::RectTransform* title =
        PlimoFigmaScreen::Rect("Title", &root->gameObject(), 0, 0, PlimoViewport::DesignSize.x,
                               PlimoViewport::DesignSize.y);

    // Added after all the screens, because the bindings copy roots and buttons that exist only
    // once each screen is built.
    auto* view = canvas->AddComponent<GameUiView>();
    GameUiView::Bindings& b = view->bind;
    b.titleScreen = &title->gameObject();
    b.hudScreen = &climb->gameObject();
    b.pauseScreen = pause_.PauseRoot();
    b.gameOverScreen = result_.Root();
    b.augmentScreen = cards_.Root();
    b.augments = cards_.Choices();
    b.rerollButton = cards_.RerollButton();
    b.rerollLabel = cards_.RerollSource();
    b.pauseButton = hud_.PauseButton();
    b.resumeButton = pause_.ResumeButton();
    b.menuButton = pause_.HomeButton();
    b.restartButton = result_.HomeButton();
    b.impactFlash = hud_.HurtFlash();
    b.compactHud = true;
    view_ = view;

    // The settings and the result hold their large pictures only around their cue.
    pause_.HoldArtUntilDue(*canvas);
    result_.HoldArtUntilDue(*canvas);
    canvas->SetActive(true);
    // Forced because nothing has been laid out yet. It also prepares the texts, which needs the
    // complete canvas.
    ApplyViewport(true);
}

// Remembers the size and safe area it last used and returns early when neither differs, which
// makes it cheap to call each frame. A safe area that changes alone, with the size the same, still
// causes a new layout.
bool PlimoClimbUi::ApplyViewport(bool force) {
    const Vec2 size{static_cast<float>(engine::Screen::Width()),
                    static_cast<float>(engine::Screen::Height())};
    const engine::Rect safe = engine::Screen::SafeArea();
    if (!force && laidOut_ && (size - screen_).SqrMagnitude() < SameScreen && safe == safe_)
        return false;
    screen_ = size;
    safe_ = safe;
    laidOut_ = true;
    const PlimoViewport viewport(size, safe);
    PlimoViewport::Fit(root_.Get(), viewport);
    pause_.Layout(viewport);
    result_.Layout(viewport);
    hud_.Layout(viewport);
    // Must come last: the glyphs are prepared for the size each text draws at, which depends on
    // the fitting just done.
    PrepareTexts();
    return true;
}

// Every text of the screens at the size it draws on this screen, each counter with every
// digit, and every card of the deck: no glyph is rasterised in the frame a screen first shows.
void PlimoClimbUi::PrepareTexts() {
    if (!canvas_) return;
    constexpr std::string_view CounterMarks = "0123456789,.+-/ m";
    // The argument includes inactive objects, which is the point here: most overlays are hidden
    // while this runs.
    for (engine::UiText* text : canvas_->GetComponentsInChildren<engine::UiText>(true)) {
        if (!text->Enabled()) continue;
        const std::string& shown = text->GetText();
        text->Prepare(shown);
        // An empty text counts as a counter too, since it may receive its number later. "12 m"
        // qualifies, a plain word such as "Pause" does not and only has its own letters prepared.
        const bool counter = shown.empty() || shown.find_first_of("0123456789") != shown.npos;
        if (!counter) continue;
        text->Prepare(CounterMarks);
        // Alone too, so a best-fit counter prepares them at the size a short value draws at.
        for (char mark : CounterMarks)
            text->Prepare(std::string_view(&mark, 1));
    }
    cards_.PrepareTexts();
}

// The loop can be null here; the title check guards against that, and the pause screens still get
// their tick with the null pointer.
void PlimoClimbUi::OnUpdate() {
    if (!canvas_) return;
    GameLoop* loop = GameLoop::Current();
    if (loop && loop->State() == E_PHASE::TITLE) loop->StartFromUi();
    pause_.Tick(loop);
}

void PlimoClimbUi::OnLateUpdate() {
    if (!canvas_) return;
    // Comes before the screens update, so after a rotation or resize they work on the new layout
    // in the same frame. It runs even without a loop.
    ApplyViewport(false);
    GameLoop* loop = GameLoop::Current();
    if (!loop) return;
    PlayerHealth* health = health_.Get();
    // Without a health component the HUD is given 0.
    hud_.Update(*loop, health ? health->Current() : 0, HandDanger());
    cards_.Update(*loop, *this);
    revive_.Update(*loop, *this);
    result_.Update(*loop, *this);
}

void PlimoClimbUi::OnDestroy() {
    // Clears the pointer only if it still names this instance. When a newer interface has already
    // registered itself, the old one's destruction must not erase it.
    if (gCurrent == this) gCurrent.Reset();
}

}  // namespace plimo
