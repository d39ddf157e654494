/*
 * Chooses how sound is mixed, owns the parts that do it and advances them once per frame. The
 * constructor tries the sound card unless the run is offline, then falls back to the loopback
 * mixer, and builds buffers and voices if either opened. EndFrame updates the voices, mixes the
 * time passed since the last call unless a device plays, and then purges buffers. Shutdown runs
 * from Stopping and again from the destructor, so it must stand being called twice.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipBuffers.h"
#include "engine/audio/VoicePool.h"
#include "engine/audio/WavWriter.h"

namespace engine {
namespace {

AudioModule* gCurrent = nullptr;

}  // namespace

AudioModule::AudioModule(const EngineOptions& options) {
    gCurrent = this;
    // Offline whenever the game clock is not the wall clock, or the mix is wanted in a file.
    bool offline = options.FixedStep() || !options.audioOut.empty();
    if (!offline) {
        backend_ = AudioBackend::OpenDevice();
        if (backend_) {
            mode_ = Output::Device;
        } else {
            Log::Warning("audio: no sound device; sounds are mixed but not heard");
        }
    }
    if (!backend_) {
        backend_ = AudioBackend::OpenLoopback(kSampleRate);
        if (backend_) mode_ = Output::Offline;
    }
    if (backend_) {
        buffers_ = std::make_unique<ClipBuffers>();
        voices_ = std::make_unique<VoicePool>(*buffers_);
    } else {
        Log::Warning("audio: OpenAL cannot mix; sounds are silent");
    }
    if (!options.audioOut.empty()) {
        wav_ = std::make_unique<WavWriter>(options.audioOut, kSampleRate, kOutputChannels);
        if (!wav_->IsOpen()) {
            Log::Error("audio: cannot write '" + options.audioOut.string() + "'");
            Application::Quit(kOutputFailedExitCode);
            wav_.reset();
        }
    }
}

AudioModule::~AudioModule() {
    Shutdown();
    // A newer module may have taken the pointer over.
    if (gCurrent == this) gCurrent = nullptr;
}

AudioModule* AudioModule::Current() {
    return gCurrent;
}

void AudioModule::EndFrame() {
    if (voices_) voices_->Update();
    if (mode_ != Output::Device) MixFrame();
    if (buffers_) buffers_->Purge();
}

void AudioModule::Stopping() {
    Shutdown();
}

void AudioModule::MixFrame() {
    double now = Time::UnscaledNowPrecise();
    double frame = now - mixedUntil_;
    mixedUntil_ = now;
    if (frame > kMaxMixSeconds) skipped_ += frame - kMaxMixSeconds;
    // Counted from the total time, so rounding does not add up: frames of 1/128 s are 344.53
    // samples long and give 345, 344, 345. A hitch of 1 s puts 0.75 s into skipped_ and mixes
    // 11025 sample frames.
    long long due = std::llround((now - skipped_) * kSampleRate) - framesMixed_;
    if (due <= 0) return;
    // Zeros stay in place without a backend, so a file still gets silence of the right length.
    mix_.assign(static_cast<size_t>(due) * kOutputChannels, 0);
    if (backend_) backend_->Render(mix_);
    framesMixed_ += due;
    if (!wav_) return;
    pcm_.resize(mix_.size());
    std::transform(mix_.begin(), mix_.end(), pcm_.begin(), [](float v) {
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
    });
    wav_->Append(pcm_);
    if (++framesSinceHeader_ >= kHeaderRefreshFrames) {
        framesSinceHeader_ = 0;
        wav_->Flush();
    }
}

void AudioModule::Shutdown() {
    if (wav_) wav_->Close();
    wav_.reset();
    // Sources before the buffers they play, both before the context goes.
    voices_.reset();
    buffers_.reset();
    backend_.reset();
}

}  // namespace engine
