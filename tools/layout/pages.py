"""The seven designed pages, as the layout export describes them (390 x 844, y down).

Top 47 and bottom 34 units belong to the device; controls stay 12 from the edges and at least 44
tall. Top-level layers carry no shadows (the builder makes a shadow a sibling layer, which the
re-layout would move by its own name); cards and pills that want one keep it on a nested node.
"""

from art import COUNTER_WIDTH
from nodes import group, image, panel, rgba, shadow, text

NAVY = rgba("#102963")      # menu ink
INK = rgba("#482A47")       # popup ink
MUTED = rgba("#966678")
BROWN = rgba("#8C5C40")
WHITE = rgba("#FFFFFF")
PINK_LINE = rgba("#C9557A")
MINT_LINE = rgba("#3E9A7B")
CREAM_TOP, CREAM_BOTTOM = rgba("#FFFEFD"), rgba("#FFF6E9")
CARD_LINE = rgba("#EFC39A")

PILL_SLICE = 90       # sprite pixels of a pill button's round cap (half its 180-pixel height)
TAB_SLICE = 66


def soft(y=5, blur=12, alpha=0.2):
    return [shadow(y=y, blur=blur, alpha=alpha)]


# ---------------------------------------------------------------- shared chrome

def background():
    return image("background", "hud_bg", 0, 0, 390, 844)


def home_indicator():
    return panel("home-indicator", 128, 830, 134, 5, rgba("#482A47", 0.35), radius=2.5)


def back_button():
    return image("btn/back", "hud_btn_back", 12, 52, 48, 48)


def title(value):
    """The page title on a cream plate; the plate is a "top/" layer so both follow the top edge."""
    # At least three characters wide, so the English titles fit whichever display font is baked.
    width = 44 + 28 * max(len(value), 3)
    return [panel("top/title-plate", 195 - width / 2, 56, width, 40, CREAM_TOP, rgba("#FFEBD6"), CARD_LINE, 2.5, 20),
            text("title", value, 70, 54, 250, 44, 28, NAVY)]


def coins(x=266, y=58):
    return image("top/coins", "hud_pill_coins", x, y, 112, 38,
                 image("coin-icon", "hud_coin_x", x + 5, y + 4, 30, 29.5),
                 text("coin-text", "0", x + 42, y, 58, 36, 19, NAVY, align="CENTER"))


# Darker rims for white labels on the pills of the run's popups, which sit on a dim.
STRONG_LINES = {"pink": rgba("#A83A5E"), "mint": rgba("#25785A"), "blue": rgba("#1F4F96")}


def pill_button(name, colour, label, x, y, w, h=60, size=22, label_name="label", strong=False):
    ink = INK if colour == "cream" else WHITE
    outline = {"pink": PINK_LINE, "mint": MINT_LINE, "blue": rgba("#2D6CC0")}.get(colour)
    if strong and outline:
        outline = STRONG_LINES[colour]
    stroke = (2 if strong else 1.5) if outline else None
    label_node = text(label_name, label, x, y, w, h - 6, size, ink, outline=outline, stroke=stroke)
    return image(name, f"hud_btn_{colour}", x, y, w, h, label_node, slice=PILL_SLICE)


def name_plate(name, x, y, w, h):
    """A cream plate under a line of text that sits on the themed counter."""
    return panel(name, x, y, w, h, rgba("#FFFEFD", 0.95), rgba("#FFF3E6", 0.95), CARD_LINE, 2.5, h / 2)


def counter(y, *children):
    return image("counter", "hud_counter", -(COUNTER_WIDTH - 390) / 2, y, COUNTER_WIDTH, 120, *children)


def cupcake(x, y):
    return image("cupcake", "hud_dessert_strawberry", x, y, 76.1, 73.1)


def tray(y, *children):
    return image("bottom/menu", "hud_bottom_menu", 12, y, 366, 96, *children)


def menu_top(name, counter_y, cupcake_at, coins_at=(266, 58)):
    """The first layers of every menu page but home: backdrop, themed counter, back, title, coins."""
    return [background(), counter(counter_y, cupcake(*cupcake_at)), back_button(), *title(name), coins(*coins_at)]


def page(key, *layers):
    return {"key": key, "root": group(key, 0, 0, 390, 844, *layers)}


# ---------------------------------------------------------------- pages

def home():
    menu = []
    for i, (name, icon) in enumerate((("테마", "theme"), ("플리모", "plimo"), ("상점", "shop"), ("설정", "settings"))):
        x = 20 + 88 * i
        if i:
            menu.append(panel(f"menu-line/{i}", x - 1, 740, 2, 40, rgba("#C9557A", 0.18), radius=1))
        menu.append(group(f"btn/{name}", x, 726, 86, 74,
                          image("icon", f"hud_icon_{icon}", x + 21, 728, 44, 44),
                          text("label", name, x, 772, 86, 24, 16, NAVY)))
    return page(
        "Hud/Home",
        background(),
        coins(),
        image("top/sign", "hud_sign", 45, 100, 300, 150),
        group("record", 100, 252, 190, 58,
              panel("record-card", 100, 252, 190, 58, CREAM_TOP, rgba("#FFEFE4"), rgba("#F2B8C6"), 2.5, 29,
                    shadows=soft(4, 10)),
              image("record-trophy", "hud_record_trophy", 114, 262, 40, 37.3, fit=True),
              text("record-label", "최고 기록", 156, 258, 124, 20, 16, BROWN, font="bold"),
              text("best-value", "0 m", 156, 276, 124, 30, 22, NAVY)),
        counter(560, cupcake(292, 497.9)),
        image("plimo", "hud_plimo_goggle", 155.5, 435, 79, 149),
        pill_button("btn/게임 시작", "pink", "게임 시작", 70, 612, 250, 66, 28),
        tray(716, *menu),
        home_indicator(),
    )


THEME_NAMES = ["딸기 케이크", "초코 쿠키", "민트 사탕", "솜사탕 밤"]
THEME_LINES = ["기본 테마", "코코아와 카라멜", "상큼한 민트 크림", "별빛 솜사탕 밤하늘"]
THEME_KEYS = ["strawberry", "choco", "mint", "night"]


def themes():
    cards = []
    for i in range(4):
        x = 16 + 187 * (i % 2)
        y = 108 + 222 * (i // 2)
        w, h = 171, 210
        cards.append(group(
            f"theme/{i}", x, y, w, h,
            panel("theme-card-off", x, y, w, h, CREAM_TOP, CREAM_BOTTOM, CARD_LINE, 2.5, 24, shadows=soft(5, 12)),
            panel("theme-card", x, y, w, h, rgba("#FFF4F7"), rgba("#FFD9E4"), rgba("#E86F8A"), 3.5, 24,
                  shadows=[shadow(y=6, blur=14, colour="#E86F8A", alpha=0.35)]),
            image("theme-art", f"hud_theme_{THEME_KEYS[i]}", x + 10, y + 10, 151, 104.7),
            text("theme-name", THEME_NAMES[i], x, y + 124, w, 32, 22, NAVY),
            text("theme-line", THEME_LINES[i], x + 6, y + 160, w - 12, 26, 16, BROWN, font="bold")))
    return page(
        "Hud/Themes",
        *menu_top("테마", 600, (290, 537.9)),
        *cards,
        name_plate("theme-hint-plate", 52, 640, 286, 36),
        text("theme-hint", "잠긴 테마는 상점에서 만날 수 있어요", 20, 644, 350, 28, 16, BROWN, font="bold"),
        image("theme-check", "hud_check", 16 + 171 - 32, 100, 40, 40),
        tray(720, pill_button("btn/적용하기", "pink", "적용하기", 70, 732, 250, 62, 22)),
        home_indicator(),
    )


def plimos():
    return page(
        "Hud/Plimos",
        *menu_top("플리모", 262, (300, 199.9)),
        image("plimo-preview", "hud_plimo_goggle", 142.5, 86, 105, 198),
        name_plate("plimo-name-plate", 95, 314, 200, 46),
        text("plimo-name", "고글 플리모", 20, 316, 350, 40, 28, NAVY),
        image("list", "hud_list_bg", 12, 392, 366, 318,
              group("list-view", 20, 402, 350, 296)),
        tray(720, pill_button("btn/equip", "pink", "장착하기", 70, 732, 250, 62, 22, "equip-label")),
        home_indicator(),
    )


def shop():
    tabs = []
    g = (366 - 16) / 3
    for i, label in enumerate(("플리모", "테마", "꾸미기")):
        x = round(12 + (g + 8) * i, 3)
        tabs.append(group(f"tab/{i}", x, 350, round(g, 3), 44,
                          image("tab-off", "hud_tab_off", x, 350, round(g, 3), 44, slice=TAB_SLICE),
                          image("tab-on", "hud_tab_on", x, 350, round(g, 3), 44, slice=TAB_SLICE),
                          text("tab-label", label, x, 350, round(g, 3), 40, 19, WHITE if i == 0 else NAVY)))
    rows = []
    for i, (name, price) in enumerate((("리본 플리모", 300), ("헤드폰 플리모", 500), ("모자 플리모", 800))):
        y = round(416 + 107.52 * i, 2)
        rows.append(group(
            f"row/{i}", 12, y, 366, 96,
            panel("row-card", 12, y, 366, 96, CREAM_TOP, CREAM_BOTTOM, CARD_LINE, 2.5, 24, shadows=soft(4, 10)),
            panel("row-icon-plate", 24, y + 10, 76, 76, rgba("#FFF0F4"), rgba("#FFDCE6"), rgba("#F7A8B8"), 2, 38),
            image("row-icon", "hud_plimo_" + ("ribbon", "headphone", "cap")[i], 32, y + 18, 60, 60, fit=True),
            text("row-name", name, 112, y + 14, 134, 40, 19, NAVY, align="LEFT"),
            text("row-kind", "플리모 친구", 112, y + 52, 134, 28, 16, BROWN, font="bold", align="LEFT"),
            panel("row-owned", 252, y + 26, 114, 44, rgba("#EFFAF5"), rgba("#D5F3E8"), rgba("#7FCFB2"), 2, 22,
                  children=[text("owned-text", "보유 중", 252, y + 26, 114, 44, 19, NAVY)]),
            image("btn/row-buy", "hud_btn_mint", 252, y + 26, 114, 44,
                  image("buy-coin", "hud_coin_x", 257, y + 32, 30, 29.5),
                  text("buy-price", f"{price:,}", 292, y + 26, 62, 40, 19, WHITE, outline=MINT_LINE, stroke=1.5),
                  slice=PILL_SLICE)))
    return page(
        "Hud/Shop",
        *menu_top("상점", 214, (290, 151.9)),
        group("shop-banner", 76, 128, 200, 48,
              panel("shop-banner-card", 76, 128, 200, 48, rgba("#FFB3C6"), rgba("#EE7D98"), PINK_LINE, 2.5, 24,
                    shadows=soft(4, 8)),
              text("shop-banner-text", "달콤한 상점", 76, 128, 200, 46, 22, WHITE, outline=PINK_LINE, stroke=1.5)),
        image("shop-bag", "hud_icon_shop", 24, 150, 56, 56),
        name_plate("shop-hint-plate", 56, 286, 278, 36),
        text("shop-hint", "코인으로 새 친구와 테마를 만나요", 20, 290, 350, 28, 16, BROWN, font="bold"),
        *tabs,
        *rows,
        home_indicator(),
    )


def settings():
    rows = []
    labels = ("배경음악", "효과음", "진동", "조준 점선")
    for i, label in enumerate(labels):
        y = 352 + 68 * i
        parts = [text("setting-label", label, 40, y, 120, 60, 19, NAVY, font="bold", align="LEFT")]
        if i < 2:
            value = 0.8 if i == 0 else 0.6
            parts += [
                panel("slider-track", 160, y + 24, 180, 12, rgba("#F6E6DC"), rgba("#FBEFE8"), rgba("#E5C6B2"), 1.5, 6),
                panel("slider-fill", 160, y + 24, 180 * value, 12, rgba("#FFB3C6"), rgba("#EE7D98"), PINK_LINE, 1.5, 6),
                image("slider-knob", "hud_slider_knob", 160 + 180 * value - 15, y + 15, 30, 30)]
        else:
            parts += [
                image("toggle-off", "hud_toggle_off", 290, y + 12, 64, 36),
                image("toggle-on", "hud_toggle_on", 290, y + 12, 64, 36),
                group("btn/toggle", 286, y + 8, 72, 44)]
        if i < 3:
            parts.append(panel("setting-line", 36, y + 66, 318, 2, rgba("#F0D9C6")))
        rows.append(group(f"setting/{i}", 24, y, 342, 66, *parts))
    return page(
        "Hud/Settings",
        *menu_top("설정", 214, (176, 151.9), coins_at=(266, 132)),
        image("plimo", "hud_plimo_goggle", 40, 100, 68, 128.5),
        group("settings-card", 12, 338, 366, 292,
              panel("settings-card-bg", 12, 338, 366, 292, CREAM_TOP, CREAM_BOTTOM, CARD_LINE, 3, 26,
                    shadows=soft(6, 12))),
        *rows,
        tray(720, pill_button("btn/확인", "pink", "확인", 70, 732, 250, 62, 22)),
        home_indicator(),
    )


def pause():
    popup = group(
        "pause-popup", 30, 290, 330, 484,
        panel("popup-card", 30, 290, 330, 484, CREAM_TOP, rgba("#FFF0E2"), CARD_LINE, 3, 28,
              shadows=soft(8, 14, 0.25)),
        panel("popup-band", 42, 302, 306, 62, rgba("#FFD9E2"), rgba("#FFC3D2"), None, None, 20),
        text("popup-title", "일시 정지", 30, 322, 330, 44, 32, INK),
        text("popup-hint", "잠깐 쉬었다 가요", 30, 370, 330, 26, 16, MUTED, font="bold"),
        pill_button("btn/계속하기", "pink", "계속하기", 58, 420, 274, 60, strong=True),
        pill_button("btn/설정", "mint", "설정", 58, 506, 274, 60, strong=True),
        pill_button("btn/메인으로", "cream", "메인으로", 58, 592, 274, 60))
    return page(
        "Hud/Pause",
        panel("dim", 0, 0, 390, 844, rgba("#43223F", 0.55)),
        popup,
        image("pause-plimo", "hud_plimo_goggle", 148.5, 138, 93, 176),
    )


def result():
    rows = []
    for i, (label, value) in enumerate((("도달 층", "0층"), ("최고 높이", "0 m"), ("고른 카드", "0장"), ("획득 코인", "+0"))):
        y = 380 + 42 * i
        # The coins row's label makes room for its coin, which sits inside the receipt.
        x = 78 if i == 3 else 52
        rows += [text(f"row-label/{i}", label, x, y, 150, 36, 19, INK, font="bold", align="LEFT"),
                 text(f"row-value/{i}", value, 190, y, 150, 36, 22, INK, align="RIGHT")]
    return page(
        "Hud/Result",
        panel("dim", 0, 0, 390, 844, rgba("#43223F", 0.5)),
        image("result-bg", "hud_result_bg", 0, 0, 390, 844),
        image("receipt", "hud_receipt", 25, 200, 340, 452,
              text("receipt-title", "오늘의 기록", 25, 216, 340, 44, 28, WHITE, outline=PINK_LINE, stroke=2),
              text("height-label", "올라간 높이", 25, 274, 340, 24, 16, MUTED, font="bold"),
              text("height-value", "0 m", 25, 298, 340, 60, 44, rgba("#E86F8A"), outline=WHITE, stroke=2),
              *rows,
              image("row-coin", "hud_coin_x", 52, 514, 20, 19.6),
              text("receipt-note", "다음엔 더 높이 올라가요!", 25, 574, 340, 26, 16, MUTED, font="bold")),
        image("result-plimo", "hud_plimo_goggle", 151, 52, 88, 166),
        pill_button("btn/한 번 더", "pink", "한 번 더", 58, 672, 274, 62, strong=True),
        pill_button("btn/메인으로", "cream", "메인으로", 58, 744, 274, 58),
    )


def all_pages():
    return [home(), themes(), plimos(), shop(), settings(), pause(), result()]
