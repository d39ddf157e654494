#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "RenderFixture.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RectInt.h"

namespace plimo::test {
namespace {

using engine::Color;
using engine::Image;
using engine::PictureDecoder;
using engine::RectInt;

const Color kBlue{0, 0, 1, 1};

// Zero bytes, but for a patch of varied pixels (some of them clear) at `patch` (origin bottom
// left).
Image Patch(int w, int h, RectInt patch) {
    Image image(w, h);
    for (int x = patch.x; x < patch.xMax(); ++x) {
        for (int y = patch.y; y < patch.yMax(); ++y)
            image.Set(x, y,
                      {static_cast<uint8_t>(20 * x), static_cast<uint8_t>(9 * y), 200,
                       static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 40 * (x - y + 8))});
    }
    return image;
}

// What is kept of a decoded picture: the part outside which it is all zero bytes, when that is
// small enough to be worth it; the picture keeps its size.
TEST(PictureKeepingTest, KeepsThePartThatIsNotZeroWhenThatSavesEnough) {
    struct Case {
        const char* name;
        Image image;
        RectInt held;  // rows from the top
    };
    Image dot(30, 20);
    dot.Set(29, 0, {0, 0, 1, 0});  // a clear pixel that is not zero bytes still counts
    const Case cases[] = {
        {"a patch in clear margins", Patch(30, 20, {5, 3, 10, 8}), {5, 9, 10, 8}},
        {"a dot in a corner", dot, {29, 19, 1, 1}},
        {"nothing drawn", Image(30, 20), {0, 0, 0, 0}},
        {"little to cut", Patch(30, 20, {1, 1, 28, 18}), {0, 0, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureDecoder::Picture kept = PictureDecoder::Keep(c.image);
        EXPECT_EQ(kept.width, 30);
        EXPECT_EQ(kept.height, 20);
        EXPECT_EQ(kept.held, c.held);
        ASSERT_EQ(kept.pixels.Width(), c.held.width);
        ASSERT_EQ(kept.pixels.Height(), c.held.height);
        // Pixel (x, y) of the part, origin bottom left, is the picture's at the part's place.
        for (int x = 0; x < c.held.width; ++x) {
            for (int y = 0; y < c.held.height; ++y)
                ASSERT_EQ(kept.pixels.At(x, y), c.image.At(c.held.x + x, 20 - c.held.yMax() + y));
        }
    }
}

class KeptPictureTest : public RenderTest {
  protected:
    void SetUp() override { StartRenderer(); }
};

// A file's picture kept cut down while it waits reads back, and draws scaled through the
// bilinear filter, exactly as the whole picture does.
TEST_F(KeptPictureTest, ReadsAndDrawsAsTheWholePicture) {
    TempDir dir;
    const Image picture = Patch(24, 20, {6, 4, 9, 8});
    ASSERT_TRUE(picture.SavePng(dir.Path() / "read.png"));
    ASSERT_TRUE(picture.SavePng(dir.Path() / "drawn.png"));
    const std::optional<Image> decoded = PictureDecoder::Decode(dir.Path() / "drawn.png");
    ASSERT_TRUE(decoded);

    std::shared_ptr<engine::Texture> read, drawn;
    {
        // Decoded on the workers, which keep only the patch.
        PictureDecoder::Batch batch;
        read = engine::ResourceLoader<engine::Texture>::Load(dir.Path() / "read.png", "read");
        drawn = engine::ResourceLoader<engine::Texture>::Load(dir.Path() / "drawn.png", "drawn");
        for (int i = 0; i < 500 && !(PictureDecoder::Decoded(dir.Path() / "read.png") &&
                                     PictureDecoder::Decoded(dir.Path() / "drawn.png"));
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(read && drawn);
    EXPECT_EQ(read->Pixels().Rgba(), decoded->Rgba());

    const auto whole = engine::Texture::FromImage(*decoded);
    constexpr int kApart = 90;  // pixels between the two copies, one above the other
    LoadScene([&] {
        MakeCamera(kBlue);
        for (int i = 0; i < 2; ++i) {
            Square(Color::White(), {0.3f, i == 0 ? -4.5f : 4.5f, 0})
                ->SetSprite(engine::Sprite::Create(i == 0 ? drawn : whole, {0, 0, 24, 20},
                                                   {0.5f, 0.5f}, 8.5f));
        }
    });
    RunFrames(1);
    const Image frame = engine::Renderer::CaptureScreen();
    int differing = 0;
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y + kApart < kHeight; ++y)
            differing += frame.At(x, y) != frame.At(x, y + kApart) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(frame.At(kWidth / 2, kHeight / 2 - 45), frame.At(0, 0)) << "nothing drawn";
}

}  // namespace
}  // namespace plimo::test
