#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Fully transparent pixels take the average colour of their visible neighbours, so bilinear
// filtering at a picture's edge fades its own colour out instead of black. Only invisible
// pixels change and only visible ones are read, so the picture is worked on in place.
void BleedIntoTransparent(Image& image) {
    const int w = image.Width(), h = image.Height();
    PixelBytes& px = image.Rgba();
    const auto at = [w](int x, int y) {
        return (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = at(x, y);
            if (px[i + 3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const size_t j = at(nx, ny);
                    if (px[j + 3] == 0) continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += px[j + static_cast<size_t>(c)];
                    ++n;
                }
            }
            if (n == 0) continue;
            for (int c = 0; c < 3; ++c)
                px[i + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / n);
        }
    }
}

// Decoding beside the main thread; a phone has a few cores to spare while a scene is built.
constexpr unsigned kMostWorkers = 6;
// A picture is kept cut down when its part that is not all zero bytes is at most this share of
// it (a smaller saving is not worth holding both while one is copied out of the other).
constexpr double kMostKeptShare = 0.75;

std::atomic<bool> gKeepCutDown{false};

PictureDecoder::Picture Whole(Image image) {
    const int w = image.Width(), h = image.Height();
    return {w, h, {0, 0, w, h}, std::move(image)};
}

struct Job {
    // The scene load it was asked for in (or after): one left untaken by the end of the next
    // scene's load is not needed there and goes.
    unsigned generation = 0;
    bool started = false;
    bool done = false;
    // Let go as soon as its decoding ends.
    bool forgotten = false;
    std::optional<PictureDecoder::Picture> image;
};

class Workers {
  public:
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void Prefetch(const std::filesystem::path& file, unsigned generation) {
        std::lock_guard lock(mutex_);
        auto [job, added] = jobs_.try_emplace(file);
        job->second.generation = generation;
        job->second.forgotten = false;
        if (!added) return;
        queue_.push_back(file);
        StartThreads();
        wake_.notify_one();
    }

    std::optional<std::optional<PictureDecoder::Picture>> Take(const std::filesystem::path& file) {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(file);
        if (it == jobs_.end()) return std::nullopt;
        if (!it->second.started) {
            // Not begun yet: decoded here rather than waited for behind the others.
            std::erase(queue_, file);
            jobs_.erase(it);
            lock.unlock();
            std::optional<Image> image = PictureDecoder::Decode(file);
            if (!image) return std::optional<PictureDecoder::Picture>();
            return Whole(std::move(*image));
        }
        it->second.forgotten = false;
        done_.wait(lock, [&] { return jobs_.at(file).done; });
        it = jobs_.find(file);
        std::optional<PictureDecoder::Picture> image = std::move(it->second.image);
        jobs_.erase(it);
        return image;
    }

    void Forget(const std::filesystem::path& file) {
        std::lock_guard lock(mutex_);
        auto it = jobs_.find(file);
        if (it == jobs_.end()) return;
        if (it->second.started && !it->second.done) {
            it->second.forgotten = true;
            return;
        }
        if (!it->second.started) std::erase(queue_, file);
        Bin(it->second);
        jobs_.erase(it);
    }

    bool Decoded(const std::filesystem::path& file) {
        std::lock_guard lock(mutex_);
        auto it = jobs_.find(file);
        return it != jobs_.end() && it->second.done;
    }

    // Untaken pictures asked for before this generation, unless they are being decoded.
    void DropOlder(unsigned generation) {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            Job& job = it->second;
            if (job.generation >= generation || (job.started && !job.done)) {
                ++it;
                continue;
            }
            if (!job.started) std::erase(queue_, it->first);
            Bin(job);
            it = jobs_.erase(it);
        }
    }

    void DropAll() {
        std::unique_lock lock(mutex_);
        queue_.clear();
        done_.wait(lock, [&] {
            return std::all_of(jobs_.begin(), jobs_.end(), [](const auto& entry) {
                return !entry.second.started || entry.second.done;
            });
        });
        jobs_.clear();
    }

    void Discard(Image image) {
        std::lock_guard lock(mutex_);
        trash_.push_back(std::move(image));
        StartThreads();
        wake_.notify_one();
    }

    // With the lock held: a job's decoded picture goes to a worker to be freed.
    void Bin(Job& job) {
        if (!job.image || job.image->pixels.Empty()) return;
        trash_.push_back(std::move(job.image->pixels));
        job.image.reset();
        wake_.notify_one();
    }

  private:
    void StartThreads() {
        if (!threads_.empty()) return;
        // The PNG reader is set up once here; the workers then only decode.
        IMG_Init(IMG_INIT_PNG);
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostWorkers);
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                Run();
                // SDL keeps a thread's error text (a broken file's, say) until told to let go;
                // these threads are not SDL's own, so it would outlive them.
                SDL_TLSCleanup();
            });
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || !trash_.empty(); });
            if (stopping_) return;
            if (!trash_.empty()) {
                Image image = std::move(trash_.front());
                trash_.pop_front();
                lock.unlock();
                image = Image();
                lock.lock();
                continue;
            }
            std::filesystem::path file = std::move(queue_.front());
            queue_.pop_front();
            jobs_.at(file).started = true;
            lock.unlock();
            std::optional<PictureDecoder::Picture> image;
            if (std::optional<Image> decoded = PictureDecoder::Decode(file)) {
                image = gKeepCutDown ? PictureDecoder::Keep(std::move(*decoded))
                                     : Whole(std::move(*decoded));
            }
            lock.lock();
            // Still wanted: DropAll waits for started jobs before forgetting them.
            Job& job = jobs_.at(file);
            if (job.forgotten) {
                jobs_.erase(file);
            } else {
                job.image = std::move(image);
                job.done = true;
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::filesystem::path> queue_;
    // Pictures let go, freed here rather than on the main thread (a large one takes a while).
    std::deque<Image> trash_;
    std::map<std::filesystem::path, Job> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

Workers& Pool() {
    static Workers workers;
    return workers;
}

struct BatchState {
    int depth = 0;
    unsigned generation = 0;
    // With the file, so that the pixels of a texture gone meanwhile are let go as well.
    std::vector<std::pair<std::weak_ptr<Texture>, std::filesystem::path>> deferred;
};

BatchState& Batches() {
    static BatchState state;
    return state;
}

}  // namespace

std::optional<Image> PictureDecoder::Decode(const std::filesystem::path& file) {
    std::optional<Image> image = Image::Load(file);
    if (!image || image->Empty()) return std::nullopt;
    BleedIntoTransparent(*image);
    return image;
}

PictureDecoder::Picture PictureDecoder::Keep(Image image) {
    const int w = image.Width(), h = image.Height();
    const uint8_t* px = image.Rgba().data();
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // The rows and columns that hold a byte other than zero: each row is read from its ends
    // inwards only as far as its first such pixel, or past the part found so far.
    const auto set = [&](const uint8_t* row, int x) {
        uint32_t v;
        std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
        return v != 0;
    };
    const auto firstSet = [&](const uint8_t* row) {
        int x = 0;
        for (; x + 2 <= w; x += 2) {
            uint64_t v;
            std::memcpy(&v, row + static_cast<size_t>(x) * 4, 8);
            if (v != 0) break;
        }
        while (x < w && !set(row, x))
            ++x;
        return x;
    };
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = px + static_cast<size_t>(y) * rowBytes;
        const int first = firstSet(row);
        if (first == w) continue;
        int last = w - 1;
        while (last > std::max(first, right) && !set(row, last))
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    const RectInt held =
        bottom < 0 ? RectInt{0, 0, 0, 0} : RectInt{left, top, right - left + 1, bottom - top + 1};
    if (static_cast<double>(held.width) * held.height > kMostKeptShare * static_cast<double>(w) * h)
        return Whole(std::move(image));
    Image part(held.width, held.height);
    const size_t partRow = static_cast<size_t>(held.width) * 4;
    for (int y = 0; y < held.height; ++y)
        std::memcpy(
            part.Rgba().data() + static_cast<size_t>(y) * partRow,
            px + static_cast<size_t>(held.y + y) * rowBytes + static_cast<size_t>(held.x) * 4,
            partRow);
    return {w, h, held, std::move(part)};
}

void PictureDecoder::KeepCutDown(bool on) {
    gKeepCutDown = on;
}

std::optional<std::pair<int, int>> PictureDecoder::PngSize(const std::filesystem::path& file) {
    // The signature, then the header chunk's length, name, width and height (big-endian).
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr int kMostPixels = 1 << 14;
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return std::nullopt;
    if (!std::equal(head + 12, head + 16, "IHDR")) return std::nullopt;
    const auto word = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | static_cast<uint32_t>(head[at + 3]);
    };
    const uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > kMostPixels || h > kMostPixels) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

void PictureDecoder::Prefetch(const std::filesystem::path& file) {
    Pool().Prefetch(file, Batches().generation);
}

std::optional<std::optional<PictureDecoder::Picture>> PictureDecoder::Take(
    const std::filesystem::path& file) {
    return Pool().Take(file);
}

void PictureDecoder::Discard(Image image) {
    if (!image.Empty()) Pool().Discard(std::move(image));
}

void PictureDecoder::Forget(const std::filesystem::path& file) {
    Pool().Forget(file);
}

bool PictureDecoder::Decoded(const std::filesystem::path& file) {
    return Pool().Decoded(file);
}

void PictureDecoder::DropAll() {
    Batches().deferred.clear();
    Pool().DropAll();
}

PictureDecoder::Batch::Batch() {
    if (Batches().depth++ == 0) ++Batches().generation;
}

PictureDecoder::Batch::~Batch() {
    if (--Batches().depth > 0) return;
    FinishDeferred();
    // What the scenes before asked for ahead and this one did not take is not needed now.
    Pool().DropOlder(Batches().generation);
}

bool PictureDecoder::Batching() {
    return Batches().depth > 0;
}

void PictureDecoder::Defer(const std::shared_ptr<Texture>& texture) {
    Batches().deferred.emplace_back(texture, texture->SourceFile());
}

void PictureDecoder::FinishDeferred() {
    auto deferred = std::move(Batches().deferred);
    Batches().deferred.clear();
    for (const auto& [weak, file] : deferred) {
        std::shared_ptr<Texture> texture = weak.lock();
        if (texture && !texture->Unloaded()) {
            texture->RestorePixels();
        } else if (!texture) {
            Forget(file);
        }
    }
}

}  // namespace engine
