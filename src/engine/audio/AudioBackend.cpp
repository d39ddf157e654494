/*
 * Opens OpenAL in one of two ways, on the default sound card or as a loopback mixer, and hands
 * back an object that owns the device and its current context. Both factories return null on
 * failure, after undoing whatever they had opened. The stored render function tells the two apart:
 * it is null for a sound card, which makes Render do nothing.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

AudioBackend::AudioBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
    : device_(device), context_(context), render_(render) {}

AudioBackend::~AudioBackend() {
    // A context has to stop being current before it is destroyed, and the device can close once
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioBackend>(new AudioBackend(device, context, nullptr));
}

std::unique_ptr<AudioBackend> AudioBackend::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // Loopback entry points belong to an extension, so they are looked up at run time; a missing
    // one counts as no loopback.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 // Float out: 16-bit output would be dithered, and silence
                                 // must read as zeros.
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate,
                                 // Plain stereo out: no virtualisation that would colour the mix.
                                 ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioBackend>(new AudioBackend(device, context, render));
}

void AudioBackend::Render(std::span<float> out) {
    // A frame is two floats, so 882 floats ask for 441 frames; an odd last float is left
    // untouched.
    if (!render_ || out.size() < 2) return;
    render_(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

}  // namespace engine
