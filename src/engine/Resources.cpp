/*
 * Turns slash paths into files under one root and keeps what was loaded in a process-wide cache
 * keyed by type and path. A typed request looks in the cache first, then resolves the path, loads
 * the file and stores the result. Failures are not cached, so a later request tries the disk
 * again, while a second set remembers which troubles were already logged.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct ResourceState {
    std::filesystem::path root;
    // The pointer's type is erased, so the type in the key is what makes the cast back to it
    // valid.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::set<std::pair<std::type_index, std::string>> reported;
};

ResourceState& R() {
    static ResourceState state;
    return state;
}

// Resource paths come from data files; keep them inside the root.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    std::filesystem::path p{std::string(path)};
    // Whole components are compared: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

// A resource's trouble is logged the first time only: a missing sprite asked for every frame
// must not flood the log.
bool FirstReport(std::type_index type, const std::string& path) {
    return R().reported.insert({type, path}).second;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    R().root = std::move(root);
    // Keys do not contain the root, so entries loaded under the old one would otherwise answer for
    // the new.
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return R().root;
}

std::filesystem::path Resources::FindRoot(const std::filesystem::path& executable) {
    // An empty variable counts as unset; any other value is taken without checking that the folder
    // exists.
    if (const char* env = std::getenv("PLIMO_RESOURCES"); env && *env) return env;
    std::error_code ec;
    auto beside = executable.parent_path() / "resources";
    if (!executable.empty() && std::filesystem::is_directory(beside, ec)) return beside;
#ifdef PLIMO_BAKED_RESOURCES
    return PLIMO_BAKED_RESOURCES;
#else
    return "resources";
#endif
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, std::initializer_list<const char*> extensions) {
    if (!SafePath(path)) return std::nullopt;
    std::error_code ec;
    // The order of the list decides when several files fit. The extension is appended, never
    // substituted, so "level.1" is looked for as "level.1.json".
    for (const char* ext : extensions) {
        std::filesystem::path file = R().root / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The empty extension comes last, so a path that already names its full file is still found.
    // Text is not cached: each call reads the file.
    auto file = Resolve(path, {".json", ".txt", ".bytes", ""});
    if (!file) {
        ReportMissing(typeid(std::string), std::string(path));
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        ReportMissing(typeid(std::string), std::string(path));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    std::string key(path);
    if (auto cached = Cached(typeid(nlohmann::json), key)) {
        return std::static_pointer_cast<const nlohmann::json>(cached);
    }
    auto text = LoadText(path);
    if (!text) return nullptr;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (json->is_discarded()) {
        if (FirstReport(typeid(nlohmann::json), key))
            Log::Warning("resource '" + key + "' is not valid JSON");
        return nullptr;
    }
    Store(typeid(nlohmann::json), key, json);
    return json;
}

std::vector<std::string> Resources::List(std::string_view folder,
                                         std::initializer_list<const char*> extensions) {
    std::vector<std::string> names;
    // An empty folder means the root itself, which SafePath alone would refuse.
    if (!folder.empty() && !SafePath(folder)) return names;
    std::error_code ec;
    std::filesystem::path dir = R().root / std::string(folder);
    // With the error code passed, a folder that cannot be opened gives an empty list instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string ext = entry.path().extension().string();
        if (extensions.size() > 0 && std::none_of(extensions.begin(), extensions.end(),
                                                  [&](const char* e) { return ext == e; })) {
            continue;
        }
        names.push_back(entry.path().stem().string());
    }
    // Sorting must come first, since unique drops only neighbouring repeats: "a.json" and "a.png"
    // both give "a" and are listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Resources::PrefetchPicture(std::string_view path) {
    const std::string key(path);
    // A texture already in the cache needs no decoding, so the disk is not touched.
    if (R().cache.contains({typeid(Texture), key})) return;
    if (auto file = Resolve(path, {".png"})) PictureDecoder::Prefetch(*file);
}

void Resources::ClearCache() {
    PictureDecoder::DropAll();
    R().cache.clear();
    // Troubles are forgotten too, so a resource still missing after a change of root is logged
    // again.
    R().reported.clear();
}

void Resources::Forget(std::string_view path) {
    // The type is ignored, so a sprite and a texture cached under one path go together. The
    // reported set stays as it is.
    std::erase_if(R().cache, [path](const auto& entry) { return entry.first.second == path; });
}

void Resources::ForgetFolder(std::string_view folder) {
    // A plain prefix test on the text: "ui" also drops "ui2/icon", "ui/" does not, and an empty
    // folder drops everything.
    std::erase_if(R().cache,
                  [folder](const auto& entry) { return entry.first.second.starts_with(folder); });
}

std::shared_ptr<void> Resources::Cached(std::type_index type, const std::string& path) {
    auto it = R().cache.find({type, path});
    return it == R().cache.end() ? nullptr : it->second;
}

void Resources::Store(std::type_index type, const std::string& path, std::shared_ptr<void> value) {
    // Replaces an earlier entry under the same key; holders of the old value keep it.
    R().cache[{type, path}] = std::move(value);
}

void Resources::ReportMissing(std::type_index type, const std::string& path) {
    if (FirstReport(type, path)) Log::Warning("missing resource '" + path + "'");
}

void Resources::ReportBroken(std::type_index type, const std::string& path,
                             const std::filesystem::path& file) {
    // Shares its set with ReportMissing, so a type and path logged as missing is not logged again
    // as unreadable until ClearCache.
    if (FirstReport(type, path))
        Log::Warning("resource '" + path + "' cannot be read (" + file.string() + ")");
}

}  // namespace engine
