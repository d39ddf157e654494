// The menus' widget builders, the theme and creature tables and the slider drawing.
#include <algorithm>
#include <cmath>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "menus/PlimoPrototype.h"
#include "presentation/PlimoClimb.h"
#include "run/GameLoop.h"
#include "services/GameTables.h"
#include "services/PlimoInventory.h"
#include "services/PlimoLanguage.h"
#include "services/RunRecords.h"
#include "services/SaveSpace.h"
#include "services/ShopCatalog.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoIdle.h"

namespace plimo {
namespace {

constexpr const char* kThemeKey = "Theme";
constexpr const char* kDefaultPlimoName = "고글 플리모";
constexpr const char* kDefaultPlimoArt = "2_17";
// UpdateSlider never makes the fill narrower than it is high, so at or below this value it is
// hidden instead of showing as a stub.
constexpr float kMinFillShown = 0.001f;

int ThemeCount() {
    return static_cast<int>(PlimoPrototype::ThemeKeys.size());
}

}  // namespace

// ---- pages and scenes

void PlimoPrototype::ResetStatics() {
    themePick = -1;
    shopTab = 0;
    // NaN differs from every real offset, 0 included, and also from itself, so it has to be tested
    // with isnan and not with ==.
    plimoScroll = std::numeric_limits<float>::quiet_NaN();
    shopScroll = 0;
    previewPlimo = 0;
}

// A screen that is not in the page table is taken to be its own layout name, whereas SceneOf gives
// nullopt for it.
std::string PlimoPrototype::LayoutOf(std::string_view screen) {
    for (const PageInfo& p : Pages) {
        if (screen == p.screen) return p.layout;
    }
    return std::string(screen);
}

std::optional<std::string> PlimoPrototype::SceneOf(std::string_view screen) {
    for (const PageInfo& p : Pages) {
        if (screen == p.screen) return std::string(p.scene);
    }
    return std::nullopt;
}

bool PlimoPrototype::IsMenuScene(std::string_view scene) {
    return std::any_of(Pages.begin(), Pages.end(),
                       [&](const PageInfo& p) { return scene == p.scene; });
}

// ---- widgets

void PlimoPrototype::CoinPill(Entry* pill, Entry* coin, Entry* number, float minWidth,
                              bool rootChild, float maxWidth) {
    // Fits a pill around its coin and number, growing or shrinking it to the left. The position
    // moves by the change in width, so with a left-hand pivot the right edge stays put: a pill 120
    // wide at x 300 that grows to 150 moves to 270 and still ends at 420.
    if (!pill || !coin || !number || !pill->rect || !coin->rect || !number->text) return;
    engine::UiText& text = *number->text;
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // An earlier call with a longer number may have left best fit on.
    text.SetResizeTextForBestFit(false);

    const float lead = coin->rect->Size().x + PillPadLeft + CoinGap;
    const float natural = lead + text.PreferredWidth() + PillPadRight;
    // The minimum is applied last and wins over the maximum. A natural width of 180 between 100
    // and 150 gives 150, and only such a capped pill shrinks its text below.
    const float width = std::max(minWidth, std::min(natural, maxWidth));
    if (natural > width) {
        // Keeps the smallest size from exceeding the largest when the font is already below
        // PillMinTextSize.
        text.SetResizeTextMinSize(std::min(PillMinTextSize, text.FontSize()));
        text.SetResizeTextMaxSize(text.FontSize());
        text.SetResizeTextForBestFit(true);
    }
    engine::RectTransform& rect = *pill->rect;
    const engine::Vec2 at = rect.AnchoredPosition();
    const float shift = rect.Size().x - width;
    rect.SetAnchoredPosition({at.x + shift, at.y});
    rect.SetSizeDelta({width, rect.Size().y});
    // The remembered place has to move with the live one, or restoring it would undo the shift.
    if (rootChild) pill->originalPosition.x += shift;
    SlicePill(pill);

    const engine::Vec2 coinAt = coin->rect->AnchoredPosition();
    coin->rect->SetAnchoredPosition({PillPadLeft, coinAt.y});
    const engine::Vec2 numberAt = number->rect->AnchoredPosition();
    number->rect->SetAnchoredPosition({lead, numberAt.y});
    // The number gets what is left after the coin and the padding; in a pill of natural width that
    // is exactly the text's preferred width.
    number->rect->SetSizeDelta({width - lead - PillPadRight, number->rect->Size().y});
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
}

void PlimoPrototype::SlicePill(Entry* entry) {
    if (!entry || !entry->rect) return;
    auto* image = dynamic_cast<engine::UiImage*>(entry->graphic.Get());
    // An image that is already sliced is left alone, which lets CoinPill call this on every
    // update.
    if (!image || !image->GetSprite() || image->GetType() == engine::UiImage::Type::Sliced) return;
    const std::string key = PlimoLanguage::ArtKey(entry->Node().asset);
    // Half the art's height serves as the border: 30 for art 60 pixels high.
    const float border = image->GetSprite()->TextureRect().height / 2;
    PlimoFigmaScreen::SetSliced(*image, key, border, entry->rect->Size().y);
}

engine::RectTransform* PlimoPrototype::RectNode(std::string_view name, engine::GameObject* parent,
                                                float x, float y, float w, float h) {
    return PlimoFigmaScreen::Rect(name, parent, x, y, w, h);
}

engine::UiText* PlimoPrototype::Label(engine::GameObject* parent, std::string_view value, float x,
                                      float y, float w, float h, int size,
                                      engine::TextAnchor align) {
    engine::RectTransform* rect = RectNode("Text", parent, x, y, w, h);
    auto* text = rect->gameObject().AddComponent<engine::UiText>();
    rect->gameObject().AddComponent<PlimoCrispText>();
    text->SetFont(font_);
    text->SetText(PlimoLanguage::T(value));
    PlimoLanguage::FitFont(*text);
    text->SetFontSize(size);
    text->SetColor(Ink);
    text->SetAlignment(align);
    text->SetRaycastTarget(false);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    return text;
}

engine::UiText* PlimoPrototype::HudText(engine::GameObject* parent, std::string_view value, float x,
                                        float y, float w, float h, int size,
                                        engine::TextAnchor align) {
    // Label has already chosen a font, and the SetFont below replaces it, so FitFont has to run a
    // second time.
    engine::UiText* text = Label(parent, value, x, y, w, h, size, align);
    text->SetFont(PlimoFigmaScreen::Jua());
    PlimoLanguage::FitFont(*text);
    text->SetColor(HudNavy);
    return text;
}

engine::UiImage* PlimoPrototype::HudImage(engine::GameObject* parent,
                                          const std::shared_ptr<engine::Sprite>& sprite, float x,
                                          float y, float w, float h) {
    // Without a sprite the node is still made at its full box, and UiImage then fills it with its
    // plain colour.
    std::string name = sprite ? "Art " + sprite->Name() : "Art ";
    engine::RectTransform* rect = RectNode(name, parent, x, y, w, h);
    auto* image = rect->gameObject().AddComponent<engine::UiImage>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    // Comes last because it reads both the sprite and the box set above.
    CentreFit(image);
    return image;
}

void PlimoPrototype::CentreFit(engine::UiImage* image) {
    // A kept aspect draws from the rectangle's pivot (its top left here); the picture belongs
    // in the middle of its box, so the box shrinks to the picture around its centre.
    if (!image || !image->GetSprite()) return;
    const engine::Vec2 art = image->GetSprite()->TextureRect().Size();
    engine::RectTransform& rect = image->rectTransform();
    const engine::Vec2 box = rect.Size();
    if (art.x <= 0 || art.y <= 0 || box.x <= 0 || box.y <= 0) return;
    // The smaller ratio makes the whole picture fit: 200 x 100 art in a 100 x 100 box gives 0.5
    // and a fitted size of 100 x 50.
    const float scale = std::min(box.x / art.x, box.y / art.y);
    const engine::Vec2 fitted = art * scale;
    const engine::Vec2 pivot = rect.Pivot();
    const engine::Vec2 at = rect.AnchoredPosition();
    rect.SetSizeDelta(fitted);
    // Shrinking happens around the pivot, so the position makes up for it. With a top left pivot
    // (0, 1) and 50 units of spare height, y moves by 50 * (0.5 - 1) = -25, which centres the
    // picture; a centred pivot needs no move.
    rect.SetAnchoredPosition({at.x + (box.x - fitted.x) * (0.5f - pivot.x),
                              at.y + (box.y - fitted.y) * (0.5f - pivot.y)});
}

// A null sprite leaves the old picture in place. The box keeps its size here, unlike in HudImage,
// so spare space is shared out by the pivot.
void PlimoPrototype::SetArt(Entry* entry, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!entry || !sprite) return;
    auto* image = dynamic_cast<engine::UiImage*>(entry->graphic.Get());
    if (!image) return;
    image->SetSprite(sprite);
    image->SetEnabled(true);
    image->SetPreserveAspect(true);
    if (PlimoIdle::Of(sprite.get())) PlimoIdle::Watch(&image->gameObject());
}

void PlimoPrototype::UpdateSlider(Entry* track, Entry* fill, Entry* knob, float value) {
    if (!track || !fill || !knob || !fill->rect || !knob->rect) return;
    const float v = engine::Mathf::Clamp01(value);
    const float filled = v * track->Node().w;
    const float height = fill->Node().h;
    // On a track 200 wide with a fill 20 high, a value of 0.05 covers 10 units but is drawn 20
    // wide, so the fill is never narrower than its height.
    fill->rect->SetSizeDelta({std::max(filled, height), height});
    fill->Visible(v > kMinFillShown);
    // The track, the fill and the knob share their row, so their places are in one frame.
    const float trackX = track->rect ? track->rect->AnchoredPosition().x : track->Node().x;
    const engine::Vec2 at = knob->rect->AnchoredPosition();
    // The knob is centred on the true value and not on the end of the widened fill. With the track
    // at x 40, 10 units filled and a knob 30 wide, its left edge goes to 35.
    knob->rect->SetAnchoredPosition({filled + trackX - knob->Node().w / 2, at.y});
}

void PlimoPrototype::Lower(Entry* entry, float dy) {
    if (!entry || !entry->rect) return;
    // Rectangle y points up, so lowering subtracts. The remembered and the live position change
    // together and stay in step.
    entry->originalPosition.y -= dy;
    const engine::Vec2 at = entry->rect->AnchoredPosition();
    entry->rect->SetAnchoredPosition({at.x, at.y - dy});
}

// Moves layout data, not a live rectangle. Node y points down, so a positive dy lowers the node,
// and both its coordinate sets and its whole subtree move with it.
void PlimoPrototype::Shift(PlimoFigmaNode& node, float dy) {
    node.y += dy;
    node.ay += dy;
    for (PlimoFigmaNode& child : node.children)
        Shift(child, dy);
}

// ---- themes

std::string PlimoPrototype::ThemeId(int theme) {
    if (theme < 0 || theme >= ThemeCount()) return {};
    return std::string("theme_") + ThemeKeys[static_cast<size_t>(theme)];
}

bool PlimoPrototype::OwnsTheme(int theme) {
    if (theme < 0 || theme >= ThemeCount()) return false;
    // A theme without a price belongs to everyone, and the inventory is not asked.
    if (ThemePrices[static_cast<size_t>(theme)] < 1) return true;
    return PlimoInventory::Current().Owns(ThemeId(theme));
}

bool PlimoPrototype::BuyTheme(int theme) {
    // Owned themes are refused, free ones among them, so no theme is paid for twice.
    if (theme < 0 || theme >= ThemeCount() || OwnsTheme(theme)) return false;
    // The item exists only for this purchase and carries just the id and the price; the same id is
    // what OwnsTheme looks up later.
    ShopItem item;
    item.id = ThemeId(theme);
    item.price = ThemePrices[static_cast<size_t>(theme)];
    return PlimoInventory::Current().Buy(&item);
}

int PlimoPrototype::Theme() {
    const int stored = engine::Prefs::GetInt(SaveSpace::Key(kThemeKey), 0);
    // Clamping comes before the ownership test: with 4 themes a stored 9 becomes 3, which is shown
    // if owned and otherwise gives way to 0. The stored value itself is not corrected.
    const int theme = std::clamp(stored, 0, ThemeCount() - 1);
    if (theme != stored || !OwnsTheme(theme)) {
        // Read many times a page; said once for each stale value.
        static int warned = 0;
        if (stored != warned) {
            warned = stored;
            engine::Log::Warning("[PlimoPrototype] stored theme " + std::to_string(stored) +
                                 " is out of range or not owned; showing theme " +
                                 std::to_string(OwnsTheme(theme) ? theme : 0));
        }
        return OwnsTheme(theme) ? theme : 0;
    }
    return theme;
}

void PlimoPrototype::SetTheme(int theme) {
    theme = std::clamp(theme, 0, ThemeCount() - 1);
    // Asking for a theme that is not owned changes nothing, neither the stored choice nor the
    // look.
    if (!OwnsTheme(theme)) return;
    engine::Prefs::SetInt(SaveSpace::Key(kThemeKey), theme);
    engine::Prefs::Save();
    // Applied after the write, so Theme() already answers with the new choice.
    PlimoClimb::ApplyTheme();
}

std::string PlimoPrototype::ThemeBackdrop() {
    return std::string("PlimoLeap/Climb/Themes/") + ThemeKeys[static_cast<size_t>(Theme())] +
           "/wall";
}

std::string PlimoPrototype::HomeArt(std::string_view asset, int theme) {
    // Theme 0 uses the plain asset name, as does an index out of range; the others add an
    // underscore and their key.
    if (theme <= 0 || theme >= ThemeCount()) return std::string(asset);
    return std::string(asset) + "_" + ThemeKeys[static_cast<size_t>(theme)];
}

// ---- creatures

std::shared_ptr<engine::Sprite> PlimoPrototype::HudPlimoArt(std::string_view id,
                                                            std::string_view art) {
    // An idle pack's resting picture wins over the still art. Otherwise an empty id means the
    // default creature, four ids have art of their own under a hud_ name, and the rest use the art
    // passed in, or the default when that is empty.
    if (PlimoIdle::PackPtr pack = PlimoIdle::For(id)) return pack->Rest();
    std::string key;
    if (id.empty()) {
        key = "hud_plimo_goggle";
    } else if (id == "plimo_ribbon" || id == "plimo_headphone" || id == "plimo_cap" ||
               id == "plimo_star") {
        key = "hud_" + std::string(id);
    } else {
        key = art.empty() ? kDefaultPlimoArt : std::string(art);
    }
    return PlimoFigmaScreen::Art(key);
}

std::string PlimoPrototype::EquippedPlimoId() {
    const std::string& id = PlimoInventory::Current().Equipped(ShopCategory::Character);
    if (id.empty()) return id;
    const std::vector<Plimo> list = Plimos();
    // An id can outlive its shop entry, so it counts only while Plimos lists it; the empty id
    // stands for the default creature.
    if (std::any_of(list.begin(), list.end(), [&](const Plimo& p) { return p.id == id; })) {
        return id;
    }
    engine::Log::Warning("[PlimoPrototype] the equipped creature " + id +
                         " is not in the shop any more; showing the default creature");
    return {};
}

std::shared_ptr<engine::Sprite> PlimoPrototype::EquippedHudPlimo() {
    return HudPlimoArt(EquippedPlimoId(), "");
}

std::shared_ptr<engine::Sprite> PlimoPrototype::EquippedPlimo() {
    const std::string& id = PlimoInventory::Current().Equipped(ShopCategory::Character);
    if (auto catalog = ShopCatalog::Active()) {
        for (const ShopItem& item : catalog->items) {
            // An entry without an icon does not count as a match, so such a creature ends up with
            // the default art below.
            if (item.id == id && item.icon) return item.icon;
        }
    }
    return PlimoFigmaScreen::Art(kDefaultPlimoArt);
}

std::vector<PlimoPrototype::Plimo> PlimoPrototype::Plimos() {
    // The default creature comes first with an empty id and price 0, so the list is never empty,
    // even without an active catalogue.
    std::vector<Plimo> list{{"", kDefaultPlimoName, kDefaultPlimoArt, 0}};
    if (auto catalog = ShopCatalog::Active()) {
        for (const ShopItem& item : catalog->items) {
            if (item.category != ShopCategory::Character) continue;
            list.push_back({item.id, item.displayName,
                            item.icon ? item.icon->Name() : std::string(kDefaultPlimoArt),
                            item.price});
        }
    }
    return list;
}

std::vector<PlimoPrototype::ShopRow> PlimoPrototype::ShopRows(int tab) {
    // A tab that is neither 0 nor ThemesTab gives no rows. The theme index tells the two kinds
    // apart, since it is -1 on creature rows while the category is Character on both.
    std::vector<ShopRow> rows;
    if (tab == 0) {
        for (const Plimo& p : Plimos())
            rows.push_back(
                {p.id, p.name, p.price, -1, HudPlimoArt(p.id, p.art), ShopCategory::Character});
    } else if (tab == ThemesTab) {
        for (int t = 0; t < ThemeCount(); ++t) {
            const auto i = static_cast<size_t>(t);
            rows.push_back({ThemeId(t), ThemeNames[i], ThemePrices[i], t,
                            PlimoFigmaScreen::Art(std::string("hud_theme_") + ThemeKeys[i]),
                            ShopCategory::Character});
        }
    }
    return rows;
}

float PlimoPrototype::ShopContentHeight(int rows, float templateY) {
    // A short list still fills the visible height; a longer one adds the template's offset from
    // the list top and 8 units at the end.
    return std::max(ShopListHeight,
                    static_cast<float>(rows) * ShopRowPitch + (templateY - ShopListTop) + 8);
}

float PlimoPrototype::GridHeight(int count) {
    // Rounds up so that a part-filled row counts: with 3 columns, 7 cards give (7 + 2) / 3 = 3
    // rows. Rows have one gap fewer than their number.
    const int rows = (count + GridColumns - 1) / GridColumns;
    if (rows <= 0) return 0;
    return static_cast<float>(rows) * CardHeight + static_cast<float>(rows - 1) * CardGap;
}

engine::Rect PlimoPrototype::CardRect(int index, int count, float width, float top) {
    const float d = (width - GridInset) / GridColumns;
    const int row = index / GridColumns;
    const int column = index % GridColumns;
    // A last row that is not full is centred by its own width. With 3 columns and 7 cards, card 6
    // is alone in row 2, so its x is (width - d) / 2. The index must be below count.
    const int inRow = std::min(GridColumns, count - GridColumns * row);
    const float rowWidth = static_cast<float>(inRow) * d + static_cast<float>(inRow - 1) * CardGap;
    return {(width - rowWidth) / 2 + (d + CardGap) * static_cast<float>(column),
            top + CardPitch * static_cast<float>(row), d, CardHeight};
}

// ---- progress

void PlimoPrototype::ResetProgress() {
    // The inventory resets itself; the other values are deleted key by key, so a new stored
    // progress value needs its own line here.
    PlimoInventory::Current().ResetProgress();
    engine::Prefs::DeleteKey(GameLoop::BestHeightKey());
    engine::Prefs::DeleteKey(SaveSpace::Key(kThemeKey));
    engine::Prefs::DeleteKey(GameTables::ModePref());
    engine::Prefs::DeleteKey(RunRecords::Key());
    engine::Prefs::Save();
    // The stored theme is gone: theme 0 is the one in force now.
    PlimoClimb::ApplyTheme();
}

// ---- the home creature's motion

engine::Vec2 PlimoPrototype::HomePlimoFoot(const Entry& entry) {
    const PlimoFigmaNode& n = entry.Node();
    const bool exported = n.aw > 0;
    const float ax = exported ? n.ax : n.x, ay = exported ? n.ay : n.y;
    const float aw = exported ? n.aw : n.w, ah = exported ? n.ah : n.h;
    // The foot is the middle of the box's bottom edge, with y negated because node y points down
    // and rectangle y up. A box at (100, 200) sized 80 x 120 gives (140, -320).
    return {ax + aw / 2, -(ay + ah)};
}

void PlimoPrototype::IdleMotion(engine::RectTransform* rect, engine::Vec2 foot, float pokeAt) {
    if (!rect) return;
    // Unscaled time keeps the creature moving whatever the game's time scale is.
    const float t = engine::Time::UnscaledNow();
    const float d = t - pokeAt;
    // A poke is a quick wobble that starts at a strength of 0.12 and fades evenly to nothing over
    // PokeSeconds. A pokeAt still in the future, or too long ago, adds nothing.
    const float poke =
        d >= 0 && d < PokeSeconds ? (1 - d / PokeSeconds) * 0.12f * std::sin(30 * d) : 0.f;
    float breath = 0.035f * std::sin(2 * engine::Mathf::PI * t / IdleBreath);
    if (auto* image = rect->gameObject().GetComponent<engine::UiImage>();
        image && PlimoIdle::Of(image->GetSprite().get())) {
        // Pictures from an idle pack are not scaled by the breath, but they still react to a poke.
        breath = 0;
    }
    // With the pivot at the bottom centre the scaling leaves the foot where it is. It is set
    // before the position, which places the pivot.
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition(foot);
    // Width and height change in opposite directions, so the creature seems to keep its bulk: a
    // breath of 0.035 scales it to 0.972 by 1.035, and a positive poke makes it wider and lower.
    rect->transform().SetLocalScale({1 - 0.8f * breath + poke, 1 + breath - poke});
    rect->transform().SetLocalRotation(0);
}

}  // namespace plimo
