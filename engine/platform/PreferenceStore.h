#pragma once
// The device's key-value preference store: strings, 32-bit ints and floats under string
// keys, kept in an SQLite file.
//
// Values live in memory; Flush() writes the keys changed or deleted since the last flush in
// one transaction, so the file always holds exactly the state of some completed flush, even
// when the process is killed in the middle of one. A completed flush survives a process
// kill (write-ahead log, synchronous=NORMAL: no wait for the disk on a flush); a power loss
// may take back the last flushes but never tears one.
//
// The three kinds share one key space: setting a key as an int replaces a string stored
// under it. Reading a key as a kind it does not hold returns the caller's default. Every key
// is allowed, the empty key included.
//
// Open() reads the whole file into memory. A file that is not a database, or is corrupt, is
// logged as an error, moved aside to "<file>.damaged-<timestamp>" (never deleted or
// overwritten) and replaced by a new empty store. A file that cannot be opened for another
// reason (a folder without permission, a lock held too long) is left alone: the error is
// logged and the store works in memory.
//
// Close() flushes nothing: changes since the last Flush() are dropped. The game flushes
// explicitly. A file damaged while it is open is found by the next Flush(): it is moved aside
// like a damaged file at Open(), and a new one is written from the values in memory, so
// nothing the game holds is lost. A store that is not open (never opened, closed, or failed
// to open) works purely in memory; its Flush() keeps the values in memory and logs one
// warning the first time.
//
// Main thread only; no locking.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    PreferenceStore();
    ~PreferenceStore();  // closes without flushing
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Closes any open file (dropping unflushed changes) and loads `path`. Values held in
    // memory before are replaced by the file's. Returns false when the store ended up working
    // in memory only (the reason is logged); a damaged file replaced by an empty store counts
    // as opened.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction. Returns false when the write failed
    // (logged; the changes stay pending for the next flush) or when the store is in memory.
    bool Flush();

    // Number of keys with changes not yet flushed (a DeleteAll counts as one).
    size_t PendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

private:
    using Value = std::variant<std::string, int32_t, float>;
    struct Statements;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    void MarkDirty(std::string_view key);

    int OpenAndLoad(std::string& error);  // SQLite result code of the first failure
    void CloseDatabase();
    bool MoveDamagedAside(std::string& aside);
    // One transaction of the pending changes; on a failure that means the file is damaged,
    // `damage` gets the reason (other failures are logged here).
    bool WritePending(std::string& damage);
    // Moves the damaged file aside and makes a new one, to be filled from every value in memory.
    bool RebuildFromMemory(const std::string& damage);

    ValueMap values_;
    KeySet dirty_;
    bool clearAll_ = false;
    bool warnedInMemory_ = false;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
};

// The process-wide store. The application opens it on "<persistent data folder>/preferences.db";
// until then it works in memory.
PreferenceStore& Preferences();

}  // namespace engine
