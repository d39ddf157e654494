#include "services/PlimoMenuAudio.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/GameScenes.h"
#include "services/Music.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"

namespace plimo {

PlimoMenuAudio* PlimoMenuAudio::Get() {
    if (PlimoMenuAudio* live = current_.Get()) return live;
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    if (engine::Application::IsPlaying()) engine::SceneManager::DontDestroyOnLoad(object);
    auto* audio = object->AddComponent<PlimoMenuAudio>();
    current_ = audio;
    // Inside a scene's construction batch the creation hook waits; the sources are needed now.
    audio->Start();
    return audio;
}

void PlimoMenuAudio::Start() {
    auto* sfx = gameObject().AddComponent<engine::AudioSource>();
    sfx->SetPlayOnAwake(false);
    sfx_ = sfx;
    auto* music = gameObject().AddComponent<engine::AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    music->SetVolume(PlimoPreferences::MusicVolume() * MusicShare);
    music_ = music;
    if (auto clip = engine::Resources::Load<engine::AudioClip>(PlimoAudio::ClipPath(Music::Menu))) {
        music->SetClip(std::move(clip));
        music->Play();
    }
    sceneHandle_ = engine::SceneManager::ActiveSceneChanged().Add(
        [this](const engine::Scene& from, const engine::Scene& to) { SceneChanged(from, to); });
}

void PlimoMenuAudio::SceneChanged(const engine::Scene& /*from*/, const engine::Scene& to) {
    if (GameScenes::IsMenu(to.Name())) return;
    // The music ends here; a click still sounding (the start button's, whose tap loads the
    // run in the same frame) plays out before the object goes.
    Forget();
    leaving_ = true;
    if (engine::AudioSource* music = music_.Get()) music->Stop();
    GoWhenQuiet();
}

void PlimoMenuAudio::GoWhenQuiet() {
    const engine::AudioSource* sfx = sfx_.Get();
    if (sfx && sfx->ActiveVoices() > 0) return;
    gameObject().SetActive(false);
    engine::Objects::Destroy(&gameObject());
}

void PlimoMenuAudio::OnUpdate() {
    if (leaving_) {
        GoWhenQuiet();
        return;
    }
    // Every frame, so a slider move on the settings page is heard at once.
    if (engine::AudioSource* music = music_.Get()) {
        music->SetVolume(PlimoPreferences::MusicVolume() * MusicShare);
    }
}

void PlimoMenuAudio::OnDisable() {
    // Destroyed only at the end of the frame: the next menu must make a fresh one.
    Forget();
}

void PlimoMenuAudio::OnDestroy() {
    Forget();
}

void PlimoMenuAudio::Forget() {
    if (sceneHandle_) engine::SceneManager::ActiveSceneChanged().Remove(sceneHandle_);
    if (current_ == this) current_.Reset();
}

}  // namespace plimo
