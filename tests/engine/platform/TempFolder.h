/*
 * Creates an empty directory named after the running test when constructed and deletes it with its
 * contents when destroyed.
 */
#pragma once
// A fresh folder per test under CITY_TEST_TMP (or the system temp folder), removed at the end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        // An empty variable counts as unset.
        const char* root = std::getenv("CITY_TEST_TMP");
        std::filesystem::path base = root && *root ? std::filesystem::path(root)
                                                   : std::filesystem::temp_directory_path();
        // Null when no test is running; the name is then just "test".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        for (char& c : name) {
            // Parameterised tests have slashes in their names, which would create nested folders.
            if (c == '/') c = '_';
        }
        // The process id keeps test runs in parallel apart.
        path_ = base / (name + "-" + std::to_string(::getpid()));
        // Clears what a crashed run with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
