/*
 * Keeps the data and persistent folder settings and does the file work on top of the standard
 * library and POSIX calls. Both settings sit in one state behind a mutex, which does not cover
 * reads and writes of the files themselves. Failures come back as false, an empty optional or a
 * shorter list, some with a log entry. LoadTextResource checks its path first, then joins it to
 * DataPath and reads through ReadText.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `persistentCreated` speaks for the current `persistentPath` only, so whoever changes the path
// must clear it.
struct PathState {
    std::mutex mutex;
    std::string dataPath;
    std::string persistentPath;  // empty: the default
    bool persistentCreated = false;
};

PathState& Paths() {
    static PathState* state = new PathState();  // outlives everything torn down at exit
    return *state;
}

// Without a usable HOME the folder is relative to the working directory.
std::string DefaultPersistentPath() {
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/city";
    return "./.city-data";
}

// A single write may take only part of the data: if 4 of 10 bytes go out, the loop continues with
// the other 6. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string Files::DataPath() {
    PathState& s = Paths();
    std::lock_guard lock(s.mutex);
    return s.dataPath.empty() ? "." : s.dataPath;
}

void Files::SetDataPath(std::string path) {
    PathState& s = Paths();
    std::lock_guard lock(s.mutex);
    s.dataPath = std::move(path);
}

// The folder is created on the first call after a path change. If that fails the path is returned
// all the same, and the flag stays false so that the next call tries again.
std::string Files::PersistentDataPath() {
    PathState& s = Paths();
    std::lock_guard lock(s.mutex);
    std::string path = s.persistentPath.empty() ? DefaultPersistentPath() : s.persistentPath;
    if (!s.persistentCreated) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec || !fs::is_directory(path, ec)) {
            Log::Error("Files: cannot create the persistent data folder \"" + path + "\"");
        } else {
            s.persistentCreated = true;
        }
    }
    return path;
}

void Files::SetPersistentDataPath(std::string path) {
    PathState& s = Paths();
    std::lock_guard lock(s.mutex);
    s.persistentPath = std::move(path);
    s.persistentCreated = false;
}

// An empty file gives an empty string; nullopt means it could not be read or is not a regular
// file.
std::optional<std::string> Files::ReadText(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old text or the new, not half of it.
bool Files::WriteText(const std::string& path, std::string_view text) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fs::path target(path);
    // An error here is not checked, as opening the temporary file then fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    // The process id and counter keep simultaneous writers, in this process or another, off each
    // other's temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write \"" + path + "\" (" + std::strerror(errno) + ")");
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved now because the close below may change errno.
    int err = errno;
    // The close comes first in the expression so that it also runs after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write \"" + path + "\" (" + std::strerror(err) + ")");
        return false;
    }
    // Make the rename itself durable.
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // Failing to open the folder does not fail the call: the new file is already in place.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A path that does not exist returns false without a log entry, since remove reports no error for
// it.
bool Files::Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) Log::Error("Files: cannot delete \"" + path + "\" (" + ec.message() + ")");
    return removed && !ec;
}

// A folder that cannot be opened gives an empty list; an error midway ends the walk and keeps the
// names found so far.
std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec` so that one entry of unknown type is skipped without ending the
        // loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome, because create_directories also returns false when the folder already
    // exists.
    if (fs::is_directory(path, ec)) return true;
    Log::Error("Files: cannot create the folder \"" + path + "\"");
    return false;
}

std::optional<std::string> Files::LoadTextResource(std::string_view path) {
    if (!IsSafeRelativePath(path)) {
        Log::Error("Files: refused the resource path \"" + std::string(path) +
                   "\" (it must be relative and without \"..\")");
        return std::nullopt;
    }
    const std::string base = DataPath() + "/Resources/" + std::string(path);
    // The first file that exists wins: "menu" tries menu.json, then menu.txt, then menu. The empty
    // extension lets callers give a full file name.
    for (const char* extension : {".json", ".txt", ""}) {
        std::string candidate = base + extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return ReadText(candidate);
    }
    return std::nullopt;
}

bool Files::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    size_t start = 0;
    // Compares whole pieces between separators: "a/../b" is refused, while "a..b" passes. With a
    // trailing separator the last piece is empty, and start then moves past the size and ends the
    // loop.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
