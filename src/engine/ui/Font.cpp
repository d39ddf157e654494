#include "engine/ui/Font.h"

#include "engine/Log.h"
#include "engine/ui/FontFace.h"

#ifndef PLIMO_NANUM_DIR
#define PLIMO_NANUM_DIR "/usr/share/fonts/truetype/nanum"
#endif

namespace engine {
namespace {

constexpr const char* kBuiltInPath = "PlimoLeap/Korean";
constexpr const char* kSystemFallback = PLIMO_NANUM_DIR "/NanumGothic.ttf";

}  // namespace

Font::Font(std::string name, std::unique_ptr<FontFace> face)
    : name_(std::move(name)), face_(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string name) {
    auto face = FontFace::Open(file);
    if (!face) return nullptr;
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(face)));
    font->file_ = file;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Kept for the process: texts of every engine run share its glyphs.
    static std::shared_ptr<Font> builtIn = [] {
        std::shared_ptr<Font> font;
        if (auto file = Resources::Resolve(kBuiltInPath, ResourceLoader<Font>::kExtensions))
            font = FromFile(*file, "Korean");
        if (!font) font = FromFile(kSystemFallback, "NanumGothic");
        if (!font) {
            Log::Error("no built-in UI font could be read; texts draw nothing");
            font = std::shared_ptr<Font>(new Font("None", nullptr));
        }
        return font;
    }();
    return builtIn;
}

bool Font::HasCharacter(char32_t c) const {
    return face_ && face_->HasCharacter(c);
}

std::shared_ptr<Font> ResourceLoader<Font>::Load(const std::filesystem::path& file,
                                                 std::string_view path) {
    std::string name(path);
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // The built-in face's file is that face, not a second copy of it.
    std::shared_ptr<Font> builtIn = Font::Default();
    std::error_code ec;
    if (builtIn->Name() == name && !builtIn->file_.empty() &&
        std::filesystem::equivalent(builtIn->file_, file, ec))
        return builtIn;
    // An unreadable file reads as a missing resource; Resources logs that once.
    return Font::FromFile(file, name);
}

}  // namespace engine
