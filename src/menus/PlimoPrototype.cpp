/*
 * Runs the menu: OnCreate builds the canvas, background, safe frame, fonts and tap sounds once,
 * and Show then builds one page at a time inside that frame. Show drops the old page, builds the
 * new one from its layout, hands five known names to their Bind method, and ends with a forced fit
 * to the screen. State lives in saved preferences, the inventory and fields such as themePick,
 * previewPlimo, shopTab and the scroll values, so a handler usually changes a value and calls Show
 * again instead of patching the controls. OnUpdate refits the page when the screen changes, moves
 * the living creature and answers Escape.
 */
#include "menus/PlimoPrototype.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "presentation/PlimoClimb.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoLanguage.h"
#include "services/PlimoMenuAudio.h"
#include "services/PlimoPreferences.h"
#include "services/SaveSpace.h"
#include "services/Sfx.h"
#include "services/ShopCatalog.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoAlive.h"
#include "ui/PlimoBubbles.h"
#include "ui/PlimoConfirm.h"
#include "ui/PlimoIdle.h"
#include "ui/PlimoPressFeedback.h"
#include "ui/PlimoSliderInput.h"
#include "ui/PlimoToast.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using Entry = PlimoFigmaScreen::Entry;

constexpr const char* kKoreanFont = "PlimoLeap/Korean";
constexpr const char* kBoldFont = "PlimoLeap/Figma/Bold";
// The order is fixed by Sound, which picks a clip by index: 0 for a tap, 2 for back, 1 for other
// kinds. taps_ is filled in this same order.
constexpr std::array<const char*, 3> kTapSounds{Sfx::UiClick, Sfx::UiConfirm, Sfx::UiBack};

// Plays the outcome of an action, such as a purchase, an equip or an error, through PlimoAudio.
// Plain taps go through PlimoPrototype::Sound and its preloaded clips instead.
void PlayUi(const char* sound) {
    PlimoAudio::Play(sound, 1, 0, PlimoAudio::DefaultCooldown);
}

std::string Thousands(int value) {
    return engine::Format::Apply("{0:N0}", value);
}

// The layers a theme dresses in its own pictures, and the pictures they are drawn from.
constexpr std::pair<const char*, const char*> kThemedLayers[] = {
    {"background", "hud_bg"}, {"counter", "hud_counter"}, {"bottom/menu", "hud_bottom_menu"}};

// The theme indexes ThemeKeys without a check, so it must be a valid index. The callers here pass
// 1 or higher.
std::string DessertArt(int theme) {
    return std::string("hud_dessert_") + PlimoPrototype::ThemeKeys[static_cast<size_t>(theme)];
}

// Gives null for a null entry and for one drawn by something other than a UiImage, so a lookup can
// be passed straight in and tested once.
engine::UiImage* ImageOf(Entry* entry) {
    return entry ? dynamic_cast<engine::UiImage*>(entry->graphic.Get()) : nullptr;
}

// The first entry of this name among `entries`.
Entry* FirstNamed(const std::vector<Entry*>& entries, std::string_view name) {
    for (Entry* e : entries) {
        if (e->Name() == name) return e;
    }
    // Part names repeat from row to row, so callers pass the parts of one row or card and get that
    // row's own part, or null when it has none.
    return nullptr;
}

// Gives an object a graphic to be touched through while drawing nothing itself, for controls whose
// visible picture sits on another object.
engine::UiImage* ClearHitImage(GameObject& object) {
    auto* image = object.AddComponent<engine::UiImage>();
    image->SetColor(Color::Clear());
    return image;
}

// A rounded gradient panel drawn over the whole of `rect`.
FigmaSurface* Panel(engine::RectTransform& rect, Color top, Color bottom, float radius,
                    Color border, float borderWidth) {
    auto* surface = rect.gameObject().AddComponent<FigmaSurface>();
    surface->SetTopColor(top);
    surface->SetBottomColor(bottom);
    surface->SetCenterColor(top);
    surface->SetRadius(radius);
    surface->SetBorderColor(border);
    surface->SetBorderWidth(borderWidth);
    // A panel is decoration unless told otherwise, so it does not take touches meant for the
    // control around it. Button turns this back on, since there the panel is the touch target.
    surface->SetRaycastTarget(false);
    return surface;
}

// A plain button on a code-built control, with press feedback on `visual`.
engine::Button* PlainButton(engine::RectTransform& hit, engine::RectTransform* visual,
                            std::function<void()> action) {
    auto* button = hit.gameObject().AddComponent<engine::Button>();
    button->SetTransition(engine::Button::Transition::None);
    // The target is whatever graphic the object already carries, so ClearHitImage or the like has
    // to run on `hit` before this call.
    button->SetTargetGraphic(hit.gameObject().GetComponent<engine::Graphic>());
    auto* feedback = hit.gameObject().AddComponent<PlimoPressFeedback>();
    feedback->SetVisual(visual ? visual : &hit);
    feedback->SetButton(button);
    button->OnClick().Add(std::move(action));
    return button;
}

}  // namespace

// ---- creation

void PlimoPrototype::OnCreate() {
    // StartClimb sets the scale to 1 as well, so menu and run both begin at normal speed whatever
    // was in force before.
    engine::Time::SetScale(1);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetPortraitOnly();
    // The welcome coins are only given under the game's own save prefix, so the run's settings
    // (which set it) first.
    PlimoClimb::UsePlimoLeap();
    // The run's creature frames are of no use on a menu page; a new run loads its own set.
    ClimbCreatureLook::LetGoOfRunFrames();
    PlimoInventory::GiveWelcomeCoins();

    // The fonts fall back in steps: a missing regular face becomes the engine's default, and a
    // missing bold face becomes the regular one. font_ can still be null after this, which
    // ShowTrouble checks for.
    font_ = engine::Resources::Load<engine::Font>(kKoreanFont);
    if (!font_) font_ = engine::Font::Default();
    designBold_ = engine::Resources::Load<engine::Font>(kBoldFont);
    if (!designBold_) designBold_ = font_;

    GameObject* canvas = GameObject::Create("Plimo Leap UI", &gameObject());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // Made before the safe frame, so it draws behind it.
    engine::RectTransform* full = RectNode("Full screen background", canvas, 0, 0, 390, 844);
    // Anchored and pivoted at the centre, so that when UpdateViewport changes the size the picture
    // grows evenly to both sides and keeps covering the screen.
    full->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    full->SetPivot({0.5f, 0.5f});
    full->SetAnchoredPosition({0, 0});
    auto* fullImage = full->gameObject().AddComponent<engine::UiImage>();
    fullImage->SetRaycastTarget(false);
    // Stays off until SetViewportBackground finds a picture for it; an enabled image without a
    // sprite would have nothing proper to show.
    fullImage->SetEnabled(false);
    viewportBackground_ = fullImage;
    root_ = RectNode("Safe 390 x 844", canvas, 0, 0, 390, 844);

    // Input needs one event system, so one is made only when the scene has none. It is created
    // without a parent and so is not tied to this object's hierarchy.
    if (!engine::Objects::FindFirstOfType<engine::EventSystem>()) {
        GameObject* input = GameObject::Create("Input");
        input->AddComponent<engine::EventSystem>();
        input->AddComponent<engine::PointerInputModule>();
    }
    sfx_ = PlimoMenuAudio::Get()->Effects();
    for (size_t i = 0; i < kTapSounds.size(); ++i)
        taps_[i] = engine::Resources::Load<engine::AudioClip>(PlimoAudio::ClipPath(kTapSounds[i]));

    Show(ScreenName.empty() ? std::string("Home") : ScreenName);
    // The creatures of the page before go, unless this one shows them too.
    PlimoIdle::LetGoOfUnshown();
    PlimoToast::TellWhenNotSaving(BoldOrRegular());
    PrefetchPageArt();
}

// What the next tap can show is decoded in the background now, so no page opens on a frame
// that decodes pictures: the shop catalogue with its icons (read by the taps that list the
// creatures), the other pages' pictures and every creature's frames (the creatures page and
// the shop's first tab).
void PlimoPrototype::PrefetchPageArt() {
    ShopCatalog::Active();
    for (const PageInfo& page : Pages) {
        if (ScreenName != page.screen) PlimoFigmaScreen::PrefetchArt(page.layout);
    }
    PlimoIdle::PrefetchAll();
}

// On the shop's themes tab: each theme's pictures for the page, applied the moment that theme
// is bought.
void PlimoPrototype::PrefetchThemeArt() {
    const auto prefetch = [](const std::string& key) {
        if (!key.empty())
            engine::Resources::PrefetchPicture(std::string(PlimoFigmaScreen::kImagesFolder) + key);
    };
    // Starts at 1 because theme 0 and below have no pictures of their own: ThemeHome leaves the
    // layout's art alone for them.
    for (int theme = 1; theme < static_cast<int>(ThemeKeys.size()); ++theme) {
        // ThemedKey looks at the page now built, so design_ must be in place before this runs. A
        // layer the page lacks gives an empty key, which prefetch skips.
        for (const auto& [name, asset] : kThemedLayers)
            prefetch(ThemedKey(name, asset, theme));
        prefetch(DessertArt(theme));
        // A theme bought here is put in force at once.
        PlimoClimb::PrefetchThemeArt(ThemeKeys[static_cast<size_t>(theme)]);
    }
}

void PlimoPrototype::OnDestroy() {
    // The next page or the run puts them in force again as it is made.
    PlimoClimb::ClearRunSettings();
}

void PlimoPrototype::OnUpdate() {
    // The fit goes first, so the creature's motion in the same frame starts from up-to-date
    // places. It returns early unless the screen size or safe area has changed. Back comes last
    // because it may replace the page the other calls work on.
    UpdateViewport(false);
    UpdateHome();
    UpdatePreview();
    const auto& keys = engine::Input::Keyboard();
    if (keys.Present() && keys.WentDown(engine::Key::Escape)) Back();
}

std::shared_ptr<engine::Font> PlimoPrototype::BoldOrRegular() const {
    return designBold_ ? designBold_ : font_;
}

// ---- controls built in code

engine::UiImage* PlimoPrototype::ArtImage(GameObject* parent, std::string_view key, float x,
                                          float y, float w, float h) {
    engine::RectTransform* rect = RectNode("Art " + std::string(key), parent, x, y, w, h);
    auto* image = rect->gameObject().AddComponent<engine::UiImage>();
    image->SetSprite(PlimoFigmaScreen::Art(key));
    image->SetRaycastTarget(false);
    return image;
}

engine::RectTransform* PlimoPrototype::Stretch(std::string_view name, GameObject* parent) {
    engine::RectTransform* rect = RectNode(name, parent, 0, 0, 0, 0);
    // Anchors from -1 to 2 make the rectangle three parents wide and high: under a 390 x 844
    // parent it spans 1170 x 2532, one full parent beyond each edge. Zero offsets keep it exactly
    // on those anchors.
    rect->SetAnchors({-1, -1}, {2, 2});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

FigmaSurface* PlimoPrototype::Surface(engine::RectTransform& rect, Color top, Color bottom,
                                      float radius, Color border, float borderWidth) {
    // Panel is local to this source file; this member lets the class's code elsewhere, such as
    // ShowTrouble, draw the same panel.
    return Panel(rect, top, bottom, radius, border, borderWidth);
}

engine::Button* PlimoPrototype::Button(GameObject* parent, std::string_view text, float x, float y,
                                       float w, float h, std::function<void()> action,
                                       bool enabled) {
    engine::RectTransform* rect = RectNode("Action " + std::string(text), parent, x, y, w, h);
    // A corner radius of half the height turns the ends into half circles: a button 58 high gets a
    // radius of 29.
    FigmaSurface* panel =
        Panel(*rect, {1, 0.94f, 0.43f, 1}, {0.99f, 0.69f, 0.01f, 1}, h / 2, Color::White(), 3);
    panel->SetRaycastTarget(true);
    engine::UiText* label =
        Label(&rect->gameObject(), text, 8, 0, w - 16, h, 19, TextAnchor::MiddleCenter);
    label->SetFont(BoldOrRegular());
    // Comes after SetFont, because the fit is made for the font the label then has.
    PlimoLanguage::FitFont(*label);
    label->SetColor(Color::White());
    label->gameObject().AddComponent<engine::Outline>()->SetEffectColor({0.8f, 0.45f, 0, 0.8f});
    auto* button = rect->gameObject().AddComponent<engine::Button>();
    button->SetTransition(engine::Button::Transition::None);
    button->SetTargetGraphic(panel);
    button->SetInteractable(enabled);
    if (!enabled) panel->SetColor({1, 1, 1, 0.5f});
    auto* feedback = rect->gameObject().AddComponent<PlimoPressFeedback>();
    feedback->SetVisual(rect);
    feedback->SetButton(button);
    // The sound is played before the action, since the action may replace the page this button
    // sits on. An empty action is allowed and leaves just the sound.
    button->OnClick().Add([this, action = std::move(action)] {
        Sound("tap");
        if (action) action();
    });
    return button;
}

// Recolours a button made by Button. A null button, or one without a FigmaSurface on its own
// object, is left as it is, so callers may pass the result of a failed lookup.
void PlimoPrototype::Tint(engine::Button* button, Color top, Color bottom) {
    if (!button) return;
    auto* panel = button->gameObject().GetComponent<FigmaSurface>();
    if (!panel) return;
    panel->SetTopColor(top);
    panel->SetBottomColor(bottom);
    panel->SetCenterColor(top);
    // The panel has been drawn already, so it is marked for redrawing with its new colours.
    panel->SetVerticesDirty();
    if (auto* outline = button->gameObject().GetComponentInChildren<engine::Outline>()) {
        outline->SetEffectColor({0.2f, 0.3f, 0.55f, 0.6f});
    }
}

// ---- page switching

void PlimoPrototype::Show(const std::string& name) {
    // A page that belongs to another menu scene is reached by loading that scene, and only when
    // the active scene is itself a menu scene and the target exists. Otherwise the page is built
    // in place. The scene path returns before ScreenName or the present page is touched.
    if (std::optional<std::string> scene = SceneOf(name)) {
        const engine::Scene* active = engine::SceneManager::Active();
        if (active && *scene != active->Name() && IsMenuScene(active->Name()) &&
            engine::SceneManager::Exists(*scene)) {
            engine::SceneManager::Load(*scene);
            return;
        }
    }
    ClearOverlay();
    if (engine::RectTransform* old = page_.Get()) {
        // Hidden at once, so a second tap in this frame finds nothing of the old page.
        old->gameObject().SetActive(false);
        engine::Objects::Destroy(&old->gameObject());
    }
    // Handlers on the old page call Show, so this often runs inside one of them. Entries taken
    // from the old design_ must not be used past this point, which is why the handlers here make
    // Show their last step.
    design_.reset();
    page_.Reset();
    homePlimo_.Reset();
    previewRect_.Reset();
    resetPill_.Reset();
    resetAnchor_.Reset();
    shopScrollView_.Reset();
    titleLogo_.Reset();
    // Set before the page is bound: BindPreviewMotion calls UpdatePreview straight away, and that
    // does nothing unless ScreenName is already "Characters".
    ScreenName = name;

    engine::RectTransform* root = root_.Get();
    if (!root) return;
    design_ = PlimoFigmaScreen::TryBuild(
        LayoutOf(name), &root->gameObject(), font_, designBold_,
        [this](std::string_view kind) { Sound(kind); }, false);
    // A layout that cannot be built ends in the trouble page, which sets page_ itself. Binding is
    // skipped, as the Bind methods use design_ without testing it.
    if (!design_) {
        ShowTrouble(PlimoFigmaScreen::Problem(LayoutOf(name)));
        return;
    }
    page_ = design_->Root();

    SetViewportBackground();
    ThemeHome(Theme());
    if (design_->Find("btn/back")) design_->Wire("btn/back", [this] { Show("Home"); });
    FitPlates();
    // A name outside these five still shows its layout, with the back button wired if it has one,
    // but no page-specific controls.
    if (name == "Home") {
        BindHome();
    } else if (name == "Themes") {
        BindThemes();
    } else if (name == "Characters") {
        BindPlimos();
    } else if (name == "Shop") {
        BindShop();
    } else if (name == "Settings") {
        BindSettings();
    }
    RefreshCoins();
    // Forced, because the screen has probably not changed since the last fit while the page is
    // new. It follows the Bind methods so that the entries they added or moved are fitted too, and
    // so that the reset pill is placed on its button.
    UpdateViewport(true);
    engine::Canvas::ForceUpdateCanvases();
}

void PlimoPrototype::FitPlates() {
    // Each plate is drawn for its Korean line; a longer translation widens it about its centre,
    // never past the page's margins.
    static constexpr std::array<std::pair<const char*, const char*>, 3> plates{{
        {"title", "top/title-plate"},
        {"shop-hint", "shop-hint-plate"},
        {"theme-hint", "theme-hint-plate"},
    }};
    for (const auto& [textName, plateName] : plates) {
        Entry* line = design_->Find(textName);
        Entry* plate = design_->Find(plateName);
        // Pages hold different plates, and a pair with either half absent is passed over.
        if (!line || !line->text || !plate || !plate->rect) continue;
        const float width = std::min(line->text->PreferredWidth() + 44, 366.f);
        engine::RectTransform& rect = *plate->rect;
        const float grow = width - rect.Size().x;
        if (grow <= 0) continue;
        const engine::Vec2 at = rect.AnchoredPosition();
        rect.SetAnchoredPosition({at.x - grow / 2, at.y});
        rect.SetSizeDelta({width, rect.Size().y});
        // Re-layout and PillRoom both work from originalPosition, so the shift is recorded there
        // as well; otherwise the next fit would put the widened plate back at its old left edge.
        plate->originalPosition.x -= grow / 2;
    }
}

// Closes one level per press: an open overlay first, then the page in favour of Home. On Home
// without an overlay it does nothing.
void PlimoPrototype::Back() {
    if (overlay_) {
        ClearOverlay();
    } else if (ScreenName != "Home") {
        Show("Home");
    }
}

void PlimoPrototype::ClearOverlay() {
    // This is a plain pointer that does not notice its target going, so it is cleared before the
    // overlay is destroyed. RefreshCoins and UpdateViewport then skip it.
    designOverlay_ = nullptr;
    if (engine::RectTransform* o = overlay_.Get()) {
        o->gameObject().SetActive(false);
        engine::Objects::Destroy(&o->gameObject());
    }
    overlay_.Reset();
}

void PlimoPrototype::StartClimb(int mode) {
    const auto& modes = GameTables::Modes();
    // A mode outside the table, such as the -1 passed by the start buttons, keeps the mode already
    // set. A valid one is stored before the scene loads, so the run starts under it.
    if (mode >= 0 && mode < static_cast<int>(modes.size())) {
        GameTables::SetMode(modes[static_cast<size_t>(mode)].id);
    }
    engine::Time::SetScale(1);
    engine::SceneManager::Load(GameScenes::PlimoRun);
}

void PlimoPrototype::Sound(std::string_view kind) {
    engine::AudioSource* sfx = sfx_.Get();
    if (!sfx) return;
    // "back" gives 2, "tap" gives 0, and other kinds give 1, the confirm sound. The effects volume
    // is read at the moment of playing, so a moved slider counts from the next tap on.
    const size_t index = kind == "back" ? 2 : kind == "tap" ? 0 : 1;
    if (!taps_[index]) return;
    sfx->PlayOneShot(taps_[index], PlimoPreferences::EffectsVolume() * SoundShare);
}

float PlimoPrototype::PillRoom(PlimoFigmaScreen& screen, const Entry& pill) {
    // Both are top-level layers: their design positions (top-left, y up) share one frame, and
    // re-layout moves the pill toward the right edge, never toward the title.
    const Entry* title = screen.Find("top/title-plate");
    // Infinity stands for no limit: there is no title plate to run into.
    if (!title || !title->rect || !pill.rect) return std::numeric_limits<float>::infinity();
    // FitPlates keeps originalPosition in step with a widened plate, so this position and the
    // current size below describe the same rectangle.
    const engine::Vec2 t = title->originalPosition, p = pill.originalPosition;
    const engine::Vec2 ts = title->rect->Size(), ps = pill.rect->Size();
    // With y pointing up, a box reaches from its y down to y minus its height. A title at -50 with
    // height 60 and a pill at -60 with height 40 overlap, since -50 > -100 and -60 > -110. Boxes
    // that share no height cannot collide, however wide the pill grows.
    const bool level = t.y > p.y - ps.y && p.y > t.y - ts.y;
    if (!level) return std::numeric_limits<float>::infinity();
    // The width the pill may take while its right edge stays where it is. With that edge at 378
    // and the title ending at 270, the room is 108 less PillTitleGap.
    return p.x + ps.x - (t.x + ts.x + PillTitleGap);
}

void PlimoPrototype::RefreshCoins() {
    const std::string coins = Thousands(PlimoInventory::Current().Coins());
    // The page and a layout-built overlay may each show the balance, so both are updated; either
    // may be null.
    for (PlimoFigmaScreen* screen : {design_.get(), designOverlay_}) {
        if (!screen) continue;
        for (const Entry& e : screen->Entries()) {
            if (e.Name() == "coin-amount") {
                if (e.rect) e.rect->SetSizeDelta({62, e.rect->Size().y});
                e.SetText(coins);
            } else if (e.Name() == "coin-text") {
                e.SetText(coins);
            }
        }
        // CoinPill is handed the width from the layout node and not the current one, so repeated
        // refreshes begin from the same figure however wide the last balance made the pill.
        if (Entry* pill = screen->Find("top/coins")) {
            CoinPill(pill, screen->Find("coin-icon"), screen->Find("coin-text"), pill->Node().aw,
                     true, PillRoom(*screen, *pill));
        }
    }
}

// ---- home

std::string PlimoPrototype::ThemedKey(const char* name, const char* asset, int theme) const {
    engine::UiImage* image = design_ ? ImageOf(design_->Find(name)) : nullptr;
    // An empty key tells callers that this page has no such picture layer.
    if (!image || !image->GetSprite()) return {};
    std::string key = HomeArt(asset, theme);
    // A layer showing a "_blank" picture gets the theme's "_blank" one, so dressing it in a theme
    // keeps it the same variant.
    if (image->GetSprite()->Name().ends_with("_blank")) key += "_blank";
    return key;
}

// Show calls this for whichever page it builds, so layers a page lacks are skipped. Theme 0 and
// below keep the pictures the layout came with.
void PlimoPrototype::ThemeHome(int theme) {
    if (theme <= 0 || !design_) return;
    for (const auto& [name, asset] : kThemedLayers) {
        const std::string key = ThemedKey(name, asset, theme);
        if (key.empty()) continue;
        // If the theme has no such picture the present one stays. ImageOf needs no test here,
        // because ThemedKey gives a key only when the image exists.
        if (auto sprite = PlimoFigmaScreen::Art(key))
            ImageOf(design_->Find(name))->SetSprite(sprite);
    }
    Entry* cupcake = design_->Find("cupcake");
    if (engine::UiImage* image = ImageOf(cupcake)) {
        if (auto sprite = PlimoFigmaScreen::Art(DessertArt(theme))) {
            image->SetSprite(sprite);
        }
        image->SetPreserveAspect(true);
        engine::RectTransform& rect = *cupcake->rect;
        // Moves the dessert about 8.7 left and 4.3 up. The step is added to the present place, so
        // it may be applied once per built page, and to originalPosition too, so that re-layout
        // does not undo it.
        const engine::Vec2 moved{-8.666667f, 4.3333335f};
        rect.SetAnchoredPosition(rect.AnchoredPosition() + moved);
        cupcake->originalPosition = cupcake->originalPosition + moved;
        rect.SetSizeDelta({93.4375f, 77.458336f});
    }
}

void PlimoPrototype::BindHome() {
    SetArt(design_->Find("plimo"), EquippedHudPlimo());
    TitleSign("top/sign");
    const int best = engine::Prefs::GetInt(SaveSpace::Key("BestHeight"), 0);
    design_->Text("best-value", engine::Format::Apply("{0:N0} m", best));

    design_->Wire("btn/게임 시작", [] { StartClimb(-1); });
    design_->Wire("btn/테마", [this] {
        // -1 means nothing picked yet; BindThemes then starts from the theme in use.
        themePick = -1;
        Show("Themes");
    });
    design_->Wire("btn/플리모", [this] {
        const std::string equipped = EquippedPlimoId();
        const std::vector<Plimo> list = Plimos();
        // Stays at the first creature if the equipped one is not in the list.
        previewPlimo = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == equipped) {
                previewPlimo = static_cast<int>(i);
                break;
            }
        }
        // NaN asks BindPlimos to work out a scroll that shows the equipped creature's row. A
        // number would be taken as a place to return to.
        plimoScroll = std::numeric_limits<float>::quiet_NaN();
        Show("Characters");
    });
    design_->Wire("btn/상점", [this] {
        shopScroll = 0;
        Show("Shop");
    });
    design_->Wire("btn/설정", [this] { Show("Settings"); });

    Lower(design_->Find("record"), HomeRecordDrop);
    Lower(design_->Find("btn/게임 시작"), HomeStartDrop);
    Liven();
    if (ShowTestCheats) TestCheats();

    if (Entry* plimo = design_->Find("plimo")) {
        homePlimo_ = plimo->rect;
        // Lies before the clock's start, so a freshly opened page does not act as if the creature
        // had just been tapped. The wired handler replaces it with the current unscaled time.
        homePokeAt_ = -9;
        homeFoot_ = HomePlimoFoot(*plimo);
        design_->Wire(plimo, [this] { homePokeAt_ = engine::Time::UnscaledNow(); });
    }
}

void PlimoPrototype::TitleSign(std::string_view name) {
    Entry* sign = design_->Find(name);
    engine::UiImage* image = ImageOf(sign);
    if (!image) return;
    // The logo is Korean lettering; another language keeps the blank sign with its own name
    // laid over it by the page's builder.
    if (PlimoLanguage::ArtKey(sign->Node().asset) != sign->Node().asset) return;
    // If the blank sign cannot be loaded, the picture already there stays and the logo is still
    // laid over it.
    if (auto blank = PlimoFigmaScreen::Art("hud_sign_blank")) image->SetSprite(blank);
    const PlimoFigmaNode& n = sign->Node();
    // The node's aw and ah are used when given, otherwise w and h. The logo is placed in fractions
    // of that size: on a 200 x 100 sign it starts at 42, 12 and measures 116 x 78, leaving equal
    // margins of 42 at the sides.
    const float aw = n.aw > 0 ? n.aw : n.w, ah = n.aw > 0 ? n.ah : n.h;
    engine::UiImage* logo = HudImage(&sign->rect->gameObject(), PlimoFigmaScreen::Art("hud_logo"),
                                     0.21f * aw, 0.12f * ah, 0.58f * aw, 0.78f * ah);
    logo->gameObject().SetName("Title logo");
    titleLogo_ = logo;
}

void PlimoPrototype::Liven() {
    struct Motion {
        const char* name;
        PlimoAlive::Kind kind;
        float amount, period, phase;
    };
    static constexpr std::array<Motion, 3> motions{{
        {"top/sign", PlimoAlive::Kind::Sway, 1.8f, 3.4f, 0},
        {"cupcake", PlimoAlive::Kind::Bob, 2.5f, 2.6f, 0.3f},
        {"btn/게임 시작", PlimoAlive::Kind::Breathe, 0.035f, 1.7f, 0},
    }};
    for (const Motion& m : motions) {
        // Names missing from the layout are skipped. The forced UpdateViewport at the end of Show
        // calls Rebase on these motions, so places changed while binding become the places they
        // move around.
        if (Entry* e = design_->Find(m.name)) {
            PlimoAlive::On(e->rect.Get(), m.kind, m.amount, m.period, m.phase);
        }
    }
    if (page_) PlimoBubbles::Fill(&page_->gameObject(), BubbleCount);
}

// Adds a small panel with an invincibility switch and a coin filler. BindHome calls it only when
// ShowTestCheats is set.
void PlimoPrototype::TestCheats() {
    if (!page_) return;
    const Color cream{1, 1, 1, 0.9f}, creamBottom{1, 0.95f, 0.9f, 0.9f};
    const Color orange{0.98f, 0.72f, 0.45f, 1};
    const Color yellow{1, 0.94f, 0.43f, 1}, gold{0.99f, 0.69f, 0.01f, 1};
    // Between the record and the creature's head, so that a worn star or bow stays in view.
    engine::RectTransform* panel =
        RectNode("Test cheats", &page_->gameObject(), 75, TestPanelTop, 240, 36);
    Panel(*panel, cream, creamBottom, 18, orange, 2);

    const bool invincible = PlimoPreferences::Invincible();
    engine::RectTransform* toggle =
        RectNode("Touch cheat/invincible", &panel->gameObject(), 6, 3, 120, 30);
    ClearHitImage(toggle->gameObject());
    Panel(*RectNode("Radio ring", &toggle->gameObject(), 4, 5, 20, 20), Color::White(),
          Color::White(), 10, HudBlue, 2);
    if (invincible) {
        Panel(*RectNode("Radio dot", &toggle->gameObject(), 9, 10, 10, 10), HudBlue, HudBlue, 5,
              Color::Clear(), 0);
    }
    engine::UiText* state = HudText(&toggle->gameObject(), invincible ? "무적 켜짐" : "무적 꺼짐",
                                    30, 0, 90, 30, 16, TextAnchor::MiddleLeft);
    state->SetColor(invincible ? HudBlue : HudNavy);
    PlainButton(*toggle, toggle, [this] {
        Sound("tap");
        // The stored value is read at the tap and flipped; rebuilding Home then redraws the ring,
        // dot and label from it.
        PlimoPreferences::SetInvincible(!PlimoPreferences::Invincible());
        Show("Home");
    });

    engine::RectTransform* coins =
        RectNode("Touch cheat/coins", &panel->gameObject(), 128, 5, 106, 26);
    // An object draws and takes touches through one graphic: the face goes on a child so that
    // the clear hit image is the button's own.
    ClearHitImage(coins->gameObject());
    Panel(*RectNode("Coins face", &coins->gameObject(), 0, 0, 106, 26), yellow, gold, 13,
          Color::White(), 2);
    engine::UiText* label =
        HudText(&coins->gameObject(), "코인 가득", 0, 0, 106, 26, 15, TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    PlainButton(*coins, coins, [this] {
        Sound("tap");
        PlimoInventory& inventory = PlimoInventory::Current();
        // Tops the balance up to TestCoins and never lowers it: a player holding 300 below the
        // mark gets 300, and one at or above it gets nothing. The sound and message come either
        // way.
        if (inventory.Coins() <= TestCoins - 1) inventory.AddCoins(TestCoins - inventory.Coins());
        PlayUi(Sfx::UiPurchase);
        PlimoToast::Show("코인 가득!", BoldOrRegular());
    });
}

void PlimoPrototype::UpdateHome() {
    // Show clears homePlimo_ with the old page, so nothing is moved between pages or on a page
    // without the creature.
    if (ScreenName == "Home" && homePlimo_) IdleMotion(homePlimo_.Get(), homeFoot_, homePokeAt_);
}

// ---- themes

void PlimoPrototype::BindThemes() {
    // A pick survives the rebuild that a card tap causes. An unset pick, or one the player does
    // not own, falls back to the theme in use, so the apply button cannot be given a theme that is
    // not owned.
    if (themePick < 0 || !OwnsTheme(themePick)) themePick = Theme();
    Entry* check = design_->Find("theme-check");
    for (int t = 0; t < static_cast<int>(ThemeKeys.size()); ++t) {
        const std::string cardName = "theme/" + std::to_string(t);
        Entry* card = design_->Find(cardName);
        if (!card || !card->rect) continue;
        const bool owned = OwnsTheme(t);
        const bool picked = t == themePick;
        const std::vector<Entry*> parts = design_->In(cardName);
        for (Entry* e : parts) {
            if (e->Name() == "theme-card") e->Visible(picked);
            if (e->Name() == "theme-card-off") e->Visible(!picked);
            if (e->Name() == "theme-art" && !owned && e->graphic) {
                e->graphic->SetColor({1, 1, 1, 0.5f});
            }
        }
        const float w = card->rect->Size().x;
        // The layout holds a single check mark, which is moved into the picked card. Its size is
        // read before the anchors change and set again after, since a size delta is measured from
        // the anchors. On a card 110 wide it lands at x 78, 8 above the card's top edge.
        if (picked && check && check->rect) {
            check->rect->SetParent(&card->rect->gameObject(), false);
            const engine::Vec2 size = check->rect->Size();
            check->rect->SetAnchors({0, 1}, {0, 1});
            check->rect->SetPivot({0, 1});
            check->rect->SetSizeDelta(size);
            check->rect->SetAnchoredPosition({w - 32, 8});
        }
        if (owned) {
            // A tap on an owned card changes only the pick and redraws the page. The theme itself
            // is stored by the apply button.
            design_->Wire(card, [this, t] {
                themePick = t;
                Show("Themes");
            });
        } else {
            // Centred across the card: at a width of 110 the 46-wide lock starts at 32.
            engine::UiImage* lock =
                HudImage(&card->rect->gameObject(), PlimoFigmaScreen::Art("hud_theme_lock"),
                         (w - 46) / 2, 74, 46, 46);
            lock->gameObject().SetName("theme-lock/" + std::to_string(t));
            // A theme not yet owned cannot be picked; its card opens the shop on tab 1, scrolled
            // to the top.
            design_->Wire(card, [this] {
                shopTab = 1;
                shopScroll = 0;
                Show("Shop");
            });
        }
    }
    design_->Wire("btn/적용하기", [this] {
        SetTheme(themePick);
        themePick = -1;
        Show("Home");
    });
}

// ---- characters

void PlimoPrototype::BindPlimos() {
    const std::vector<Plimo> list = Plimos();
    const int n = static_cast<int>(list.size());
    // Guards against an index kept from a longer list. Plimos() has to give at least one creature,
    // because the clamp's upper bound and the lookup below both rely on it.
    previewPlimo = std::clamp(previewPlimo, 0, n - 1);
    const Plimo& shown = list[static_cast<size_t>(previewPlimo)];
    PlimoInventory& inventory = PlimoInventory::Current();
    const std::string equipped = EquippedPlimoId();
    // An empty id counts as owned without asking the inventory. The shop treats its rows by the
    // same rule.
    auto owns = [&](const std::string& id) { return id.empty() || inventory.Owns(id); };

    Entry* preview = design_->Find("plimo-preview");
    SetArt(preview, HudPlimoArt(shown.id, shown.art));
    BindPreviewMotion(preview);
    design_->Text("plimo-name", shown.name);

    if (engine::UiImage* frame = ImageOf(design_->Find("list")); frame && frame->GetSprite()) {
        // The frame's corners are taken as 30% of the picture's height, so a picture 200 high gets
        // borders of 60. Only the parts between them stretch to the list's size.
        const float h = frame->GetSprite()->TextureRect().height;
        const float b = 0.3f * h;
        if (auto sliced =
                PlimoFigmaScreen::Sliced("hud_list_bg", engine::SpriteBorder{b, b, b, b})) {
            frame->SetSprite(sliced);
            frame->SetType(engine::UiImage::Type::Sliced);
            const PlimoFigmaNode& node = design_->Find("list")->Node();
            const float nodeWidth = node.aw > 0 ? node.aw : node.w;
            // Picture pixels per layout unit: a picture 700 wide on a node 350 wide gives 2. This
            // ties the size of the drawn borders to the picture's scale on the page.
            frame->SetPixelsPerUnitMultiplier(sliced->TextureRect().width /
                                              std::max(1.f, nodeWidth));
        }
    }

    Entry* view = design_->Find("list-view");
    // Without the list area the method ends here, so the equip button below is left unbound too.
    if (!view || !view->rect) return;
    GameObject& viewObject = view->rect->gameObject();
    const float a = view->rect->Size().x, b = view->rect->Size().y;
    const float d = (a - GridInset) / GridColumns;
    const float c = GridHeight(n);
    // A clear graphic over the whole view lets a drag that starts between two cards scroll the
    // list as well.
    ClearHitImage(viewObject)->SetRaycastTarget(true);
    viewObject.AddComponent<engine::RectMask>();
    engine::RectTransform* cards = RectNode("Cards", &viewObject, 0, 0, a, std::max(b, c));
    auto* scroll = viewObject.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovement(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(20);
    scroll->SetViewport(view->rect.Get());
    scroll->SetContent(cards);
    scroll->SetEnabled(c > b);
    // A grid shorter than the view is centred and cannot scroll. With a view of 400 and a grid of
    // 300, top is 50 and range 0; with a grid of 520, top is 0 and range 120.
    const float top = c < b ? (b - c) / 2 : 0;
    const float range = std::max(0.f, c - b);
    // Integer division gives the row: creature 7 is in row 7 / 3 = 2, so the list opens at two
    // card pitches, cut to the scroll range if that is less.
    if (std::isnan(plimoScroll))
        plimoScroll = std::clamp((previewPlimo / 3) * CardPitch, 0.f, range);
    cards->SetAnchoredPosition({0, std::clamp(plimoScroll, 0.f, range)});

    engine::Ref<engine::RectTransform> content = cards;
    for (int i = 0; i < n; ++i) {
        const Plimo& p = list[static_cast<size_t>(i)];
        const engine::Rect at = CardRect(i, n, a, top);
        engine::RectTransform* card =
            RectNode("Plimo card " + std::to_string(i), &cards->gameObject(), at.x, at.y, at.width,
                     at.height);
        GameObject& cardObject = card->gameObject();
        const bool isPreview = i == previewPlimo;
        if (isPreview) {
            // The preview card's picture reaches a little past the card: 2.2 to the left and,
            // being 4.4 wider, 2.2 to the right.
            HudImage(&cardObject, PlimoFigmaScreen::Art("hud_pcard_bg"), -2.2f, -1.6f, d + 4.4f,
                     102)
                ->SetPreserveAspect(false);
        } else {
            Panel(*card, {1, 0.98f, 0.95f, 1}, {1, 0.93f, 0.86f, 1}, 18, {0.97f, 0.8f, 0.64f, 1},
                  1.5f);
        }
        engine::UiImage* picture =
            HudImage(&cardObject, HudPlimoArt(p.id, p.art), 12, 8, d - 24, 62);
        PlimoIdle::Watch(&picture->gameObject());
        engine::UiText* name =
            HudText(&cardObject, p.name, 2, 70, d - 4, 22, 14, TextAnchor::MiddleCenter);
        name->SetColor(isPreview ? HudNavy : HudBrown);
        name->SetResizeTextForBestFit(true);
        name->SetResizeTextMinSize(9);
        name->SetResizeTextMaxSize(14);
        if (!owns(p.id)) {
            picture->SetColor({1, 1, 1, 0.55f});
            HudImage(&cardObject, PlimoFigmaScreen::Art("hud_theme_lock"), d / 2 - 15, 22, 30, 30)
                ->gameObject()
                .SetName("Lock");
        }
        // Equipped and previewed are separate states: the check mark follows the saved choice, the
        // highlighted background the card last tapped. One card may carry both.
        if (p.id == equipped) {
            HudImage(&cardObject, PlimoFigmaScreen::Art("hud_check_small"), d - 20, -8, 26, 28)
                ->gameObject()
                .SetName("Selected");
        }
        // Made last, so it lies over the card's picture, name and badges, and a touch anywhere on
        // the card reaches this one button.
        engine::RectTransform* hit =
            RectNode("Touch plimo/" + std::to_string(i), &cardObject, 0, 0, at.width, at.height);
        ClearHitImage(hit->gameObject());
        PlainButton(*hit, card, [this, i, content] {
            Sound("tap");
            previewPlimo = i;
            // The scroll is saved just before the page is rebuilt, so the new list opens where the
            // old one stood. The rows are held through a Ref and tested, as they belong to a page
            // that may be gone.
            if (engine::RectTransform* rows = content.Get())
                plimoScroll = rows->AnchoredPosition().y;
            Show("Characters");
        });
    }

    const bool owned = owns(shown.id);
    const bool isEquipped = shown.id == equipped;
    const char* label = !owned ? "상점에서 구매" : isEquipped ? "장착 중" : "장착하기";
    design_->Text("equip-label", label);
    // Stays empty for the creature already equipped; the button is then disabled and tinted.
    std::function<void()> action;
    if (!owned) {
        action = [this] {
            shopTab = 0;
            // Scrolls the shop so that this creature's row ends 20 units above the bottom of the
            // list. With a pitch of 100 and a list height of 400, index 5 gives 600 + 20 - 400 =
            // 220; early rows give 0. It relies on shop tab 0 listing creatures in the same order
            // as Plimos(). ShopList cuts the value to the real range.
            shopScroll = std::max(0.f, (previewPlimo + 1) * ShopRowPitch + 12 + 8 - ShopListHeight);
            Show("Shop");
        };
    } else if (!isEquipped) {
        // The id is copied into the handler because `shown` refers into a list that ends with this
        // method.
        action = [this, id = shown.id] {
            PlimoInventory::Current().Equip(ShopCategory::Character, id);
            PlayUi(Sfx::UiEquip);
            Show("Characters");
        };
    }
    if (engine::Button* button = design_->Wire("btn/equip", action, owned ? !isEquipped : true)) {
        button->gameObject().SetName(std::string("Action ") + label);
        if (owned && isEquipped) {
            if (Entry* equip = design_->Find("btn/equip"); equip && equip->graphic) {
                equip->graphic->SetColor({0.8f, 0.85f, 0.95f, 1});
            }
        }
    }
}

void PlimoPrototype::BindPreviewMotion(Entry* entry) {
    if (!entry || !entry->rect) return;
    previewRect_ = entry->rect;
    previewPokeAt_ = -9;
    previewFoot_ = HomePlimoFoot(*entry);
    design_->Wire(entry, [this] { previewPokeAt_ = engine::Time::UnscaledNow(); });
    // Poses the creature at once instead of waiting for the next OnUpdate. previewRect_,
    // previewFoot_ and previewPokeAt_ must be set before this.
    UpdatePreview();
}

void PlimoPrototype::UpdatePreview() {
    if (ScreenName == "Characters" && previewRect_) {
        IdleMotion(previewRect_.Get(), previewFoot_, previewPokeAt_);
    }
}

// ---- shop

void PlimoPrototype::SpaceShopTabs() {
    Entry* first = design_->Find("tab/0");
    Entry* last = design_->Find("tab/2");
    if (!first || !last) return;
    const float left = first->Node().x;
    const float right = last->Node().x + last->Node().w;
    // Shares the span from the first tab's left edge to the last one's right edge between three
    // equal tabs. From 20 to 370 with a gap of 10, each is (350 - 20) / 3 = 110 wide and they
    // start at 20, 140 and 260.
    const float g = (right - left - 2 * ShopTabGap) / 3;
    for (int t = 0; t < 3; ++t) {
        const std::string name = "tab/" + std::to_string(t);
        Entry* tab = design_->Find(name);
        if (!tab || !tab->rect) continue;
        const float x = left + (g + ShopTabGap) * static_cast<float>(t);
        // Layout y counts down and anchored y counts up, hence the minus. The place is kept in
        // originalPosition so that re-layout leaves the new spacing alone.
        tab->originalPosition = {x, -tab->Node().y};
        tab->rect->SetAnchoredPosition(tab->originalPosition);
        tab->rect->SetSizeDelta({g, tab->Node().h});
        for (Entry* e : design_->In(name)) {
            if (!e->rect) continue;
            const float y = e->rect->AnchoredPosition().y;
            if (e->Name() == "tab-label") {
                e->rect->SetAnchoredPosition({0, y});
                e->rect->SetSizeDelta({g, e->rect->Size().y});
                continue;
            }
            const PlimoFigmaNode& n = e->Node();
            // A picture's drawn width aw can exceed its node's width w, and the surplus hangs over
            // equally at both sides. With aw 120 and w 100 the inset is 10, so the picture starts
            // at -10 and is 20 wider than the tab.
            const float inset = n.aw > 0 ? (n.aw - n.w) / 2 : 0;
            e->rect->SetAnchoredPosition({-inset, y});
            e->rect->SetSizeDelta({g + 2 * inset, e->rect->Size().y});
            SlicePill(e);
        }
    }
}

int PlimoPrototype::ShopList(int count) {
    Entry* first = design_->Find("row/0");
    // Zero rows tells BindShop there is nothing to fill; its row loop then does not run.
    if (!first || !page_) return 0;
    // The layout brings rows 0 to 2, so the result is never below 3. BindShop hides those beyond
    // the real count.
    const int n = std::max(count, 3);
    // Taken by value, so the template stays as it was while Add grows the design. Rows from 3 on
    // are copies of it, moved down by one pitch per index.
    const PlimoFigmaNode templateNode = first->Node();
    for (int i = 3; i < n; ++i) {
        PlimoFigmaNode copy = templateNode;
        copy.name = "row/" + std::to_string(i);
        Shift(copy, ShopRowPitch * static_cast<float>(i));
        design_->Add(copy);
    }
    GameObject& pageObject = page_->gameObject();
    engine::RectTransform* list =
        RectNode("Shop list", &pageObject, 0, ShopListTop, 390, ShopListHeight);
    ClearHitImage(list->gameObject());
    list->gameObject().AddComponent<engine::RectMask>();
    const float height = ShopContentHeight(n, templateNode.y);
    engine::RectTransform* rows = RectNode("Rows", &list->gameObject(), 0, 0, 390, height);
    for (int i = 0; i < n; ++i) {
        Entry* row = design_->Find("row/" + std::to_string(i));
        if (!row || !row->rect) continue;
        const engine::Vec2 at = row->rect->AnchoredPosition();
        row->rect->SetParent(&rows->gameObject(), false);
        // Turns a place on the page into a place in the list, whose top is ShopListTop below the
        // page's. With y pointing up, a row at -300 in a list starting at 250 comes to -50.
        row->rect->SetAnchoredPosition({at.x, at.y + ShopListTop});
    }
    auto* scroll = list->gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovement(engine::ScrollRect::MovementType::Elastic);
    scroll->SetScrollSensitivity(20);
    scroll->SetViewport(list);
    scroll->SetContent(rows);
    const float range = std::max(0.f, height - ShopListHeight);
    // shopScroll may come from a longer tab, from the estimate in BindPlimos or from an elastic
    // overshoot, so it is cut to what this list can scroll.
    rows->SetAnchoredPosition({0, std::clamp(shopScroll, 0.f, range)});
    engine::Ref<engine::RectTransform> content = rows;
    // Follows the scroll as it moves, so the rebuild after buying or using a row opens at the same
    // place.
    scroll->OnValueChanged().Add([content](engine::Vec2) {
        if (engine::RectTransform* r = content.Get()) shopScroll = r->AnchoredPosition().y;
    });
    shopScrollView_ = scroll;
    return n;
}

void PlimoPrototype::BindShop() {
    shopTab = std::clamp(shopTab, 0, 2);
    SpaceShopTabs();
    for (int t = 0; t < 3; ++t) {
        const std::string name = "tab/" + std::to_string(t);
        const bool current = t == shopTab;
        for (Entry* e : design_->In(name)) {
            if (e->Name() == "tab-on") e->Visible(current);
            if (e->Name() == "tab-off") e->Visible(!current);
            if (e->text) {
                e->SetText(ShopTabs[static_cast<size_t>(t)]);
                e->text->SetColor(current ? Color::White() : HudNavy);
            }
        }
        design_->Wire(name, [this, t] {
            shopTab = t;
            shopScroll = 0;
            Show("Shop");
        });
    }

    // ThemeHome has run by now, so the layers ThemedKey looks at are in place.
    if (shopTab == ThemesTab) PrefetchThemeArt();
    const std::vector<ShopRow> rows = ShopRows(shopTab);
    const int count = static_cast<int>(rows.size());
    // Must come before the rows are looked up below, since it adds the entries for rows beyond the
    // layout's own. n may exceed count.
    const int n = ShopList(count);
    if (rows.empty() && page_) {
        HudText(&page_->gameObject(), "준비 중이에요", 0, 474, 390, 40, 28,
                TextAnchor::MiddleCenter)
            ->gameObject()
            .SetName("shop-soon");
        HudText(&page_->gameObject(), "새로운 꾸미기가 곧 찾아와요", 0, 516, 390, 24, 16,
                TextAnchor::MiddleCenter)
            ->SetColor(HudBrown);
    }

    struct PricePill {
        Entry* pill;
        Entry* coin;
        Entry* price;
    };
    std::vector<PricePill> pills;
    PlimoInventory& inventory = PlimoInventory::Current();
    const int storedTheme = Theme();
    const std::string wornPlimo = EquippedPlimoId();
    for (int i = 0; i < n; ++i) {
        const std::string name = "row/" + std::to_string(i);
        Entry* rowEntry = design_->Find(name);
        if (!rowEntry) continue;
        rowEntry->Visible(i < count);
        if (i >= count) continue;
        const ShopRow& r = rows[static_cast<size_t>(i)];
        const std::vector<Entry*> parts = design_->In(name);
        const bool themeRow = r.theme >= 0;
        // A theme row carries a theme index of 0 or more and asks OwnsTheme. For other rows an
        // empty id is owned outright, and the rest ask the inventory.
        const bool owned = themeRow ? OwnsTheme(r.theme) : r.id.empty() || inventory.Owns(r.id);
        const std::string worn =
            r.category == ShopCategory::Character ? wornPlimo : inventory.Equipped(r.category);
        const bool inUse = themeRow ? storedTheme == r.theme : worn == r.id;

        Entry* icon = FirstNamed(parts, "row-icon");
        if (engine::UiImage* image = ImageOf(icon); image && r.icon) {
            image->SetSprite(r.icon);
            image->SetPreserveAspect(true);
            if (!themeRow) CentreFit(image);
            if (themeRow) {
                // A theme's picture is drawn by a child instead: a rounded panel acts as the mask
                // and the picture fills it. The icon's own image is switched off so it does not
                // show behind.
                image->SetEnabled(false);
                const float w = icon->rect->Size().x;
                const engine::Rect art = r.icon->TextureRect();
                // Keeps the picture's proportions at the icon's width: art of 200 x 150 in an icon
                // 80 wide becomes 60 high and is centred vertically. The floor of 1 avoids
                // dividing by zero.
                const float h = w * art.height / std::max(1.f, art.width);
                engine::RectTransform* frame = RectNode("theme-icon", &icon->rect->gameObject(), 0,
                                                        (icon->rect->Size().y - h) / 2, w, h);
                Panel(*frame, Color::White(), Color::White(), 10, Color::Clear(), 0);
                frame->gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
                HudImage(&frame->gameObject(), r.icon, 0, 0, w, h)->SetPreserveAspect(false);
            }
        }
        if (Entry* label = FirstNamed(parts, "row-name"); label && label->text) {
            label->SetText(r.name);
            engine::UiText& text = *label->text;
            text.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
            text.SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
            text.SetResizeTextForBestFit(true);
            // The size from the layout is the ceiling and 16 the floor, so a long name shrinks
            // first and is cut off only after that.
            text.SetResizeTextMaxSize(text.FontSize());
            text.SetResizeTextMinSize(16);
            label->rect->SetSizeDelta({label->Node().w - 12, label->rect->Size().y});
        }
        // The template row reads as a creature's; a theme row says what it sells.
        if (Entry* kind = FirstNamed(parts, "row-kind"); kind && themeRow)
            kind->SetText("달콤한 테마");
        Entry* ownedPill = FirstNamed(parts, "row-owned");
        Entry* buy = FirstNamed(parts, "btn/row-buy");
        if (ownedPill) ownedPill->Visible(owned);
        if (buy) buy->Visible(!owned);
        if (Entry* text = FirstNamed(parts, "owned-text")) {
            text->SetText(inUse ? (themeRow ? "적용 중" : "장착 중") : "보유 중");
        }
        Entry* price = FirstNamed(parts, "buy-price");
        if (price) price->SetText(Thousands(r.price));
        if (buy && buy->rect) {
            const engine::Vec2 at = buy->rect->AnchoredPosition();
            // Widens the button to the left while its right edge stays in line: with a growth of
            // 10, a button at 250 and 90 wide becomes one at 240 and 100 wide.
            buy->rect->SetAnchoredPosition({at.x - ShopBuyGrow, at.y});
            buy->rect->SetSizeDelta({buy->rect->Size().x + ShopBuyGrow, buy->rect->Size().y});
            Entry* coin = FirstNamed(parts, "buy-coin");
            CoinPill(buy, coin, price, buy->rect->Size().x, false);
            // Only buttons that are shown take part in the common width; a hidden one with a long
            // price must not widen the rest.
            if (!owned) pills.push_back({buy, coin, price});
        }
        if (inUse && ownedPill) {
            if (auto* surface = dynamic_cast<FigmaSurface*>(ownedPill->graphic.Get())) {
                surface->SetTopColor({0.86f, 0.93f, 1, 1});
                surface->SetBottomColor({0.74f, 0.86f, 1, 1});
                surface->SetBorderColor({0.55f, 0.72f, 0.98f, 1});
                surface->SetVerticesDirty();
            }
        }
        // An owned row is used by tapping it anywhere, while an unowned one reacts on its buy
        // button alone, so a stray tap on the row spends nothing. A row in use gets no handler.
        // The row data is copied because `rows` ends with this method.
        if (owned && !inUse) {
            design_->Wire(rowEntry, [this, r] { UseRow(r, true); });
        } else if (!owned && buy) {
            design_->Wire(buy, [this, r] { BuyRow(r); });
        }
    }
    // The first CoinPill pass above sized each button for its own price. This second pass gives
    // them the widest result, so that the column of prices lines up.
    float widest = 0;
    for (const PricePill& p : pills)
        widest = std::max(widest, p.pill->rect->Size().x);
    for (const PricePill& p : pills)
        CoinPill(p.pill, p.coin, p.price, widest, false);
}

void PlimoPrototype::UseRow(const ShopRow& row, bool sound) {
    if (row.theme >= 0) {
        SetTheme(row.theme);
    } else {
        PlimoInventory::Current().Equip(row.category, row.id);
    }
    // The flag governs the rebuild as well as the sound. BuyRow passes false, because it plays the
    // purchase sound and rebuilds the page itself.
    if (sound) {
        PlayUi(Sfx::UiEquip);
        Show("Shop");
    }
}

// Buys a row and puts it in use at once. A missing catalogue, an id not found in it and a refused
// purchase end alike: the error sound plays and the page stays as it is.
void PlimoPrototype::BuyRow(const ShopRow& row) {
    bool bought = false;
    if (row.theme >= 0) {
        bought = BuyTheme(row.theme);
    } else if (auto catalog = ShopCatalog::Active()) {
        auto item = std::find_if(catalog->items.begin(), catalog->items.end(),
                                 [&](const ShopItem& i) { return i.id == row.id; });
        if (item != catalog->items.end()) bought = PlimoInventory::Current().Buy(&*item);
    }
    if (!bought) {
        PlayUi(Sfx::UiError);
        return;
    }
    UseRow(row, false);
    PlayUi(Sfx::UiPurchase);
    Show("Shop");
}

// ---- settings

void PlimoPrototype::BindSettings() {
    SetArt(design_->Find("plimo"), EquippedHudPlimo());
    // The order matches the layout's rows: setting/0 is music and setting/1 is effects.
    static constexpr std::array<const char*, 2> volumeKeys{PlimoPreferences::MusicKey,
                                                           PlimoPreferences::EffectsKey};
    for (int row = 0; row < 2; ++row) {
        const std::vector<Entry*> parts = design_->In("setting/" + std::to_string(row));
        Entry* track = FirstNamed(parts, "slider-track");
        Entry* fill = FirstNamed(parts, "slider-fill");
        Entry* knob = FirstNamed(parts, "slider-knob");
        if (!track || !fill || !knob || !track->rect) continue;
        const char* key = volumeKeys[static_cast<size_t>(row)];
        UpdateSlider(
            track, fill, knob,
            row == 0 ? PlimoPreferences::MusicVolume() : PlimoPreferences::EffectsVolume());
        const engine::Vec2 size = track->rect->Size();
        // The touch area reaches 12 past the track at each side and 18 above and below: a track of
        // 200 x 12 can be grabbed over 224 x 48.
        engine::RectTransform* touch = RectNode("Slider touch", &track->rect->gameObject(), -12,
                                                -18, size.x + 24, size.y + 36);
        ClearHitImage(touch->gameObject());
        auto* slider = touch->gameObject().AddComponent<PlimoSliderInput>();
        // Values are measured against the track and not the larger touch area, so 0 and full lie
        // at the track's own ends.
        slider->reference = track->rect;
        slider->start = 0;
        slider->width = track->Node().w;
        // The entries are held as plain pointers, which works because the slider sits on the same
        // page and goes with it. Each change is saved and applied at once, so the player hears the
        // new volume while dragging.
        slider->changed = [track, fill, knob, key](float value) {
            engine::Prefs::SetFloat(key, value);
            engine::Prefs::Save();
            PlimoPreferences::ApplyAudio();
            UpdateSlider(track, fill, knob, value);
        };
    }
    struct Toggle {
        const char* key;
        const char* name;
        int fallback;
    };
    static constexpr std::array<Toggle, 2> toggles{{
        {PlimoPreferences::VibrationKey, "진동", PlimoPreferences::DefaultVibration},
        {PlimoPreferences::AimKey, "조준 점선", PlimoPreferences::DefaultAimDots},
    }};
    for (int row = 2; row < 4; ++row) {
        // Rows 2 and 3 of the layout are the switches, hence the shift by 2 into the table.
        const Toggle& toggle = toggles[static_cast<size_t>(row - 2)];
        const std::vector<Entry*> parts = design_->In("setting/" + std::to_string(row));
        const bool on = engine::Prefs::GetInt(toggle.key, toggle.fallback) != 0;
        if (Entry* e = FirstNamed(parts, "toggle-on")) e->Visible(on);
        if (Entry* e = FirstNamed(parts, "toggle-off")) e->Visible(!on);
        engine::Button* button = design_->Wire(FirstNamed(parts, "btn/toggle"), [this, toggle, on] {
            // `on` is the state when the page was built. Rebuilding after each flip keeps it equal
            // to the stored value, so the next tap flips back.
            engine::Prefs::SetInt(toggle.key, on ? 0 : 1);
            engine::Prefs::Save();
            PlayUi(on ? Sfx::UiToggleOff : Sfx::UiToggleOn);
            Show("Settings");
        });
        if (button) button->gameObject().SetName(std::string("Touch toggle/") + toggle.name);
    }
    design_->Wire("btn/확인", [this] { Show("Home"); });
    if (Entry* ok = design_->Find("btn/확인"); ok && ok->rect) {
        engine::Button* reset = PlimoConfirm::PillAbove(
            ok->rect.Get(), "Touch reset", "초기화", ResetLift, BoldOrRegular(), [this] {
                engine::RectTransform* root = root_.Get();
                if (!root) return;
                PlimoConfirm::Ask(&root->gameObject(), "모든 기록과 코인을 지울까요?", "지우기",
                                  BoldOrRegular(), [this] {
                                      // The order matters: the reset clears the coins, so the
                                      // starting coins have to be added after it.
                                      ResetProgress();
                                      PlimoInventory::Current().AddCoins(ResetCoins);
                                      PlimoToast::Show("초기화 완료", BoldOrRegular());
                                      Show("Home");
                                  });
            });
        if (reset) {
            // Remembered for PlaceResetPill, which lays the pill on the button again after each
            // fit, including the one at the end of Show.
            resetPill_ = reset->gameObject().GetComponent<engine::RectTransform>();
            resetAnchor_ = ok->rect;
        }
    }
    LanguageButton();
}

void PlimoPrototype::LanguageButton() {
    // Mirrors the back button across the page, so the two frame the title.
    PlimoFigmaNode node;
    node.id = "language";
    node.name = "btn/language";
    node.type = "FRAME";
    if (Entry* back = design_->Find("btn/back")) {
        const PlimoFigmaNode& b = back->Node();
        const float bw = b.aw > 0 ? b.aw : b.w, bh = b.aw > 0 ? b.ah : b.h;
        const float bx = b.aw > 0 ? b.ax : b.x, by = b.aw > 0 ? b.ay : b.y;
        // Leaves the same margin on the right as the back button has on the left: with that button
        // at 24 and 60 wide, this one starts at 390 - 24 - 60 = 306, the same place as the
        // fallback below.
        node.x = node.ax = 390 - bx - bw;
        node.y = node.ay = by;
        node.w = node.aw = bw;
        node.h = node.ah = bh;
    } else {
        node.x = node.ax = 306;
        node.y = node.ay = 105.9f;
        node.w = node.aw = node.h = node.ah = 60;
    }
    // Added to the design and not built as a loose control, so that re-layout moves it together
    // with the page's other entries.
    Entry& button = design_->Add(node);
    if (!button.rect) return;
    GameObject& object = button.rect->gameObject();
    auto* art = object.AddComponent<engine::UiImage>();
    art->SetSprite(PlimoFigmaScreen::Art("hud_language"));
    art->SetPreserveAspect(true);
    // The name sits just under the icon and reaches 14 past it at each side: 88 wide for an icon
    // of 60. Longer names shrink to size 8 at the smallest.
    engine::UiText* name = HudText(&object, PlimoLanguage::NameOf(PlimoLanguage::Code()), -14,
                                   node.ah + 1, node.aw + 28, 18, 16, TextAnchor::MiddleCenter);
    name->gameObject().SetName("Language name");
    name->SetResizeTextForBestFit(true);
    name->SetResizeTextMinSize(8);
    name->SetResizeTextMaxSize(16);
    engine::RectTransform* hit = RectNode("Touch language", &object, 0, 0, node.aw, node.ah);
    ClearHitImage(hit->gameObject());
    PlainButton(*hit, button.rect.Get(), [this] {
        Sound("tap");
        if (page_) LanguageList(&page_->gameObject());
    });
}

// Stretches a rectangle anchored to its parent's corners out to the screen's edges and no
// further: a dim three pages wide tears in the software renderer where it runs off the screen.
void PlimoPrototype::CoverScreen(engine::RectTransform& rect) {
    engine::RectTransform* parent = rect.gameObject().Parent()
                                        ? &engine::RectTransform::Of(*rect.gameObject().Parent())
                                        : nullptr;
    if (!parent) return;
    const auto corners = parent->WorldCorners();
    // Screen pixels per layout unit. A parent 390 wide spanning pixels 60 to 840 gives 2; on a
    // screen 900 wide, its 60 free pixels on either side become 30 units of offset. The floors
    // keep a parent without width from causing a division by zero.
    const float scale =
        std::max(1e-4f, (corners[2].x - corners[0].x) / std::max(1.f, parent->Size().x));
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Offsets only ever push outward: where the parent already reaches past the screen, max gives
    // 0 and the edge stays on the parent's. The values mean this only with anchors at 0, 0 and 1,
    // 1.
    rect.SetOffsetMin({-std::max(0.f, corners[0].x) / scale, -std::max(0.f, corners[0].y) / scale});
    rect.SetOffsetMax(
        {std::max(0.f, w - corners[2].x) / scale, std::max(0.f, h - corners[2].y) / scale});
}

void PlimoPrototype::LanguageList(engine::GameObject* parent) {
    const std::vector<PlimoLanguage::Language> languages = PlimoLanguage::All();
    const std::string current = PlimoLanguage::Code();
    engine::RectTransform* list = RectNode("Language list", parent, 0, 0, 0, 0);
    list->SetAnchors({0, 0}, {1, 1});
    list->SetPivot({0.5f, 0.5f});
    CoverScreen(*list);
    engine::RectTransform* shade =
        RectNode("Touch language/close", &list->gameObject(), 0, 0, 0, 0);
    shade->SetAnchors({0, 0}, {1, 1});
    shade->SetSizeDelta({0, 0});
    shade->SetAnchoredPosition({0, 0});
    auto* dim = shade->gameObject().AddComponent<engine::UiImage>();
    dim->SetColor({0.12f, 0.06f, 0.1f, 0.45f});
    // Several handlers share `close`, so the popup is held through a Ref: closing it after it has
    // gone does nothing.
    engine::Ref<engine::GameObject> popup = &list->gameObject();
    auto close = [popup] {
        if (engine::GameObject* o = popup.Get()) {
            o->SetActive(false);
            engine::Objects::Destroy(o);
        }
    };
    auto* closeButton = shade->gameObject().AddComponent<engine::Button>();
    closeButton->SetTransition(engine::Button::Transition::None);
    closeButton->SetTargetGraphic(dim);
    closeButton->OnClick().Add([this, close] {
        Sound("tap");
        close();
    });

    // One pitch of 62 per language plus 80. Five languages give 390: the last row ends at 64 + 248
    // + 52 = 364, leaving 26 below it. The panel is centred on 422, half of the page's 844, so it
    // would start at 227.
    const float height = 62.f * static_cast<float>(languages.size()) + 80;
    // Made on the page, then moved into the popup where it keeps its place.
    engine::RectTransform* panel =
        RectNode("Language panel", parent, 55, 422 - height / 2, 280, height);
    panel->SetParent(&list->gameObject(), true);
    Panel(*panel, {1, 0.97f, 0.9f, 1}, {1, 0.93f, 0.82f, 1}, 26, {0.98f, 0.72f, 0.45f, 1}, 3);
    // Catches touches on the panel between the rows; without it they would fall through to the
    // shade and close the list.
    ClearHitImage(RectNode("Panel hit", &panel->gameObject(), 0, 0, 280, height)->gameObject());
    HudText(&panel->gameObject(), "언어", 0, 14, 280, 44, 19, TextAnchor::MiddleCenter)
        ->gameObject()
        .SetName("Language title");
    for (size_t i = 0; i < languages.size(); ++i) {
        const PlimoLanguage::Language& language = languages[i];
        const bool isCurrent = language.code == current;
        engine::RectTransform* row = RectNode("Language " + language.code, &panel->gameObject(), 24,
                                              64 + 62 * static_cast<float>(i), 232, 52);
        if (isCurrent) {
            Panel(*row, {0.25f, 0.62f, 1, 1}, {0.05f, 0.4f, 0.86f, 1}, 22, {0.02f, 0.3f, 0.7f, 1},
                  2);
        } else {
            Panel(*row, {1, 1, 1, 1}, {1, 0.96f, 0.9f, 1}, 22, {0.98f, 0.72f, 0.45f, 1}, 2);
        }
        // The language's own name, never translated.
        engine::UiText* name =
            HudText(&row->gameObject(), "", 12, 0, 208, 49, 19, TextAnchor::MiddleCenter);
        name->SetText(language.name);
        // Runs once the real name is in place, so the font is chosen for that language's own
        // letters.
        PlimoLanguage::FitFont(*name);
        name->SetColor(isCurrent ? Color::White() : HudNavy);
        engine::RectTransform* hit =
            RectNode("Touch language/" + language.code, &row->gameObject(), 0, 0, 232, 52);
        ClearHitImage(hit->gameObject());
        PlainButton(*hit, row, [this, close, isCurrent, code = language.code] {
            Sound("tap");
            // Choosing the language already in use just closes the list. Another one is stored and
            // the page rebuilt, which renews its texts and removes the list along with the old
            // page.
            if (isCurrent) {
                close();
                return;
            }
            PlimoLanguage::Set(code);
            Show("Settings");
        });
    }
}

}  // namespace plimo
