#pragma once
// Whole-file and folder operations of the camera tools (configuration files among them).
// Paths are absolute. Failures are logged and answered with false or nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace IO {

// The whole file, or nothing when it does not exist.
std::optional<std::string> ReadTextFile(const std::string& path);
// Creates or replaces the file with the text.
void WriteTextFile(const std::string& path, std::string_view content);
void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

bool FileExists(const std::string& path);
// Whether the file existed (it is gone afterwards).
bool DeleteFile(const std::string& path);
// A file path deletes the file; a folder is emptied recursively and removed.
void DeleteDir(const std::string& path);
// Moves the file to its folder + "/" + newName.
void RenameFile(const std::string& path, const std::string& newName);
// False when the source is missing or the target exists and overwrite is off.
bool CopyFile(const std::string& src, const std::string& dst, bool overwrite);
// Recursive copy of a folder, creating the target; existing files are replaced.
void CopyDirs(const std::string& source, const std::string& target);
void CopyAll(const std::string& source, const std::string& target);

std::string GetFileName(const std::string& path);
std::string GetFileNameWithoutExtension(const std::string& path);
// The extension with its dot, in lower case (".json"); empty when there is none.
std::string GetExtension(const std::string& path);
// Backslashes to "/".
std::string ConvertFileSeparators(std::string path);

}  // namespace IO
}  // namespace game
