/*
 * Keeps one program-wide list of overlay callbacks sorted by order, so FillAll only has to walk it
 * from front to back. Add returns the handle that Remove later looks up.
 */
#include "engine/render/OverlayRegistry.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::vector<OverlayRegistry::Entry>& Entries() {
    static std::vector<OverlayRegistry::Entry> entries;
    return entries;
}

int gNextHandle = 1;

}  // namespace

int OverlayRegistry::Add(int sortOrder, Renderer::OverlayFill fill) {
    auto& entries = Entries();
    int handle = gNextHandle++;
    // Equal orders keep the order they were added in: a new 5 goes after the existing 5s in 0, 5,
    // 5, 8.
    auto at = std::upper_bound(entries.begin(), entries.end(), sortOrder,
                               [](int order, const Entry& e) { return order < e.sortOrder; });
    entries.insert(at, Entry{handle, sortOrder, std::move(fill)});
    return handle;
}

void OverlayRegistry::Remove(int handle) {
    // An unknown handle removes nothing.
    std::erase_if(Entries(), [handle](const Entry& e) { return e.handle == handle; });
}

void OverlayRegistry::FillAll(DrawList& list) {
    auto& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A copy runs: an overlay may add or remove overlays, itself too, while it fills.
        Renderer::OverlayFill fill = entries[i].fill;
        try {
            if (fill) fill(list);
        } catch (const std::exception& e) {
            Log::Error(std::string("overlay failed: ") + e.what());
        } catch (...) {
            Log::Error("overlay failed");
        }
    }
}

int OverlayRegistry::Count() {
    return static_cast<int>(Entries().size());
}

}  // namespace engine
