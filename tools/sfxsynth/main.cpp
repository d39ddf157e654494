// sfxsynth: renders one sound recipe (.synth) to a 16-bit PCM WAV file.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "sfxsynth/Mastering.h"
#include "sfxsynth/RecipeParser.h"
#include "sfxsynth/Renderer.h"
#include "sfxsynth/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sfxsynth RECIPE.synth OUT.wav\n";
        return 2;
    }
    const std::filesystem::path recipePath = argv[1];
    const std::filesystem::path outPath = argv[2];
    try {
        std::ifstream in(recipePath, std::ios::binary);
        if (!in) {
            std::cerr << "sfxsynth: cannot read " << recipePath.string() << "\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        sfxsynth::Recipe recipe =
            sfxsynth::RecipeParser::Parse(text.str(), recipePath.filename().string());
        sfxsynth::AudioBuffer buffer = sfxsynth::Renderer::Render(recipe);
        sfxsynth::Mastering::Master(buffer, recipe.loop);
        // Written beside the target and renamed, so a failed run never leaves a clip that the
        // build would take as up to date.
        if (outPath.has_parent_path()) std::filesystem::create_directories(outPath.parent_path());
        std::filesystem::path partial = outPath;
        partial += ".partial";
        sfxsynth::WavFile::Write(partial, buffer);
        std::filesystem::rename(partial, outPath);
    } catch (const std::exception& error) {
        std::cerr << "sfxsynth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
