#pragma once
// Shared by the fuzz targets: a quiet log, a private content folder the target may write
// its input into, and a world to build into.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A content folder and a data folder of this process, made once, with a world on them.
class Sandbox {
public:
    Sandbox() {
        engine::Log::SetQuiet(true);
        root_ = std::filesystem::temp_directory_path() / ("city-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "content");
        std::filesystem::create_directories(root_ / "data");
        engine::Files::SetDataPath((root_ / "content").string());
        engine::Files::SetPersistentDataPath((root_ / "data").string());
        // What a world keeps beside itself (the object table, the registries) is made now, so
        // it outlives this sandbox and the world the sandbox still holds at exit.
        engine::World warmUp;
        warmUp.CreateObject("WarmUp");
    }
    ~Sandbox() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string Content(const std::string& relative) const { return (root_ / "content" / relative).string(); }
    // Writes `text` to the content file `relative`, making its folder.
    void Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path p = root_ / "content" / relative;
        std::filesystem::create_directories(p.parent_path());
        engine::Files::WriteText(p.string(), text);
    }
    // A fresh world (the last one goes first).
    engine::World& NewWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        return *world;
    }

    std::unique_ptr<engine::World> world;

private:
    std::filesystem::path root_;
};

}  // namespace fuzz
