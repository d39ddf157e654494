/*
 * Builds WAV files byte by byte in memory and checks what AudioClip makes of them, then does the
 * same with files on disk and with clips loaded as resources. The Put overloads append raw bytes,
 * FmtChunk and DataChunk use them to form chunks, and Riff wraps the chunks in a file header. Wav
 * joins these steps for a well-formed file, while tests of damaged input call the parts themselves
 * or alter the finished bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"

namespace plimo::test {
namespace {

using engine::AudioClip;
using Bytes = std::vector<std::byte>;

// Writes the lowest byte first, as WAV requires: 0x1234 in two bytes becomes 34 12. A negative int
// converts to its two's complement, so its low bytes are right as well.
void Put(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}
// Takes exactly four characters, which leaves out the string's terminator.
void Put(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(tag[i]));
}
void Put(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// The defaults describe plain 16-bit mono PCM, so a test names only the fields in which its file
// differs.
struct Fmt {
    uint16_t tag = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    bool extensible = false;
};

Bytes FmtChunk(const Fmt& f) {
    Bytes body;
    // The extensible form puts 0xFFFE here and moves the real tag to the start of the sub-type
    // further down.
    Put(body, f.extensible ? 0xFFFE : f.tag, 2);
    Put(body, f.channels, 2);
    Put(body, f.rate, 4);
    // Bytes per second, then bytes per frame: the defaults give 22050 * 1 * 16 / 8 = 44100 and 2.
    Put(body, f.rate * f.channels * f.bits / 8, 4);
    Put(body, f.channels * f.bits / 8, 2);
    Put(body, f.bits, 2);
    if (f.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
        // sub-type make 22.
        Put(body, 22, 2);
        Put(body, f.bits, 2);
        Put(body, 0, 4);
        Put(body, f.tag, 2);
        // The rest of the KSDATAFORMAT sub-type GUID.
        for (int b :
             {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
            body.push_back(static_cast<std::byte>(b));
    }
    Bytes chunk;
    Put(chunk, "fmt ");
    Put(chunk, body.size(), 4);
    Put(chunk, body);
    return chunk;
}

// The claimed size is separate from the samples so that a test can declare more data than it
// supplies.
Bytes DataChunk(const Bytes& samples, uint32_t claimedSize) {
    Bytes chunk;
    Put(chunk, "data");
    Put(chunk, claimedSize, 4);
    Put(chunk, samples);
    return chunk;
}

Bytes Riff(const Bytes& chunks) {
    Bytes out;
    Put(out, "RIFF");
    // The size counts the 4 bytes of the WAVE tag and the chunks, but not the 8 bytes before it.
    Put(out, chunks.size() + 4, 4);
    Put(out, "WAVE");
    Put(out, chunks);
    return out;
}

Bytes Wav(const Fmt& f, const Bytes& samples) {
    Bytes chunks = FmtChunk(f);
    Put(chunks, DataChunk(samples, static_cast<uint32_t>(samples.size())));
    return Riff(chunks);
}

// The values -1, 0 and +0.5 of full scale in a file's sample format.
Bytes ThreeSamples(const Fmt& f) {
    Bytes out;
    if (f.tag == 3) {
        for (double v : {-1.0, 0.0, 0.5}) {
            if (f.bits == 32) {
                float x = static_cast<float>(v);
                uint32_t bits;
                // Copies the bit pattern; converting the value to an integer would turn 0.5 into
                // 0.
                std::memcpy(&bits, &x, 4);
                Put(out, bits, 4);
            } else {
                uint64_t bits;
                std::memcpy(&bits, &v, 8);
                Put(out, bits, 8);
            }
        }
        return out;
    }
    // For 16 bits full is 32768, giving -32768, 0 and 16384. For 8 bits it is 128, and the shift
    // by 128 below turns -128, 0 and 64 into 0, 128 and 192.
    int64_t full = int64_t{1} << (f.bits - 1);
    for (int64_t v : {-full, int64_t{0}, full / 2}) {
        if (f.bits == 8) v += 128;  // 8-bit WAV is unsigned
        Put(out, static_cast<uint64_t>(v), f.bits / 8);
    }
    return out;
}

std::shared_ptr<AudioClip> Decode(const Bytes& bytes) {
    return AudioClip::FromWav(bytes, "test");
}

TEST(AudioClipWav, DecodesEverySupportedSampleFormat) {
    const Fmt cases[] = {
        {.bits = 8},
        {.bits = 16},
        {.bits = 24},
        {.bits = 32},
        {.tag = 3, .bits = 32},
        {.tag = 3, .bits = 64},
        {.extensible = true},
        {.tag = 3, .bits = 32, .extensible = true},
    };
    for (const Fmt& f : cases) {
        SCOPED_TRACE("tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) + " bits" +
                     (f.extensible ? ", extensible" : ""));
        auto clip = Decode(Wav(f, ThreeSamples(f)));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        ASSERT_EQ(clip->Frames(), 3);
        // Every format must arrive as 16-bit samples; the tolerance of 1 leaves room for rounding
        // in the conversion.
        EXPECT_NEAR(clip->Samples()[0], -32768, 1);
        EXPECT_EQ(clip->Samples()[1], 0);
        EXPECT_NEAR(clip->Samples()[2], 16384, 1);
    }

    // 44100 stereo frames at 44100 Hz last one second. Samples are interleaved, so index 1 is the
    // second channel of the first frame.
    Fmt stereo{.channels = 2, .rate = 44100};
    Bytes samples;
    for (int i = 0; i < 44100; ++i) {
        Put(samples, 1000, 2);
        Put(samples, static_cast<uint16_t>(-1000), 2);
    }
    auto clip = Decode(Wav(stereo, samples));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FLOAT_EQ(clip->Length(), 1.f);
    EXPECT_EQ(clip->Samples()[1], -1000);
}

TEST(AudioClipWav, SkipsOtherChunksAndKeepsWhatACutFileHolds) {
    Fmt f;
    Bytes samples;
    for (int v : {100, 200, 300, 400})
        Put(samples, v, 2);
    // An odd-sized chunk before the data is padded to an even length.
    Bytes chunks;
    Put(chunks, "LIST");
    Put(chunks, 3, 4);
    // Three bytes are declared and four written. A reader that skipped only three would start on
    // the pad byte and miss the fmt chunk.
    Put(chunks, Bytes(4, std::byte{'x'}));
    Put(chunks, FmtChunk(f));
    // The writer died: the data chunk claims more than the file holds (plus a stray odd byte).
    samples.push_back(std::byte{7});
    // Nine bytes are present, so four 2-byte frames come out and the ninth byte is dropped.
    Put(chunks, DataChunk(samples, 1'000'000));
    auto clip = Decode(Riff(chunks));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{100, 200, 300, 400}));

    // Cut inside the first frame: a clip without a frame.
    Bytes cut = FmtChunk(f);
    Put(cut, DataChunk(Bytes(1, std::byte{7}), 1));
    auto empty = Decode(Riff(cut));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Frames(), 0);
}

TEST(AudioClipWav, RejectsWhatIsNotPlayableWav) {
    Fmt ok;
    Bytes samples = ThreeSamples(ok);
    Bytes notWave = Wav(ok, samples);
    // Offset 8 follows the RIFF tag and the size, so this replaces only the WAVE tag.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes dataFirst = DataChunk(samples, 6);
    Put(dataFirst, FmtChunk(ok));
    Bytes cutFmt = Wav(ok, samples);
    // Keeps the 12-byte file header, the 8-byte chunk header and 10 of the 16 bytes that the fmt
    // chunk declares.
    cutFmt.resize(12 + 8 + 10);
    const struct {
        const char* fault;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes(64, std::byte{'a'})},
        {"not WAVE", notWave},
        {"data before fmt", Riff(dataFirst)},
        {"fmt cut short", cutFmt},
        {"no data", Riff(FmtChunk(ok))},
        {"three channels", Wav({.channels = 3}, Bytes(18))},
        {"12-bit", Wav({.bits = 12}, samples)},
        {"ADPCM", Wav({.tag = 2, .bits = 4}, samples)},
        {"rate 0", Wav({.rate = 0}, samples)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_FALSE(Decode(c.bytes));
    }
}

TEST(AudioClipWav, WrittenFileReadsBackBeforeAndAfterClose) {
    TempDir dir;
    auto file = dir.Path() / "out.wav";
    engine::WavWriter writer(file, 44100, 2);
    ASSERT_TRUE(writer.IsOpen());
    // Two stereo frames, so the file holds 2 after the first append and 4 at the end.
    std::vector<int16_t> frame{1, -1, 2, -2};
    writer.Append(frame);
    writer.Flush();
    writer.Append(frame);
    // A process that died here leaves the frames up to the last flush.
    auto partial = AudioClip::FromFile(file);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->Frames(), 2);
    writer.Close();
    auto whole = AudioClip::FromFile(file);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Channels(), 2);
    EXPECT_EQ(whole->SampleRate(), 44100);
    EXPECT_EQ(whole->Samples(), (std::vector<int16_t>{1, -1, 2, -2, 1, -1, 2, -2}));
}

// There is no SetUp here because each test starts the engine itself, the first one with its own
// resources directory.
class AudioClipResourceTest : public EngineTest {};

TEST_F(AudioClipResourceTest, MissingOrCorruptClipIsEmptyAndLoggedOnce) {
    TempDir root;
    std::filesystem::create_directories(root.Path() / "Sound");
    // The literal contains zero bytes, so its length has to come from the array size, less one for
    // the terminator.
    const char kBroken[] = "RIFF\x10\0\0\0WAVEjunk";
    std::ofstream(root.Path() / "Sound/broken.wav", std::ios::binary)
        .write(kBroken, sizeof kBroken - 1);
    engine::EngineOptions options = DefaultOptions();
    options.resourcesDir = root.Path();
    StartEngine(options);
    // Capturing starts after the engine is up, so the counts cover the loads below.
    engine::LogCapture log;
    // The second pass asks for the same names again and must fail without another message.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sound/broken"));
        EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sound/absent"));
    }
    EXPECT_EQ(log.Count("Sound/broken"), 1);
    EXPECT_EQ(log.Count("Sound/absent"), 1);
}

TEST_F(AudioClipResourceTest, EveryBakedSoundDecodesAndIsAudible) {
    StartEngine(DefaultOptions());
    auto names = engine::Resources::List("PlimoLeap/Sound", {".wav"});
    // An exact count, so adding or removing a baked sound means changing this number.
    EXPECT_EQ(names.size(), 43u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clip = engine::Resources::Load<AudioClip>("PlimoLeap/Sound/" + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_GT(clip->Length(), 0.02f);
        // An int can hold 32768, the magnitude of the lowest sample, which int16_t cannot.
        int peak = 0;
        for (int16_t s : clip->Samples())
            peak = std::max(peak, std::abs(int{s}));
        // The loudest sample must exceed 3276, a tenth of full scale, so a silent or nearly silent
        // clip fails.
        EXPECT_GT(peak, 32767 / 10);
    }
}

}  // namespace
}  // namespace plimo::test
