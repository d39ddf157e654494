/*
 * Gives a fuzzing process its own temporary folder as resource root and stores each input there as
 * a file. Write calls Root itself, so the folder exists before the first file.
 */
#include "FuzzFiles.h"

#include <unistd.h>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace plimo::fuzz {

namespace {

// Removed again when the process ends.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        // The process id keeps fuzzers running side by side out of each other's files.
        path = std::filesystem::temp_directory_path() /
               ("plimo-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(path);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::SetRoot(path);
    }
    ~ScratchFolder() {
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& FuzzFiles::Root() {
    static const ScratchFolder folder;
    return folder.path;
}

std::filesystem::path FuzzFiles::Write(std::string_view relative, const uint8_t* data,
                                       size_t size) {
    const std::filesystem::path file = Root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Otherwise a resource cached from the previous input could hide the new bytes.
    engine::Resources::ClearCache();
    return file;
}

}  // namespace plimo::fuzz
