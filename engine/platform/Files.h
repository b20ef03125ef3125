#pragma once
// Files of the application: the content folder (data path), the folder for the player's
// persistent data, whole-file text reading and crash-safe writing, and text resources.
//
// Paths are UTF-8 strings. Reading and the queries log nothing: a missing file is an answer,
// and the caller decides whether it is worth a line. Failed writes and changes are logged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The content folder that holds "Resources/". Default "."; the application sets it.
    // An empty path restores the default.
    static std::string DataPath();
    static void SetDataPath(std::string path);

    // The folder for saves and settings, created on first use after start or after a change.
    // Default "$HOME/.local/share/city", or "./.city-data" when HOME is unset or empty.
    // An empty path restores the default.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The whole file, or nullopt when it is missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& path);
    // Creates the parent folders, writes a temp file beside the target and renames it over
    // the target, so the target holds either the old or the new text, never part of one.
    static bool WriteText(const std::string& path, std::string_view text);

    static bool Exists(const std::string& path);  // a file or a folder
    // Deletes a file or an empty folder; false when nothing was deleted.
    static bool Delete(const std::string& path);
    // Names (not paths) of the regular files in `folder`, sorted; empty when it is missing.
    static std::vector<std::string> ListFiles(const std::string& folder);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool CreateFolder(const std::string& path);

    // A text resource by its path under DataPath() + "/Resources/", without extension:
    // "<path>.json", then "<path>.txt", then "<path>" itself. nullopt when none exists (not
    // logged: the caller knows whether the resource is optional). A path that is empty,
    // absolute or has a ".." segment is refused with a logged error.
    static std::optional<std::string> LoadTextResource(std::string_view path);
    // Whether a path named by content stays inside the folder it is taken under: not empty,
    // not absolute, no drive letter, no ".." segment.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
