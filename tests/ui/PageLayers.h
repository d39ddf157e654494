/*
 * Builds a table from page path to the layer names expected on that page. Pages with the common
 * menu add the shared names to their own through a local helper, while the pause and result pages
 * are written out in full. Each call builds a new map, so a caller may change its copy.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plimo::test {

// The layer names the screens look up on each page of the game's layout export.
inline std::map<std::string, std::vector<std::string>> PageLayers() {
    // A name added here reaches each page that goes through menuPage, unless the page removes it
    // again.
    const std::vector<std::string> menu = {"background",     "top/coins", "coin-icon",
                                           "home-indicator", "counter",   "bottom/menu",
                                           "cupcake"};
    // names is taken by value, so the caller's list stays as it was.
    auto menuPage = [&](std::vector<std::string> names, bool back) {
        names.insert(names.end(), menu.begin(), menu.end());
        if (back) names.push_back("btn/back");
        return names;
    };
    std::vector<std::string> themes = {"theme-check", "btn/적용하기", "theme-card",
                                       "theme-card-off", "theme-art"};
    std::vector<std::string> shop = {"tab-on",    "tab-off",   "tab-label",  "row-icon",
                                     "row-name",  "row-owned", "owned-text", "btn/row-buy",
                                     "buy-price", "buy-coin"};
    for (int i = 0; i < 4; ++i)
        themes.push_back("theme/" + std::to_string(i));
    for (int i = 0; i < 3; ++i) {
        shop.push_back("tab/" + std::to_string(i));
        shop.push_back("row/" + std::to_string(i));
    }
    return {
        {"Hud/Home", menuPage({"plimo", "top/sign", "best-value", "record", "btn/게임 시작",
                               "btn/테마", "btn/플리모", "btn/상점", "btn/설정"},
                              false)},
        {"Hud/Themes", menuPage(themes, true)},
        {"Hud/Plimos",
         menuPage({"plimo-preview", "plimo-name", "list", "list-view", "equip-label", "btn/equip"},
                  true)},
        // The shop's row list runs to the bottom edge: no tray below it.
        {"Hud/Shop",
         [&] {
             // bottom/menu comes in with the shared names, so it can be removed only after
             // menuPage has run: 16 shop names + 7 shared + 1 for back, less this one, leaves 23.
             std::vector<std::string> names = menuPage(shop, true);
             std::erase(names, "bottom/menu");
             return names;
         }()},
        {"Hud/Settings", menuPage({"setting/0", "setting/1", "setting/2", "setting/3",
                                   "slider-track", "slider-fill", "slider-knob", "toggle-on",
                                   "toggle-off", "btn/toggle", "plimo", "btn/확인"},
                                  true)},
        {"Hud/Pause", {"dim", "pause-popup", "btn/계속하기", "btn/메인으로", "btn/설정"}},
        {"Hud/Result",
         {"dim", "result-bg", "receipt", "result-plimo", "height-value", "row-value/0",
          "row-value/1", "row-value/2", "row-value/3", "btn/한 번 더", "btn/메인으로"}},
    };
}

}  // namespace plimo::test
