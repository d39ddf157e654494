#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace engine {

class FontFace;

// A typeface the UI texts draw with. Fonts load by resource path
// (Resources::Load<Font>("PlimoLeap/Korean") reads "PlimoLeap/Korean.ttf"); their name is the
// resource's name ("Korean"). Glyphs are rasterised on demand at whatever pixel size a text
// needs into one shared glyph atlas.
//
// A glyph the font lacks is taken from the built-in face (Default()) when that has it; a
// character no face has draws nothing and takes no room.
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font file (TrueType or OpenType); null when it cannot be read.
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& file, std::string name);
    // The face the UI layer always has: the baked "PlimoLeap/Korean", else the system's
    // NanumGothic. Never null; when neither exists it draws nothing.
    static std::shared_ptr<Font> Default();

    const std::string& Name() const { return name_; }
    // Whether this font itself has a glyph for the character (no fallback).
    bool HasCharacter(char32_t c) const;

    // For the text layer.
    FontFace* Face() const { return face_.get(); }

  private:
    friend struct ResourceLoader<Font>;
    Font(std::string name, std::unique_ptr<FontFace> face);

    std::string name_;
    std::filesystem::path file_;
    std::unique_ptr<FontFace> face_;
};

template <>
struct ResourceLoader<Font> {
    static constexpr std::initializer_list<const char*> kExtensions{".ttf", ".otf"};
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string_view path);
};

}  // namespace engine
