// A sound effect file, loaded the way the game loads every clip (our own WAV reader).
#include "FuzzFiles.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plimo::fuzz::FuzzFiles::Write("PlimoLeap/Sound/fuzz.wav", data, size);
    engine::Resources::Load<engine::AudioClip>("PlimoLeap/Sound/fuzz");
    return 0;
}
