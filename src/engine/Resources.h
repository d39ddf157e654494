#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Loads a resource type from a resolved file. Each kind of resource (sprite, texture, audio clip,
// font) specialises this in its own header:
//   template <> struct ResourceLoader<Sprite> {
//       static constexpr std::initializer_list<const char*> kExtensions{".png"};
//       static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string_view
//       path);
//   };
template <class T>
struct ResourceLoader;

// Resources are addressed by a slash path without extension relative to the resource root (the
// build's baked resources/ folder). A loaded resource is cached by path and type. A missing or
// unreadable one returns empty and is logged once; nothing here throws.
class Resources {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The root from --resources, $PLIMO_RESOURCES, resources/ beside the executable, or the
    // build's baked folder, in that order.
    static std::filesystem::path FindRoot(const std::filesystem::path& executable);

    // The file for a path with the first extension that exists; empty for unsafe paths.
    static std::optional<std::filesystem::path> Resolve(
        std::string_view path, std::initializer_list<const char*> extensions);
    static std::optional<std::string> LoadText(std::string_view path);
    // Parsed JSON (".json"); empty when missing or not valid JSON.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);

    // A typed resource through its ResourceLoader.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return LoadTyped<T>(path, true);
    }

    // Like Load, for art that may be left out: an absent file is no fault and is not reported.
    template <class T>
    static std::shared_ptr<T> LoadOptional(std::string_view path) {
        return LoadTyped<T>(path, false);
    }

    // A data asset: JSON read into T by `static std::optional<T> T::FromJson(const json&)`.
    template <class T>
    static std::shared_ptr<const T> LoadAsset(std::string_view path) {
        std::string key = std::string(path);
        if (auto cached = Cached(typeid(T), key)) return std::static_pointer_cast<const T>(cached);
        auto json = LoadJson(path);
        if (!json) return nullptr;
        std::optional<T> asset;
        try {
            asset = T::FromJson(*json);
        } catch (const std::exception&) {
            asset.reset();  // a malformed asset reads as missing
        }
        if (!asset) {
            ReportMissing(typeid(T), key);
            return nullptr;
        }
        auto shared = std::make_shared<const T>(std::move(*asset));
        Store(typeid(T), key, std::const_pointer_cast<T>(shared));
        return shared;
    }

    // Starts decoding a picture ("<path>.png") in the background, ahead of the sprite or
    // texture load that will want it; nothing for one already loaded or absent.
    static void PrefetchPicture(std::string_view path);

    // Names (file stems) of the resources directly in a folder, sorted; with extensions given,
    // only files with one of them.
    static std::vector<std::string> List(std::string_view folder,
                                         std::initializer_list<const char*> extensions = {});

    // Drops every cached resource (tests, or after the root changes).
    static void ClearCache();
    // Drops what is cached under a path, of every type: the next load reads the file again, and
    // whoever holds the resource keeps it as long as they do.
    static void Forget(std::string_view path);
    // Forget for every path that starts with `folder`.
    static void ForgetFolder(std::string_view folder);

    static std::shared_ptr<void> Cached(std::type_index type, const std::string& path);
    static void Store(std::type_index type, const std::string& path, std::shared_ptr<void> value);

    // Load and LoadOptional: one path through the cache and the loader; only the report of an
    // absent file differs.
    template <class T>
    static std::shared_ptr<T> LoadTyped(std::string_view path, bool reportAbsent) {
        std::string key = std::string(path);
        if (auto cached = Cached(typeid(T), key)) {
            auto typed = std::static_pointer_cast<T>(cached);
            // A loader may bring back what a resource let go since (a picture's pixels).
            if constexpr (requires { ResourceLoader<T>::Reused(typed); })
                ResourceLoader<T>::Reused(typed);
            return typed;
        }
        auto file = Resolve(path, ResourceLoader<T>::kExtensions);
        if (!file) {
            if (reportAbsent) ReportMissing(typeid(T), key);
            return nullptr;
        }
        std::shared_ptr<T> loaded = ResourceLoader<T>::Load(*file, path);
        if (!loaded) {
            ReportBroken(typeid(T), key, *file);
            return nullptr;
        }
        Store(typeid(T), key, loaded);
        return loaded;
    }
    static void ReportMissing(std::type_index type, const std::string& path);
    static void ReportBroken(std::type_index type, const std::string& path,
                             const std::filesystem::path& file);
};

}  // namespace engine
