#pragma once

#include <filesystem>

#include "engine/EngineOptions.h"

namespace plimo::bench {

// A headless engine on the fixed clock with the baked resources and a settings folder of its
// own; of the platform layers only physics may be switched on.
inline engine::EngineOptions HeadlessOptions(const std::filesystem::path& data, bool withPhysics) {
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = data;
    o.resourcesDir = PLIMO_BAKED_RESOURCES;
    o.withWindow = o.withAudio = false;
    o.withPhysics = withPhysics;
    return o;
}

}  // namespace plimo::bench
