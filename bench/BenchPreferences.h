#pragma once
// The process-wide preference store on a fresh file in the temp folder, closed and removed when
// the benchmark is done with it.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

struct BenchPreferences {
    explicit BenchPreferences(const std::string& name) {
        engine::Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Preferences().Open((folder / "preferences.db").string());
    }
    ~BenchPreferences() {
        engine::Preferences().Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
