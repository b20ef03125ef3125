#include "game/camera/config/IO.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace game::IO {

namespace {
void Fail(std::string_view what, const std::string& path, const std::error_code& ec) {
    engine::Log::Error(std::string(what) + " failed for " + path + ": " + ec.message());
}
}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return engine::Files::ReadText(path);
}

void WriteTextFile(const std::string& path, std::string_view content) { engine::Files::WriteText(path, content); }

void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) engine::Log::Error("Writing failed for " + path);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DeleteFile(const std::string& path) {
    if (!FileExists(path)) return false;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) Fail("Deleting", path, ec);
    return true;
}

void DeleteDir(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        fs::remove_all(path, ec);
    } else if (fs::exists(path, ec)) {
        fs::remove(path, ec);
    }
    if (ec) Fail("Deleting", path, ec);
}

void RenameFile(const std::string& path, const std::string& newName) {
    // A name without a folder stays in the working folder.
    const std::string target = (fs::path(path).parent_path() / newName).string();
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) Fail("Renaming", path, ec);
}

bool CopyFile(const std::string& src, const std::string& dst, bool overwrite) {
    if (!FileExists(src)) return false;
    std::error_code ec;
    if (!overwrite && (fs::exists(dst, ec) || ec)) {
        if (ec) Fail("Copying", src, ec);
        return false;
    }
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Fail("Copying", src, ec);
        return false;
    }
    return true;
}

void CopyDirs(const std::string& source, const std::string& target) { CopyAll(source, target); }

void CopyAll(const std::string& source, const std::string& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) Fail("Copying", source, ec);
}

std::string GetFileName(const std::string& path) { return fs::path(ConvertFileSeparators(path)).filename().string(); }

std::string GetFileNameWithoutExtension(const std::string& path) {
    return fs::path(ConvertFileSeparators(path)).stem().string();
}

std::string GetExtension(const std::string& path) {
    std::string ext = fs::path(ConvertFileSeparators(path)).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string ConvertFileSeparators(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace game::IO
