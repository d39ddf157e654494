#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

class Texture;

// Turns picture files into the pixels a texture holds, on worker threads. A file asked for
// ahead of need is decoded in the background and handed over when a texture loads it; while a
// scene is built (a Batch lives) every picture it loads is decoded side by side, and the batch
// ends only when all of them are in their textures, so no picture is decoded on a frame.
// Used from the main thread only; the workers never touch a texture.
class PictureDecoder {
  public:
    // A decoded picture as it waits for its texture: its size, and the pixels of `held` (rows
    // from the top), outside which every byte of the picture is zero.
    struct Picture {
        int width = 0;
        int height = 0;
        RectInt held;
        Image pixels;
    };

    // The file's pixels with its fully transparent edge taking its neighbours' colour (so
    // filtering fades the picture's own colour out); empty when the file cannot be read.
    static std::optional<Image> Decode(const std::filesystem::path& file);
    // The picture as it is kept: cut down to the part that is not all zero bytes when that
    // saves enough to be worth a copy.
    static Picture Keep(Image image);
    // Whether pictures decoded from now on are kept cut down (the renderer can take them so
    // without putting them back whole first).
    static void KeepCutDown(bool on);
    // The width and height a PNG file's header states; empty for anything else.
    static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);

    // Starts decoding the file in the background unless it is already being decoded. A
    // picture asked for ahead and not taken by the end of the next scene load is let go.
    static void Prefetch(const std::filesystem::path& file);
    // The decoded pixels of a file asked for before (waiting while it is decoded), given up
    // by the decoder; empty when it was never asked for. The inner value is empty when the
    // file could not be read.
    static std::optional<std::optional<Picture>> Take(const std::filesystem::path& file);
    // Forgets every picture not handed over yet (after waiting for those being decoded).
    static void DropAll();
    // Frees a picture's pixels on a worker.
    static void Discard(Image image);
    // The file is not wanted any more: not decoded if it has not begun, let go once it is.
    static void Forget(const std::filesystem::path& file);
    // The file was asked for and its decoding has ended.
    static bool Decoded(const std::filesystem::path& file);

    // While one lives (they nest), textures loaded from files get their size from the file's
    // header at once and their pixels when the outermost batch ends.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    static bool Batching();
    // A texture whose pixels come when the batch ends.
    static void Defer(const std::shared_ptr<Texture>& texture);
    // Puts the pixels of every deferred texture in place now.
    static void FinishDeferred();
};

}  // namespace engine
