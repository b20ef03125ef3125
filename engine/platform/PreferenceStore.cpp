/*
 * Keeps typed key-value preferences in memory and saves them to an SQLite file on request. Opening
 * loads the whole table into values_; reads and changes then work on that map alone, with changed
 * keys noted in dirty_ and a full wipe in clearAll_. Flush turns those notes into one transaction
 * and clears them once it is committed. A damaged file is renamed aside, and a fresh one is
 * started empty on opening or refilled from memory on a flush. Without a usable file the store
 * goes on in memory.
 */
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so changing one would make existing files load
// wrongly.
enum Kind : int { KindString = 0, KindInt = 1, KindFloat = 2 };

// Result codes that mean the file's contents cannot be used as a store (as opposed to a file
// that cannot be reached right now: locked, read-only, no permission, out of memory).
bool IsDamage(int rc) {
    // Extended result codes carry the primary code in the low byte: 779 (a corrupt index) & 0xff
    // gives 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `from` to `to` unless `to` exists. Returns 0, EEXIST or another errno.
int MoveWithoutOverwrite(const std::string& from, const std::string& to) {
    // Making a hard link fails if the target exists, so the check and the claim of the name are
    // one step; a plain rename would replace the target silently.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // No hard links on this file system: check, then rename.
    if (::access(to.c_str(), F_OK) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool SameValue(const std::variant<std::string, int32_t, float>& a,
               const std::variant<std::string, int32_t, float>& b) {
    // A change of type is a change of value: the int 1 and the float 1.0 differ.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // Comparing bytes also makes a NaN equal to itself, so storing the same NaN again does not
        // mark the key dirty.
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // keeps -0 apart from 0
    }
    return a == b;
}

}  // namespace

// Owns the prepared statements of one connection. Finalizing a null statement does nothing, so a
// set that was only partly prepared can be destroyed too.
struct PreferenceStore::Statements {
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {selectAll, upsert, remove, removeAll, begin, commit, rollback}) {
            sqlite3_finalize(s);
        }
    }

    // The table must exist by now, because SQLite resolves table and column names while preparing.
    // Stops at the first failure and returns its code.
    int Prepare(sqlite3* db) {
        struct Entry {
            sqlite3_stmt** stmt;
            const char* sql;
        };
        const Entry entries[] = {
            {&selectAll, "SELECT key, kind, value FROM preferences"},
            {&upsert, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"},
            {&remove, "DELETE FROM preferences WHERE key = ?1"},
            {&removeAll, "DELETE FROM preferences"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const Entry& e : entries) {
            int rc = sqlite3_prepare_v3(db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

// Starts by closing the previous store, so even a failed call leaves none of its values behind.
// Only damage leads to a second attempt with a new file; a locked or unreachable file is left
// where it is.
bool PreferenceStore::Open(const std::string& path) {
    Close();
    if (path.empty()) {
        Log::Error("Preference store: no file name given; working in memory");
        return false;
    }
    path_ = path;

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    std::string error;
    int rc = OpenAndLoad(error);
    if (rc == SQLITE_OK) return true;

    if (IsDamage(rc)) {
        // The connection is closed before the file is renamed, so nothing keeps using it under its
        // new name.
        CloseDatabase();
        std::string aside;
        if (!MoveDamagedAside(aside)) {
            Log::Error("Preference store: " + Quoted(path) + " is damaged (" + error +
                       ") and could not be moved aside; working in memory, the file is left as it is");
            path_.clear();
            return false;
        }
        Log::Error("Preference store: " + Quoted(path) + " is damaged (" + error + "); moved it to " +
                   Quoted(aside) + " and started an empty store");
        rc = OpenAndLoad(error);
        if (rc == SQLITE_OK) return true;
    }

    Log::Error("Preference store: cannot open " + Quoted(path) + " (" + error + "); working in memory");
    CloseDatabase();
    path_.clear();
    return false;
}

// Opens path_, checks it, sets up the table and fills values_. Returns SQLITE_OK or a code that
// IsDamage can judge, with the reason in `error`; on failure the connection is closed again. It
// empties values_ and the pending changes first, so a caller that needs them must move them out
// before.
int PreferenceStore::OpenAndLoad(std::string& error) {
    values_.clear();
    dirty_.clear();
    clearAll_ = false;

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is copied before closing. SQLite can hand
        // back a handle even when opening fails, and that one needs closing too.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        values_.clear();
        CloseDatabase();
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Waits up to two seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 2000);

    // A garbage file fails here with "not a database"; a corrupt one reports problems.
    std::string check;
    char* message = nullptr;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check(1)",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &check, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) return fail(rc);
    // The check can find problems and still return SQLITE_OK, with the finding as its result row.
    // The code and the message are therefore set by hand, so that Open treats this as damage.
    if (check != "ok") {
        CloseDatabase();
        error = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }

    // The write-ahead log, synced at checkpoints rather than on every commit: a committed flush
    // survives a kill of the process (the log is in the file system's hands at once), an
    // interrupted one leaves the previous state, and a flush costs no wait for the disk, so a
    // value changed every frame can be stored every frame. A loss of power may take back the
    // last flushes, never tear one.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_,
                          "CREATE TABLE IF NOT EXISTS preferences ("
                          "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);

    statements_ = std::make_unique<Statements>();
    rc = statements_->Prepare(db_);
    // A "preferences" table of another shape: the file is not one of ours.
    if (rc == SQLITE_ERROR) rc = SQLITE_FORMAT;
    if (rc != SQLITE_OK) return fail(rc);

    sqlite3_stmt* select = statements_->selectAll;
    size_t skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite rather than from a terminator, so zero bytes inside a key
        // survive. The text is fetched first because that call may convert the value and change
        // its length.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
        case KindString: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            break;
        }
        case KindInt:
            values_[key] = static_cast<int32_t>(sqlite3_column_int(select, 2));
            break;
        case KindFloat:
            // SQLite keeps a NaN as NULL.
            values_[key] = sqlite3_column_type(select, 2) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(select, 2));
            break;
        default:
            // The row is left out of values_ but stays in the file, as a flush touches only dirty
            // keys unless everything is cleared.
            ++skipped;
            break;
        }
    }
    // Ends the read, which would otherwise stay open on the connection. rc still holds the result
    // of the last step, tested next.
    sqlite3_reset(select);
    if (rc != SQLITE_DONE) return fail(rc);
    if (skipped > 0) {
        Log::Warning("Preference store: skipped " + std::to_string(skipped) + " entries of unknown kind in " +
                     Quoted(path_));
    }
    return SQLITE_OK;
}

// Renames the file at path_ to a free name and returns that name in `aside`. If the base name is
// taken it tries base-1, base-2 and so on; any error other than a taken name gives up at once. The
// database must be closed before the call.
bool PreferenceStore::MoveDamagedAside(std::string& aside) {
    const std::string base = path_ + ".damaged-" + LocalTimestamp();
    for (int n = 0; n < 10000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        // The companions must not be taken up by the new store: the log would be replayed into it.
        bool companionTaken = false;
        // A candidate counts as free only if its companion names are free too, so a set of files
        // keeps one common name.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            if (::access((candidate + suffix).c_str(), F_OK) == 0) companionTaken = true;
        }
        if (companionTaken) continue;
        int err = MoveWithoutOverwrite(path_, candidate);
        if (err == EEXIST) continue;
        if (err != 0) return false;
        // The main file has moved by now, so a companion that stays behind only earns a warning.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::string companion = path_ + suffix;
            if (::access(companion.c_str(), F_OK) == 0 && MoveWithoutOverwrite(companion, candidate + suffix) != 0) {
                Log::Warning("Preference store: could not move " + Quoted(companion) + " aside");
            }
        }
        aside = candidate;
        return true;
    }
    return false;
}

void PreferenceStore::CloseDatabase() {
    // Statements go before their connection: sqlite3_close_v2 would otherwise put off the real
    // close until the last one is finalized.
    statements_.reset();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Pending changes are dropped, not written, so Flush must come first if they are to be kept. The
// destructor does not flush either.
void PreferenceStore::Close() {
    CloseDatabase();
    path_.clear();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
}

// The pointer leads into values_ and is good only until that entry is changed or removed.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// An equal value returns before MarkDirty, so setting the same value every frame gives the next
// flush nothing to write.
void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    // A value of another type counts as absent: after SetInt("volume", 5), GetString gives the
    // default. The other getters do the same, without converting, though HasKey is true.
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // A key that is dirty but missing from values_ is how WritePending recognizes a deletion.
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Earlier notes are covered by the wipe. Keys set afterwards become dirty again and are
    // written after it in the same flush.
    dirty_.clear();
    clearAll_ = true;
}

// True means the file holds all changes. An empty damage text marks an ordinary failure, such as a
// lock, where the changes wait for the next call; a filled one leads to a rebuild and a single
// second attempt.
bool PreferenceStore::Flush() {
    std::string damage;
    if (WritePending(damage)) return true;
    if (damage.empty()) return false;
    // The file went bad while it was open: the values in memory are the store now.
    if (!RebuildFromMemory(damage)) return false;
    std::string again;
    return WritePending(again);
}

bool PreferenceStore::RebuildFromMemory(const std::string& damage) {
    CloseDatabase();
    std::string aside;
    if (!MoveDamagedAside(aside)) {
        Log::Error("Preference store: " + Quoted(path_) + " was damaged while open (" + damage +
                   ") and could not be moved aside; working in memory, the file is left as it is");
        path_.clear();
        return false;
    }
    // Moved out because OpenAndLoad clears values_, and put back whether or not the new file
    // opens, so no value is lost from memory.
    ValueMap kept = std::move(values_);
    std::string error;
    const int rc = OpenAndLoad(error);
    values_ = std::move(kept);
    if (rc != SQLITE_OK) {
        Log::Error("Preference store: " + Quoted(path_) + " was damaged while open (" + damage + "), moved to " +
                   Quoted(aside) + ", and no new file could be made (" + error + "); working in memory");
        CloseDatabase();
        path_.clear();
        return false;
    }
    Log::Error("Preference store: " + Quoted(path_) + " was damaged while open (" + damage + "); moved it to " +
               Quoted(aside) + " and rebuilt it from the values in memory");
    dirty_.clear();
    // The new file is empty, so every value must be written, not just those that were pending. Old
    // deletions and a pending wipe have nothing left to act on.
    for (const auto& entry : values_) dirty_.insert(entry.first);
    clearAll_ = false;
    return true;
}

// Writes the pending changes as one transaction. Damage is reported only through `damage`, for
// Flush to act on; other failures are logged here and leave the notes in place.
bool PreferenceStore::WritePending(std::string& damage) {
    if (!db_) {
        if (!warnedInMemory_) {
            Log::Warning("Preference store: no file is open; flushed values are kept in memory only");
            warnedInMemory_ = true;
        }
        // With no file to bring up to date the notes are dropped, while values_ keeps the values
        // themselves.
        dirty_.clear();
        clearAll_ = false;
        return false;
    }
    if (dirty_.empty() && !clearAll_) return true;

    Statements& st = *statements_;
    // Reset and cleared after each use, so the next key can bind the same statement again and no
    // pointer to the old text remains.
    auto run = [](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };

    // Takes the write lock at the start, so a lock held elsewhere shows up before any row is
    // changed.
    bool ok = run(st.begin);
    // The wipe must come before the single keys, or it would delete the values set after
    // DeleteAll.
    if (ok && clearAll_) ok = run(st.removeAll);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        const Value* value = Find(key);
        if (!value) {
            // SQLITE_STATIC makes SQLite use the text without copying it. That holds because
            // dirty_ and values_ do not change until the statement has run.
            sqlite3_bind_text(st.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = run(st.remove);
            continue;
        }
        sqlite3_bind_text(st.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const std::string* s = std::get_if<std::string>(value)) {
            sqlite3_bind_int(st.upsert, 2, KindString);
            sqlite3_bind_text(st.upsert, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        } else if (const int32_t* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(st.upsert, 2, KindInt);
            sqlite3_bind_int(st.upsert, 3, *i);
        } else {
            sqlite3_bind_int(st.upsert, 2, KindFloat);
            sqlite3_bind_double(st.upsert, 3, static_cast<double>(std::get<float>(*value)));
        }
        ok = run(st.upsert);
    }
    if (ok) ok = run(st.commit);
    if (!ok) {
        // The code and message are read before the rollback, which would overwrite them.
        const int rc = sqlite3_extended_errcode(db_);
        const std::string message = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction, so nothing is rolled back if BEGIN itself
        // failed or SQLite has already rolled back.
        if (!sqlite3_get_autocommit(db_)) run(st.rollback);
        if (IsDamage(rc)) {
            damage = message;
            return false;
        }
        Log::Error("Preference store: flush to " + Quoted(path_) + " failed (" + message + "); the changes stay pending");
        return false;
    }
    // Reached only after the commit; clearing earlier would lose changes when a flush fails.
    dirty_.clear();
    clearAll_ = false;
    return true;
}

// One store for the whole process, created on the first call. It has no file until Open is called
// on it, and its destructor runs at exit.
PreferenceStore& Preferences() {
    static PreferenceStore store;
    return store;
}

}  // namespace engine
