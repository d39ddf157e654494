// fontcoverage: writes the glyph coverage of every font under a resource folder as JSON, so the
// game can tell without loading a font whether it draws a text. The file is rewritten only when
// its contents change.
#include <fstream>
#include <iostream>
#include <sstream>

#include "fontcoverage/GlyphCoverage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontcoverage FONT_ROOT OUT.json\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path out = argv[2];
    std::map<std::string, std::vector<fontcoverage::Range>> coverage;
    for (const auto& [name, file] : fontcoverage::GlyphCoverage::FontsUnder(root)) {
        auto codes = fontcoverage::GlyphCoverage::Characters(file);
        if (!codes) {
            std::cerr << "fontcoverage: cannot read " << file.string() << "; left out\n";
            continue;
        }
        coverage[name] = fontcoverage::GlyphCoverage::Ranges(std::move(*codes));
    }
    const std::string json = fontcoverage::GlyphCoverage::ToJson(coverage);

    std::ifstream old(out, std::ios::binary);
    std::ostringstream current;
    if (old) current << old.rdbuf();
    if (old && current.str() == json) return 0;
    old.close();
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary);
    file << json;
    if (!file) {
        std::cerr << "fontcoverage: cannot write " << out.string() << "\n";
        return 1;
    }
    return 0;
}
