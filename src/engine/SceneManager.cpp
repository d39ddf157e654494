/*
 * Keeps the named scene builders and the loaded scenes, and swaps or adds scenes on request. Load
 * only notes a request; PerformPendingLoad takes it and hands it to LoadNow, which clears out the
 * old scenes in single mode, runs the builder and fires the events. While a builder runs,
 * buildingHandle tells TargetSceneHandle which scene new objects belong to. The persistent scene
 * is made on first need and survives single loads.
 */
#include "engine/SceneManager.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    LoadMode mode;
};

struct SceneState {
    // Held by pointer, so a Scene* stays valid when the vector grows; it dies when a single load
    // or Reset drops the scene.
    std::vector<std::unique_ptr<Scene>> loaded;
    int activeHandle = 0;
    int buildingHandle = 0;
    // The first load gets 2, as 1 is the persistent scene and 0 means none.
    int nextHandle = SceneManager::kPersistentHandle + 1;
    std::optional<PendingLoad> pending;
    Event<const Scene&, const Scene&> activeChanged;
    Event<const Scene&, LoadMode> sceneLoaded;
};

// Built on the first call, so Register also works from static initialisers in other source files.
std::map<std::string, SceneManager::Builder, std::less<>>& Registry() {
    static std::map<std::string, SceneManager::Builder, std::less<>> registry;
    return registry;
}

SceneState& S() {
    static SceneState state;
    return state;
}

Scene& PersistentScene() {
    SceneState& s = S();
    for (auto& scene : s.loaded) {
        if (scene->Handle() == SceneManager::kPersistentHandle) return *scene;
    }
    s.loaded.push_back(
        std::make_unique<Scene>("DontDestroyOnLoad", SceneManager::kPersistentHandle));
    return *s.loaded.back();
}

}  // namespace

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    if (!World::Get()) return roots;
    for (GameObject* o : World::Current().Objects()) {
        if (!o->Parent() && o->SceneHandle() == handle_) roots.push_back(o);
    }
    return roots;
}

void SceneManager::Register(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool SceneManager::Exists(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

void SceneManager::Load(std::string_view name, LoadMode mode) {
    if (!Exists(name)) {
        Log::Error("no scene named '" + std::string(name) + "'");
        return;
    }
    // There is one slot: Load of A and then B before the load is performed leaves only B.
    S().pending = PendingLoad{std::string(name), mode};
}

bool SceneManager::HasPendingLoad() {
    return S().pending.has_value();
}

bool SceneManager::PerformPendingLoad() {
    if (!S().pending) return false;
    PendingLoad load = *S().pending;
    // Emptied before loading, so a Load made by the builder or an event handler stays queued for
    // the next call.
    S().pending.reset();
    return LoadNow(load.name, load.mode);
}

bool SceneManager::LoadNow(std::string_view name, LoadMode mode) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("no scene named '" + std::string(name) + "'");
        return false;
    }
    // What the leaving scene saved is on disk before the next one starts.
    Prefs::WaitForWrites();
    SceneState& s = S();
    World& world = World::Current();
    PersistentScene();
    // A copy, since a single load frees the active scene before the event needs it; handle 0
    // stands for no scene.
    Scene previous("", 0);
    if (Scene* active = Active()) previous = *active;

    if (mode == LoadMode::Single) {
        // Handles are gathered first so that this loop over s.loaded is finished before objects
        // are destroyed.
        std::vector<int> handles;
        for (auto& scene : s.loaded) {
            if (scene->Handle() != kPersistentHandle) handles.push_back(scene->Handle());
        }
        for (int handle : handles)
            world.DestroySceneObjects(handle);
        std::erase_if(s.loaded,
                      [](const auto& scene) { return scene->Handle() != kPersistentHandle; });
        s.activeHandle = 0;
    }

    auto scene = std::make_unique<Scene>(std::string(name), s.nextHandle++);
    Scene* created = scene.get();
    s.loaded.push_back(std::move(scene));
    if (mode == LoadMode::Single) s.activeHandle = created->Handle();
    {
        // Every picture the scene loads while it is built and woken is decoded side by side
        // and in its texture before the scene's first frame.
        PictureDecoder::Batch pictures;
        // Locals end in reverse order, so the world batch closes while the picture batch is still
        // open. Swapping them would leave pictures asked for during that close outside it.
        World::Batch batch(world);
        // Put back afterwards, so after a load nested in a builder new objects join the outer
        // scene again.
        int outer = s.buildingHandle;
        s.buildingHandle = created->Handle();
        try {
            it->second();
        } catch (const std::exception& e) {
            // The scene stays loaded with whatever was built, the events still fire and the result
            // is true.
            Log::Error("building scene '" + std::string(name) + "' failed: " + e.what());
        }
        s.buildingHandle = outer;
    }
    // Copies: a handler may load again and free these scenes.
    Scene loaded = *created;
    if (mode == LoadMode::Single) s.activeChanged.Invoke(previous, loaded);
    s.sceneLoaded.Invoke(loaded, mode);
    return true;
}

Scene* SceneManager::Active() {
    return ByHandle(S().activeHandle);
}

Scene* SceneManager::ByHandle(int handle) {
    if (handle == 0) return nullptr;
    if (handle == kPersistentHandle) return &PersistentScene();
    for (auto& scene : S().loaded) {
        if (scene->Handle() == handle) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& scene : S().loaded) {
        if (scene->Handle() != kPersistentHandle) out.push_back(scene.get());
    }
    return out;
}

bool SceneManager::IsLoadedScene(int handle) {
    return ByHandle(handle) != nullptr;
}

int SceneManager::TargetSceneHandle() {
    const SceneState& s = S();
    if (s.buildingHandle) return s.buildingHandle;
    if (s.activeHandle) return s.activeHandle;
    return kPersistentHandle;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->Parent())
        root = root->Parent();
    PersistentScene();
    World::Current().SetScene(*root, kPersistentHandle);
}

Event<const Scene&, const Scene&>& SceneManager::ActiveSceneChanged() {
    return S().activeChanged;
}
Event<const Scene&, LoadMode>& SceneManager::SceneLoaded() {
    return S().sceneLoaded;
}

// Also drops a pending load and starts handles at 2 again.
void SceneManager::Reset() {
    S() = SceneState{};
}

}  // namespace engine
