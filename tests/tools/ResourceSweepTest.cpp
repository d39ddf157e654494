#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "monkey/MonkeyInput.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;

// Each baked resource in turn is taken away (and, in a second pass, cut to half its bytes) from
// a copy of the baked resources, and the game plays a few hundred frames of random input on the
// run scene: it must finish normally and name the file in its log once, or twice where the part
// that does without it says so too (never once a frame or once a screen). Folders of many files
// of one kind (idle frames, layout images, each theme's art) have only their first few tried
// here; with PLIMO_RESOURCE_SWEEP=all every file is.
constexpr int kShards = 6;
constexpr int kFramesPerTry = 240;
constexpr size_t kManyFiles = 45;
constexpr size_t kTriedOfAManyFileFolder = 3;

enum class Damage { Missing, Truncated };

struct SweepCase {
    Damage damage;
    int shard;
};

std::string Describe(const SweepCase& c) {
    return std::string(c.damage == Damage::Missing ? "Missing" : "Truncated") + "_" +
           std::to_string(c.shard);
}

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << Describe(c);
}

std::vector<fs::path> FilesToTry() {
    const fs::path root = PLIMO_BAKED_RESOURCES;
    const char* mode = std::getenv("PLIMO_RESOURCE_SWEEP");
    const bool all = mode && std::string(mode) == "all";
    std::map<fs::path, std::vector<fs::path>> byFolder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) byFolder[entry.path().parent_path()].push_back(entry.path());
    }
    std::vector<fs::path> files;
    for (auto& [folder, inFolder] : byFolder) {
        std::sort(inFolder.begin(), inFolder.end());
        // Folders of one kind (a theme's art, a creature's frames) sit three deep or more.
        const fs::path relative = fs::relative(folder, root);
        const auto depth = std::distance(relative.begin(), relative.end());
        const bool many = inFolder.size() > kManyFiles || depth >= 3;
        for (size_t i = 0; i < inFolder.size(); ++i) {
            if (all || !many || i < kTriedOfAManyFileFolder)
                files.push_back(fs::relative(inFolder[i], root));
        }
    }
    return files;
}

class ResourceSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ResourceSweepTest, TheGameRunsOnWithoutTheFileAndSaysSoOnce) {
    const SweepCase& c = GetParam();
    TempDir work;
    const fs::path copy = work.Path() / "resources";
    fs::copy(PLIMO_BAKED_RESOURCES, copy, fs::copy_options::recursive);
    const fs::path input = work.Path() / "input.jsonl";
    {
        std::ofstream out(input);
        out << monkey::MonkeyInput(7, 1170, 2532).Replay(kFramesPerTry);
    }
    const std::vector<fs::path> files = FilesToTry();
    int tried = 0;
    for (size_t i = static_cast<size_t>(c.shard); i < files.size(); i += kShards) {
        const fs::path file = copy / files[i];
        const fs::path kept = work.Path() / "kept";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        if (c.damage == Damage::Missing) {
            fs::remove(file);
        } else {
            fs::resize_file(file, fs::file_size(file) / 2);
        }
        const fs::path data = work.Path() / ("data" + std::to_string(i));
        const fs::path log = work.Path() / "game.log";
        const std::string command =
            std::string("'") + PLIMO_GAME_BINARY +
            "' --headless --scene PlimoClimb --screen 1170x2532 --frames " +
            std::to_string(kFramesPerTry) + " --resources '" + copy.string() + "' --data-dir '" +
            data.string() + "' --input '" + input.string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        fs::copy_file(kept, file, fs::copy_options::overwrite_existing);

        std::ifstream in(log);
        std::stringstream output;
        output << in.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << files[i] << ":\n"
                                                                   << output.str();
        // The resource path is the file's path without its extensions.
        std::string path = files[i].generic_string();
        path = path.substr(0, path.find('.', path.rfind('/') + 1));
        int naming = 0;
        for (std::string line; std::getline(output, line);)
            naming += line.find(path) != std::string::npos;
        // The loader's line, and at most one from the part that does without the file.
        EXPECT_LE(naming, 2) << files[i] << ":\n" << output.str();
        ++tried;
    }
    RecordProperty("files", tried);
    std::cout << Describe(c) << ": " << tried << " files tried\n";
}

std::vector<SweepCase> Cases() {
    std::vector<SweepCase> cases;
    for (Damage damage : {Damage::Missing, Damage::Truncated}) {
        for (int shard = 0; shard < kShards; ++shard)
            cases.push_back({damage, shard});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Resources, ResourceSweepTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Describe(info.param); });

}  // namespace
}  // namespace plimo::test
