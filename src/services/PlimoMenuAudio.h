#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace plimo {

// The menus' own music and click source on a persistent object, so the menu music plays on
// without a break while the player moves between the menu pages (each a scene of its own). It
// goes away as soon as a scene that is not a menu page becomes active; the run has its own host.
class PlimoMenuAudio final : public engine::Component {
  public:
    static constexpr const char* ObjectName = "Plimo Leap menu audio";
    // The menu music plays at this share of the stored music volume.
    static constexpr float MusicShare = 0.5f;

    // The live instance, made when there is none.
    static PlimoMenuAudio* Get();
    static PlimoMenuAudio* Current() { return current_.Get(); }

    engine::AudioSource* Effects() const { return sfx_.Get(); }
    engine::AudioSource* Music() const { return music_.Get(); }

    void SceneChanged(const engine::Scene& from, const engine::Scene& to);

    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Start();
    void Forget();
    // Destroys the object once its effects are silent.
    void GoWhenQuiet();

    static inline engine::Ref<PlimoMenuAudio> current_;
    engine::Ref<engine::AudioSource> sfx_;
    engine::Ref<engine::AudioSource> music_;
    engine::EventHandle sceneHandle_;
    bool leaving_ = false;
};

}  // namespace plimo
