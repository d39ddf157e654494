/*
 * Turns requests for sounds by name into clips, gains and volumes on engine audio sources. Calls
 * that start a sound reach the host through Instance, which makes it if needed; calls that only
 * query, stop or adjust look at gInstance and do nothing without a host. Requests leave their mark
 * in the host's state, and OnUpdate then moves the gains in FadeMusic and UpdateLoops before Apply
 * multiplies them by the player's volume settings. OnSceneLoaded governs the host's life: a run
 * scene prepares it, and any other scene loaded in Single mode destroys it.
 */
#include "services/PlimoAudio.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Unicode.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "run/GameLoop.h"
#include "services/GameScenes.h"
#include "services/MainCamera.h"
#include "services/Music.h"
#include "services/PlimoPreferences.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::AudioSource;
using engine::Mathf;

engine::Ref<PlimoAudio> gInstance;

// Kept so that a repeated Boot replaces its subscription instead of adding a second one.
engine::EventHandle gLoadedHandle;

// Sounds that belong to an action (a card, a purchase, a confirm, the run's start). A button
// whose action plays one of these in the same frame does not add its generic click.
bool IsActionCue(std::string_view name) {
    if (name.starts_with("SFX/UI/")) return name != Sfx::UiClick && name != Sfx::UiBack;
    return name.starts_with("SFX/Augment/") || name == Sfx::RunStart;
}

float MusicPhaseGain() {
    const GameLoop* loop = GameLoop::Current();
    if (!loop) return 1;
    // The first match wins, so a pause during a card choice gives the paused gain 0.5, not 0.6.
    if (loop->State() == E_PHASE::PAUSED) return PlimoAudio::PausedMusicGain;
    if (loop->State() == E_PHASE::GAME_OVER) return PlimoAudio::GameOverMusicGain;
    if (loop->IsChoosingAugment()) return PlimoAudio::AugmentMusicGain;
    return 1;
}

// Hazard loops fall silent whenever the run is not live: paused, between runs or over a card.
bool LoopsSilenced() {
    if (engine::Time::Scale() <= 0) return true;
    const GameLoop* loop = GameLoop::Current();
    return loop && (!loop->IsPlaying() || loop->IsChoosingAugment());
}

void StopIfPlaying(AudioSource* source) {
    if (source && source->IsPlaying()) source->Stop();
}

}  // namespace

PlimoAudio* PlimoAudio::Instance() {
    if (PlimoAudio* host = gInstance.Get()) return host;
    // No host is made outside play or without a world, so callers must expect null.
    if (!engine::Application::IsPlaying() || !engine::World::Get()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(HostName);
    engine::SceneManager::DontDestroyOnLoad(object);
    PlimoAudio* host = object->AddComponent<PlimoAudio>();
    gInstance = host;
    // Inside a construction batch the creation hook waits; the sources must exist at once.
    host->MakeSources();
    return host;
}

void PlimoAudio::Boot() {
    auto& loaded = engine::SceneManager::SceneLoaded();
    if (gLoadedHandle) loaded.Remove(gLoadedHandle);
    gLoadedHandle = loaded.Add(&PlimoAudio::OnSceneLoaded);
    // The scene that is already active had its load event before the subscription, so it is
    // handled by hand.
    if (engine::Scene* active = engine::SceneManager::Active()) {
        OnSceneLoaded(*active, engine::LoadMode::Single);
    }
}

void PlimoAudio::OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode) {
    if (!engine::Application::IsPlaying()) return;
    if (GameScenes::IsRun(scene)) {
        PlimoAudio* host = Instance();
        if (!host) return;
        host->EnsureListener();
        host->LoadEffects();
        PlayMusic(Music::Gameplay);
        // Makes the next update scan at once, so the new scene's buttons need not wait up to half
        // a second for their click.
        host->_nextUiScan = 0;
        return;
    }
    // A scene added on top of the current one leaves the host and its music alone.
    if (mode != engine::LoadMode::Single) return;
    if (PlimoAudio* host = gInstance.Get()) {
        // Deactivating comes first because OnDisable drops gInstance right away, while the
        // destruction itself waits for the end of the frame.
        host->gameObject().SetActive(false);
        engine::Objects::Destroy(&host->gameObject());
    }
}

void PlimoAudio::Play(std::string_view name, float volume, float pitchJitter, float cooldown) {
    Play(name, volume, pitchJitter, cooldown, 1);
}

void PlimoAudio::Play(std::string_view name, float volume, float pitchJitter, float cooldown,
                      float pitch) {
    PlimoAudio* host = Instance();
    if (!host || volume <= 0) return;
    host->PlayOneShot(name, volume, pitchJitter, cooldown, pitch);
}

void PlimoAudio::PlayAt(std::string_view name, engine::Vec3 worldPosition, float volume,
                        float pitchJitter, float cooldown) {
    const float proximity = Proximity(worldPosition);
    // A sound too far away returns before Play, so it does not start the name's cooldown and a
    // nearer one can still be heard.
    if (proximity > AudibleProximity) Play(name, proximity * volume, pitchJitter, cooldown);
}

bool PlimoAudio::CoolingDown(std::string_view name, float cooldown) {
    // Reads gInstance rather than Instance(), so that asking does not create a host.
    const PlimoAudio* host = gInstance.Get();
    if (!host) return false;
    const auto last = host->_lastPlayed.find(name);
    return last != host->_lastPlayed.end() &&
           engine::Time::UnscaledNowPrecise() - last->second < cooldown;
}

float PlimoAudio::Proximity(engine::Vec3 worldPosition) {
    engine::Camera* camera = MainCamera::Find();
    if (!camera) return 1;
    const float size = camera->Orthographic() ? camera->OrthographicSize() : PerspectiveViewSize;
    const float distance = std::fabs(worldPosition.y - camera->transform().Position().y);
    // With size 5, full volume reaches to distance 3 and the fade is 0.4 * 5 + 3 = 5 long, ending
    // at 8, which is the half height plus the margin. A distance of 5.5 gives 1 - 2.5 / 5 = 0.5.
    const float fadeLength = (1 - FullVolumeShare) * size + SilenceMargin;
    return Mathf::Clamp01(1 - (distance - FullVolumeShare * size) / fadeLength);
}

void PlimoAudio::RequestLoop(std::string_view name, float gain) {
    if (gain <= 0) return;
    PlimoAudio* host = Instance();
    if (!host) return;
    auto it = host->_loops.find(name);
    // The first request makes the voice but does not start it; UpdateLoops does that once the gain
    // rises above zero. Without a clip no voice is stored, and later requests meet the null that
    // LoadClip cached.
    if (it == host->_loops.end()) {
        auto clip = host->LoadClip(name);
        if (!clip) return;
        AudioSource* source = host->MakeSource(true);
        source->SetClip(std::move(clip));
        it = host->_loops.emplace(std::string(name), LoopVoice{source}).first;
    }
    // Several callers may ask for the same loop in one frame; requests of 0.3 and 0.7 give 0.7,
    // not their sum.
    it->second.request = std::max(it->second.request, gain);
}

void PlimoAudio::StopLoop(std::string_view name) {
    PlimoAudio* host = gInstance.Get();
    if (!host) return;
    auto it = host->_loops.find(name);
    if (it == host->_loops.end()) return;
    LoopVoice& voice = it->second;
    AudioSource* source = voice.source.Get();
    // A voice that is already silent is left alone; any other is cut at once, without the fade
    // that a lapsed request gets.
    if (voice.request > 0 || voice.gain > 0 || (source && source->IsPlaying())) {
        host->EndLoop(voice);
    }
}

void PlimoAudio::PlayMusic(std::string_view name) {
    if (PlimoAudio* host = Instance()) host->StartMusic(name);
}

void PlimoAudio::ApplyVolumes() {
    if (PlimoAudio* host = gInstance.Get()) host->Apply();
}

float PlimoAudio::MusicVolume() {
    return PlimoPreferences::MusicVolume();
}

float PlimoAudio::EffectsVolume() {
    return PlimoPreferences::EffectsVolume();
}

std::string PlimoAudio::ClipPath(std::string_view name) {
    if (ClipOverride) {
        if (std::optional<std::string> path = ClipOverride(name)) return *std::move(path);
    }
    // Only the last segment counts: "Music/music_menu_loop" becomes
    // "PlimoLeap/Sound/music_menu_loop". Names that differ only in their folders therefore share a
    // clip unless ClipOverride separates them.
    const size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return std::string(SoundFolder) + std::string(last);
}

bool PlimoAudio::IsBackButton(std::string_view objectName) {
    static constexpr std::array<std::string_view, 5> words{"back", "close", "cancel", "뒤로",
                                                           "닫기"};
    const std::string lower = engine::Unicode::ToLowerAscii(objectName);
    // Matches anywhere in the name, so "CloseButton" counts as a back button through "close". The
    // word list must stay in lower case because the name is lowered first.
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return lower.find(word) != std::string::npos;
    });
}

void PlimoAudio::OnCreate() {
    MakeSources();
}

void PlimoAudio::OnUpdate() {
    // Unscaled time keeps the music fades and the button scan going while the game's time stands
    // still.
    const float dt = engine::Time::UnscaledDelta();
    FadeMusic(dt);
    UpdateLoops(dt);
    // Runs after both fades so that this frame's gains reach the sources in the same frame.
    Apply();
    const double now = engine::Time::UnscaledNowPrecise();
    if (now >= _nextUiScan) {
        _nextUiScan = now + UiScanInterval;
        HookInterface();
    }
}

void PlimoAudio::OnDisable() {
    // A replaced scene's host is destroyed only at the end of the frame; the next sound must
    // make a fresh host rather than go to the dying one.
    if (gInstance == this) gInstance.Reset();
}

void PlimoAudio::OnDestroy() {
    // By now gInstance may hold a newer host made after this one was disabled; the comparison
    // keeps that one in place.
    if (gInstance == this) gInstance.Reset();
}

const PlimoAudio::LoopVoice* PlimoAudio::FindLoop(std::string_view name) const {
    auto it = _loops.find(name);
    return it == _loops.end() ? nullptr : &it->second;
}

int PlimoAudio::LiveOneShots() const {
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [](const auto& source) { return source.Alive(); }));
}

// Called by both Instance and OnCreate, whichever comes first. Each source is made only while its
// reference is empty, so the second call adds none.
void PlimoAudio::MakeSources() {
    EnsureListener();
    if (!_sfx) _sfx = MakeSource(false);
    if (!_musicA) _musicA = MakeSource(true);
    if (!_musicB) _musicB = MakeSource(true);
    Apply();
}

AudioSource* PlimoAudio::MakeSource(bool loop) {
    auto* source = gameObject().AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    // Silent until Apply or the caller sets a volume, so a new source cannot sound at a default
    // level.
    source->SetVolume(0);
    return source;
}

// Prefers an enabled listener that belongs to something else and switches the host's own off, so
// that the two are not active together. The host's own is made once, when no other is found, and
// is enabled again on later calls. A run scene's load repeats this because its listeners may
// differ.
void PlimoAudio::EnsureListener() {
    for (engine::AudioListener* listener :
         engine::Objects::FindAllOfType<engine::AudioListener>()) {
        if (listener != _fallbackListener.Get() && listener->Enabled()) {
            if (engine::AudioListener* own = _fallbackListener.Get()) own->SetEnabled(false);
            return;
        }
    }
    if (!_fallbackListener) {
        _fallbackListener = gameObject().AddComponent<engine::AudioListener>();
    }
    _fallbackListener->SetEnabled(true);
}

std::shared_ptr<const engine::AudioClip> PlimoAudio::LoadClip(std::string_view name) {
    std::string path = ClipPath(name);
    if (auto cached = _clips.find(path); cached != _clips.end()) return cached->second;
    std::shared_ptr<const engine::AudioClip> clip =
        engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) engine::Log::Warning(std::string(MissingSoundWarning) + std::string(name));
    // A null clip is cached too, so a missing sound is looked up and warned about once per path,
    // not on every request.
    _clips.emplace(std::move(path), clip);
    return clip;
}

void PlimoAudio::LoadEffects() {
    for (const char* name : Sfx::All) {
        std::string path = ClipPath(name);
        // Missing files are skipped without a cache entry; a null stored here would make LoadClip
        // return it later without its warning.
        if (_clips.contains(path) ||
            !engine::Resources::Resolve(path,
                                        engine::ResourceLoader<engine::AudioClip>::kExtensions)) {
            continue;
        }
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path))
            _clips.emplace(std::move(path), std::move(clip));
    }
}

void PlimoAudio::PlayOneShot(std::string_view name, float volume, float pitchJitter, float cooldown,
                             float pitch) {
    const double now = engine::Time::UnscaledNowPrecise();
    if (auto last = _lastPlayed.find(name); last != _lastPlayed.end()) {
        // A dropped request does not renew the cooldown. With 0.03, a sound played at 10.00 drops
        // one at 10.02 but lets one at 10.04 through.
        if (now - last->second < cooldown) return;
    }
    auto clip = LoadClip(name);
    if (!clip) return;
    _lastPlayed.insert_or_assign(std::string(name), now);
    // Reached only when the cue passed its cooldown and has a clip, so a dropped or missing cue
    // does not silence the button's click.
    if (IsActionCue(name)) _actionCueFrame = engine::Time::FrameCount();
    Apply();

    // Pitch belongs to the source, so plain sounds can overlap on the shared one, while an altered
    // pitch needs its own source to leave the others unbent.
    if (pitchJitter <= 0 && Mathf::Approximately(pitch, 1)) {
        if (AudioSource* sfx = _sfx.Get()) sfx->PlayOneShot(std::move(clip), volume);
        return;
    }
    AudioSource* source = MakeSource(false);
    source->SetVolume(EffectsVolume());
    source->SetPitch(pitch + engine::Random::Range(-pitchJitter, pitchJitter));
    _oneShots.emplace_back(source);
    // Pitch changes the playing time: a 1 s clip at pitch 0.8 lasts 1.25 s, and the tail makes
    // 1.35 s. This must come before the clip is moved away below.
    const float lifetime =
        clip->Length() / std::max(source->Pitch(), AudioSource::kMinPitch) + OneShotTail;
    source->PlayOneShot(std::move(clip), volume);
    // Real seconds: the sound plays on through a pause, so its source must not outlive it.
    engine::Objects::DestroyAfterRealSeconds(source, lifetime);
}

void PlimoAudio::StartMusic(std::string_view name) {
    // Asking for the current track again lets it play on instead of restarting it, as when one run
    // scene follows another.
    if (_musicName == name) return;
    auto clip = LoadClip(name);
    // Without a clip the name and the active source stay as they were, so the old track goes on.
    if (!clip) return;
    _musicName = std::string(name);
    // The two sources take turns: the first track goes to A, the next to B, then A again. The
    // incoming side starts from gain 0 even if it was still fading out its previous track, while
    // the other side keeps its gain and fades from there.
    const bool aWasActive = _activeMusic && _activeMusic == _musicA.Get();
    _activeMusic = aWasActive ? _musicB : _musicA;
    (aWasActive ? _musicGainB : _musicGainA) = 0;
    AudioSource* source = _activeMusic.Get();
    if (!source) return;
    source->SetVolume(0);
    source->SetClip(std::move(clip));
    source->SetTime(0);
    source->Play();
}

// The voice stays in _loops with its source and clip, so a later request can start it again
// without loading.
void PlimoAudio::EndLoop(LoopVoice& voice) {
    voice.request = 0;
    voice.gain = 0;
    if (AudioSource* source = voice.source.Get()) {
        source->SetVolume(0);
        source->Stop();
    }
}

// Moves the duck and the crossfade separately. At rate 4 the duck from 1 to 0.5 takes 0.125 s; the
// crossfade is linear over 1.2 s, so halfway through a full change both sides stand at 0.5.
void PlimoAudio::FadeMusic(float dt) {
    _musicContextGain =
        Mathf::MoveTowards(_musicContextGain, MusicPhaseGain(), MusicContextRate * dt);
    const float step = dt / MusicFade;
    auto fade = [&](engine::Ref<AudioSource>& ref, float& gain) {
        AudioSource* source = ref.Get();
        if (!source) return;
        source->SetPitch(MusicTempo);
        const bool active = _activeMusic == source;
        const bool hasClip = source->Clip() != nullptr;
        gain = Mathf::MoveTowards(gain, active && hasClip ? 1.f : 0.f, step);
        // An active source with a clip is spared even at gain 0, since that is where a new track
        // begins.
        if (gain <= 0 && (!active || !hasClip)) StopIfPlaying(source);
    };
    fade(_musicA, _musicGainA);
    fade(_musicB, _musicGainB);
}

void PlimoAudio::UpdateLoops(float dt) {
    const bool silenced = LoopsSilenced();
    for (auto& [name, voice] : _loops) {
        if (silenced) {
            // Requests made while silenced are thrown away, so a loop comes back only when it is
            // asked for again, and then fades in from zero.
            voice.request = 0;
            voice.gain = 0;
            StopIfPlaying(voice.source.Get());
            continue;
        }
        voice.gain = Mathf::MoveTowards(voice.gain, voice.request, LoopFadeRate * dt);
        // Used up every frame: a caller that stops asking lets the gain fall at 4 per second, from
        // 1 to silence in 0.25 s. This relies on requests arriving before the host's update.
        voice.request = 0;
        AudioSource* source = voice.source.Get();
        if (!source) continue;
        if (voice.gain > 0 && !source->IsPlaying()) source->Play();
        if (voice.gain <= 0) StopIfPlaying(source);
    }
}

void PlimoAudio::Apply() {
    const float music = MusicVolume();
    const float effects = EffectsVolume();
    // A music setting of 0.8, a paused duck of 0.5 and a finished fade of 1 give 0.4.
    if (AudioSource* a = _musicA.Get()) a->SetVolume(music * _musicContextGain * _musicGainA);
    if (AudioSource* b = _musicB.Get()) b->SetVolume(music * _musicContextGain * _musicGainB);
    if (AudioSource* sfx = _sfx.Get()) sfx->SetVolume(effects);
    for (auto& [name, voice] : _loops) {
        if (AudioSource* source = voice.source.Get()) source->SetVolume(effects * voice.gain);
    }
    // Walks backwards so that erasing a dead entry shifts only those already visited.
    for (size_t i = _oneShots.size(); i-- > 0;) {
        if (AudioSource* source = _oneShots[i].Get()) {
            source->SetVolume(effects);
        } else {
            _oneShots.erase(_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void PlimoAudio::HookInterface() {
    // The menu pages click through their own source; a host made there by a purchase or an
    // equip sound must not give their buttons a second click.
    if (const engine::Scene* active = engine::SceneManager::Active();
        active && GameScenes::IsMenu(active->Name())) {
        return;
    }
    for (engine::Button* button : engine::Objects::FindAllOfType<engine::Button>()) {
        // The scan meets the same buttons again and again; recording the instance id keeps each
        // from getting a second listener from this host.
        if (!_hookedUi.insert(button->InstanceId()).second) continue;
        // The listener holds a reference it can test, not a bare pointer, because the button may
        // be gone when it runs.
        engine::Ref<engine::Button> ref = button;
        button->OnClick().Add([ref] {
            engine::Button* clicked = ref.Get();
            PlimoAudio* host = Instance();
            if (!clicked || !host || host->_actionCueFrame == engine::Time::FrameCount()) return;
            const bool back = IsBackButton(clicked->gameObject().Name());
            Play(back ? Sfx::UiBack : Sfx::UiClick, 1, 0, DefaultCooldown);
        });
    }
}

}  // namespace plimo
