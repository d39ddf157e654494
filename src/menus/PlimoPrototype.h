#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/UiImage.h"
#include "services/ShopCategory.h"
#include "ui/PlimoFigmaScreen.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Font;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

namespace plimo {

class FigmaSurface;

// The menus: one of these sits in each menu scene and shows that scene's page, built from the
// layout export inside a safe 390 x 844 frame fitted to the screen. State that outlives a page
// (the picked theme card, the shop tab and scroll, the previewed creature) lives in statics,
// because every page is a scene of its own.
//
// The class spans three sources: this one (the shell and the five pages), .Hud (the widget
// builders, the theme and creature tables, the slider) and .Viewport (the screen fit).
class PlimoPrototype final : public engine::Component {
  public:
    using Entry = PlimoFigmaScreen::Entry;

    // ---- colours and tables shared by every page
    static constexpr engine::Color HudNavy{0.063f, 0.161f, 0.388f, 1};
    static constexpr engine::Color HudBlue{0.02f, 0.314f, 0.733f, 1};
    static constexpr engine::Color HudBrown{0.55f, 0.36f, 0.25f, 1};
    static constexpr engine::Color Ink{0.13f, 0.18f, 0.28f, 1};
    static constexpr std::array<const char*, 4> ThemeKeys{"strawberry", "choco", "mint", "night"};
    static constexpr std::array<const char*, 4> ThemeNames{"딸기 케이크", "초코 쿠키", "민트 사탕",
                                                           "솜사탕 밤"};
    static constexpr std::array<int, 4> ThemePrices{0, 600, 900, 1200};
    static constexpr std::array<const char*, 3> ShopTabs{"플리모", "테마", "꾸미기"};
    static constexpr int ThemesTab = 1;

    struct PageInfo {
        const char* screen;
        const char* layout;
        const char* scene;
    };
    static constexpr std::array<PageInfo, 5> Pages{{
        {"Home", "Hud/Home", "PlimoHome"},
        {"Themes", "Hud/Themes", "PlimoThemes"},
        {"Characters", "Hud/Plimos", "PlimoPlimos"},
        {"Shop", "Hud/Shop", "PlimoShop"},
        {"Settings", "Hud/Settings", "PlimoSettings"},
    }};

    static constexpr float HomeStartDrop = 34;
    static constexpr float HomeRecordDrop = 18;
    static constexpr bool ShowTestCheats = true;
    static constexpr float TestPanelTop = 384;
    static constexpr int TestCoins = 999999;
    static constexpr float IdleBreath = 2.4f;
    static constexpr float ShopTabGap = 8;
    static constexpr float CoinGap = 8;
    static constexpr float PillPadLeft = 4;
    static constexpr float PillPadRight = 12;
    // The top coin pill keeps this far from the page title's plate; its number shrinks no
    // smaller than this size.
    static constexpr float PillTitleGap = 6;
    static constexpr int PillMinTextSize = 8;
    static constexpr float ShopRowPitch = 107.52f;
    static constexpr float ShopListTop = 404;
    static constexpr float ShopListHeight = 434;
    static constexpr float ShopBuyGrow = 12;
    static constexpr float ResetLift = 95;
    static constexpr int ResetCoins = 3000;
    static constexpr float SoundShare = 0.6f;
    static constexpr float PokeSeconds = 0.6f;
    static constexpr int BubbleCount = 12;
    // The creature grid.
    static constexpr float CardHeight = 98;
    static constexpr float CardPitch = 106;
    static constexpr float CardGap = 8;
    static constexpr float GridInset = 16;
    static constexpr int GridColumns = 3;

    // ---- state kept across pages and scene loads
    static inline int themePick = -1;
    static inline int shopTab = 0;
    static inline float plimoScroll = std::numeric_limits<float>::quiet_NaN();
    static inline float shopScroll = 0;
    static inline int previewPlimo = 0;
    // Puts every static back as a fresh process has it (tests).
    static void ResetStatics();

    // ---- pages and scenes
    static std::string LayoutOf(std::string_view screen);
    static std::optional<std::string> SceneOf(std::string_view screen);
    static bool IsMenuScene(std::string_view scene);

    // The page this scene shows; set by the scene before the component is created.
    std::string ScreenName;

    void Show(const std::string& name);
    void Back();
    void ClearOverlay();
    // Stores the mode of this index (another index keeps the stored mode) and opens the run.
    static void StartClimb(int mode);
    // "tap", "back" or anything else (a confirm), on the menus' own effects source.
    void Sound(std::string_view kind);
    void UpdateViewport(bool force);
    void RefreshCoins();
    // How wide the top coin pill may grow, keeping its right edge, before it meets the title.
    static float PillRoom(PlimoFigmaScreen& screen, const Entry& pill);

    PlimoFigmaScreen* Design() const { return design_.get(); }
    PlimoFigmaScreen* Overlay() const { return designOverlay_; }
    engine::RectTransform* Root() const { return root_.Get(); }
    engine::UiImage* ViewportBackground() const { return viewportBackground_.Get(); }
    engine::UiImage* TitleLogo() const { return titleLogo_.Get(); }
    engine::ScrollRect* ShopScroll() const { return shopScrollView_.Get(); }
    engine::RectTransform* ResetPill() const { return resetPill_.Get(); }

    // ---- controls built in code, for what the layout does not hold
    static engine::UiImage* ArtImage(engine::GameObject* parent, std::string_view key, float x,
                                     float y, float w, float h);
    // A cover three times the parent's size each way, centred on it.
    static engine::RectTransform* Stretch(std::string_view name, engine::GameObject* parent);
    static FigmaSurface* Surface(engine::RectTransform& rect, engine::Color top,
                                 engine::Color bottom, float radius, engine::Color border,
                                 float borderWidth);
    // A yellow pill with a white label that clicks, then acts; a disabled one is faded.
    engine::Button* Button(engine::GameObject* parent, std::string_view text, float x, float y,
                           float w, float h, std::function<void()> action, bool enabled);
    static void Tint(engine::Button* button, engine::Color top, engine::Color bottom);

    // ---- widget builders
    // Fits a pill to its coin and number. Past `maxWidth` (never below minWidth) the pill stops
    // growing and the number shrinks to fit it instead.
    static void CoinPill(Entry* pill, Entry* coin, Entry* number, float minWidth, bool rootChild,
                         float maxWidth = std::numeric_limits<float>::infinity());
    static void SlicePill(Entry* entry);
    engine::UiText* Label(engine::GameObject* parent, std::string_view text, float x, float y,
                          float w, float h, int size, engine::TextAnchor align);
    engine::UiText* HudText(engine::GameObject* parent, std::string_view text, float x, float y,
                            float w, float h, int size, engine::TextAnchor align);
    static engine::UiImage* HudImage(engine::GameObject* parent,
                                     const std::shared_ptr<engine::Sprite>& sprite, float x,
                                     float y, float w, float h);
    static engine::RectTransform* RectNode(std::string_view name, engine::GameObject* parent,
                                           float x, float y, float w, float h);
    // Shrinks a kept-aspect image's box to its picture around the box's centre.
    static void CentreFit(engine::UiImage* image);
    static void SetArt(Entry* entry, const std::shared_ptr<engine::Sprite>& sprite);
    static void UpdateSlider(Entry* track, Entry* fill, Entry* knob, float value);
    static void Lower(Entry* entry, float dy);
    static void Shift(PlimoFigmaNode& node, float dy);

    // ---- themes and creatures
    static std::string ThemeId(int theme);
    static bool OwnsTheme(int theme);
    static bool BuyTheme(int theme);
    // The stored theme: always owned and within the table (a stale one is logged and reads 0).
    static int Theme();
    // Stores an owned theme and puts its look in force for the run; any other changes nothing.
    static void SetTheme(int theme);
    static std::string ThemeBackdrop();
    static std::string HomeArt(std::string_view asset, int theme);
    static std::shared_ptr<engine::Sprite> HudPlimoArt(std::string_view id, std::string_view art);
    // The equipped creature's id; one the shop no longer sells reads as the default (logged).
    static std::string EquippedPlimoId();
    static std::shared_ptr<engine::Sprite> EquippedHudPlimo();
    // The shop's icon of the equipped creature, or the default creature's layout art.
    static std::shared_ptr<engine::Sprite> EquippedPlimo();

    struct Plimo {
        std::string id;
        std::string name;
        std::string art;
        int price = 0;
    };
    static std::vector<Plimo> Plimos();

    struct ShopRow {
        std::string id;
        std::string name;
        int price = 0;
        int theme = -1;
        std::shared_ptr<engine::Sprite> icon;
        ShopCategory category = ShopCategory::Character;
    };
    static std::vector<ShopRow> ShopRows(int tab);
    // Where row i of a tab with `count` rows goes, and how tall the list's content is.
    static float ShopRowY(float templateY, int row) { return templateY + ShopRowPitch * row; }
    static float ShopContentHeight(int rows, float templateY);
    // Where card i of n goes in a grid `width` wide, `top` down (the last row centred).
    static engine::Rect CardRect(int index, int count, float width, float top);
    static float GridHeight(int count);

    // Erases coins, items, records, theme and mode (theme 0's look is then in force); the
    // welcome mark stays.
    static void ResetProgress();

    // ---- the home page's creature motion
    static engine::Vec2 HomePlimoFoot(const Entry& entry);
    static void IdleMotion(engine::RectTransform* rect, engine::Vec2 foot, float pokeAt);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void SetViewportBackground();
    void PrefetchPageArt();
    void PrefetchThemeArt();
    void FitPlates();
    void ThemeHome(int theme);
    // The picture a theme puts in place of the page's layer `name` (drawn from `asset`), its
    // "_blank" kept; empty when the page has no such layer.
    std::string ThemedKey(const char* name, const char* asset, int theme) const;
    void PlaceResetPill();

    void BindHome();
    void TitleSign(std::string_view name);
    void Liven();
    void TestCheats();
    void UpdateHome();

    void BindThemes();

    void BindPlimos();
    void BindPreviewMotion(Entry* entry);
    void UpdatePreview();

    void BindShop();
    void SpaceShopTabs();
    int ShopList(int count);
    void UseRow(const ShopRow& row, bool sound);
    void BuyRow(const ShopRow& row);

    void BindSettings();
    void LanguageButton();
    void LanguageList(engine::GameObject* parent);
    static void CoverScreen(engine::RectTransform& rect);

    std::shared_ptr<engine::Font> BoldOrRegular() const;
    // In place of a page the layout export cannot give: what is wrong, and the ways on.
    void ShowTrouble(const std::string& problem);

    float homePokeAt_ = -9;
    engine::Ref<engine::RectTransform> homePlimo_;
    engine::Vec2 homeFoot_;
    engine::Ref<engine::UiImage> titleLogo_;
    engine::Ref<engine::RectTransform> previewRect_;
    engine::Vec2 previewFoot_;
    float previewPokeAt_ = -9;
    engine::Ref<engine::ScrollRect> shopScrollView_;
    engine::Ref<engine::UiImage> viewportBackground_;
    engine::Vec2 viewportScreen_;
    engine::Rect viewportSafe_;
    std::unique_ptr<PlimoFigmaScreen> design_;
    PlimoFigmaScreen* designOverlay_ = nullptr;
    engine::Ref<engine::RectTransform> root_;
    engine::Ref<engine::RectTransform> page_;
    engine::Ref<engine::RectTransform> overlay_;
    engine::Ref<engine::RectTransform> resetPill_;
    engine::Ref<engine::RectTransform> resetAnchor_;
    std::shared_ptr<engine::Font> font_;
    std::shared_ptr<engine::Font> designBold_;
    engine::Ref<engine::AudioSource> sfx_;
    std::array<std::shared_ptr<const engine::AudioClip>, 3> taps_;
};

}  // namespace plimo
