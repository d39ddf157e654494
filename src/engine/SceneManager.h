#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

class GameObject;

// Scenes are registered by name with a builder function (there is no scene file format).
// A load asked for during a frame happens at the end of that frame: the old scene's objects are
// disabled and destroyed, the builder runs inside a construction batch, the new objects get
// their creation and enable hooks in frame order, then the active-scene-changed and
// scene-loaded events fire. Start hooks run before the first frame update.
class SceneManager {
  public:
    using Builder = std::function<void()>;
    static constexpr int kPersistentHandle = 1;

    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads at once; for engine start-up and tests, never from inside a frame callback.
    static bool LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);
    static bool HasPendingLoad();
    static bool PerformPendingLoad();

    static Scene* Active();
    static Scene* ByHandle(int handle);
    static std::vector<Scene*> LoadedScenes();
    static bool IsLoadedScene(int handle);
    // The scene new objects join: the one being built, else the active one.
    static int TargetSceneHandle();
    static void DontDestroyOnLoad(GameObject* object);

    // (old active scene, new active scene); the old one may be empty (handle 0).
    static Event<const Scene&, const Scene&>& ActiveSceneChanged();
    static Event<const Scene&, LoadMode>& SceneLoaded();

    // Forgets loaded scenes and event handlers (registrations stay). Called by the engine.
    static void Reset();
};

}  // namespace engine
