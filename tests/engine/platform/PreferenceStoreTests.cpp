/*
 * Exercises a preference store against real SQLite files and checks what a later open finds there.
 * Values pass from the setters into memory, from memory to disk through Flush, and back through
 * Open, so the persistence tests flush, reopen and then read. Other tests fork a writer process,
 * kill one in the middle of its work, or overwrite the file with garbage and look for the copy
 * kept aside. The fixture shares one temporary folder, one path and one closed store with its
 * tests; a test opens the store itself once the file is in the state it needs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the bytes compare exactly. A file that can't be opened gives an empty
// string, just like an empty file, so callers compare contents or size rather than expect an
// error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole file, whatever its former length. The stream closes on return, so the bytes
// have left its buffer before the caller opens the path.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Finds the files set aside by their name prefix; rfind with position 0 matches only at the start
// of the name. SQLite's -wal and -shm companions are skipped so that one damaged store counts
// once. The directory order is unspecified, so the result is unsorted.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("preferences.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Compares representations because == calls 0 and -0 equal, which would hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Silences the log for the length of a test, since many of these tests provoke errors on purpose,
// and restores the earlier setting afterwards. The store starts closed.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        quiet_ = Log::IsQuiet();
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(quiet_); }

    // Drops the values in memory and loads the file again, so reads after it show what reached the
    // disk. Changes not yet flushed are lost. A failed ASSERT here returns only from this helper;
    // the test body goes on.
    void Reopen() {
        store.Close();
        ASSERT_TRUE(store.Open(path));
    }

    // Declared first, so it is destroyed last: the path below is built from it, and the store must
    // be gone before the folder is removed.
    testing::TempFolder folder;
    std::string path = folder / "preferences.db";
    PreferenceStore store;

private:
    bool quiet_ = false;
};

TEST_F(PreferenceStoreTest, ValuesOfEachKindSurviveCloseAndOpen) {
    ASSERT_TRUE(store.Open(path));
    // The explicit length 10 (3 + 1 + 6) keeps the part after the embedded NUL, which a plain
    // literal conversion would cut off.
    const std::string strings[] = {"", "plain", "Привет, мир", std::string("nul\0inside", 10),
                                   std::string(100000, 'x')};
    const int32_t ints[] = {0, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const float floats[] = {0.f,
                            -0.f,
                            0.1f,
                            -123.456f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetString("", "the empty key");
    store.SetInt("ключ", 7);
    ASSERT_TRUE(store.Flush());
    Reopen();

    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store.GetString("s" + std::to_string(i)), strings[i]);
    // The default 99 is not among the values written, so a lost key can't pass as a stored one.
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float read = store.GetFloat("f" + std::to_string(i), 99.f);
        // NaN equals nothing, itself included, so only its being NaN is checked, not its exact
        // bits.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_TRUE(SameBits(read, floats[i])) << i << ": " << read;
        }
    }
    EXPECT_EQ(store.GetString(""), "the empty key");
    EXPECT_EQ(store.GetInt("ключ"), 7);
}

// A key holds one value of one kind. Setting it with another kind replaces the old value, and
// reading it as any other kind gives the caller's default instead of a conversion.
TEST_F(PreferenceStoreTest, KindsShareOneKeySpaceAndOtherKindsReadAsDefault) {
    ASSERT_TRUE(store.Open(path));
    store.SetString("key", "text");
    store.SetInt("key", 5);  // replaces the string
    ASSERT_TRUE(store.Flush());
    Reopen();

    EXPECT_TRUE(store.HasKey("key"));
    EXPECT_EQ(store.GetInt("key", -1), 5);
    EXPECT_EQ(store.GetString("key", "default"), "default");
    EXPECT_EQ(store.GetFloat("key", 2.5f), 2.5f);

    // Replacing the kind takes effect in memory at once, without a flush.
    store.SetFloat("key", 1.5f);
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetFloat("key"), 1.5f);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.f);
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, OnlyFlushedChangesSurviveReopening) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("kept", 1);
    store.SetInt("changed", 1);
    store.SetInt("deleted", 1);
    ASSERT_TRUE(store.Flush());

    store.SetInt("changed", 2);
    store.DeleteKey("deleted");
    store.SetInt("added", 3);
    // One overwrite, one deletion and one new key make three; a deletion counts like a write.
    EXPECT_EQ(store.PendingChanges(), 3u);
    Reopen();  // Close does not flush

    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("changed"), 1);
    EXPECT_EQ(store.GetInt("deleted"), 1);
    EXPECT_FALSE(store.HasKey("added"));

    // The same overwrite and deletion again, this time flushed, to show that the flush alone makes
    // the difference.
    store.SetInt("changed", 2);
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Flush());
    Reopen();
    EXPECT_EQ(store.GetInt("changed"), 2);
    EXPECT_FALSE(store.HasKey("deleted"));
}

TEST_F(PreferenceStoreTest, DeleteAllThenFlushKeepsOnlyLaterKeys) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
    store.SetString("b", "2");
    ASSERT_TRUE(store.Flush());

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    Reopen();  // not flushed: both come back
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));

    // The deletion and the later key go out in one flush, so the store must apply them in that
    // order; clearing last would lose "c" as well.
    store.DeleteAll();
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());
    Reopen();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

// The store read the file before "theirs" existed and never sees it in memory. Its second flush
// must therefore touch only the keys it changed; writing out its whole contents in place of the
// file's would erase the other store's key.
TEST_F(PreferenceStoreTest, FlushWritesOnlyItsOwnChanges) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("mine", 1);
    ASSERT_TRUE(store.Flush());

    {
        PreferenceStore other;
        ASSERT_TRUE(other.Open(path));
        other.SetInt("theirs", 2);
        ASSERT_TRUE(other.Flush());
    }

    store.SetInt("mine", 3);
    ASSERT_TRUE(store.Flush());
    Reopen();
    EXPECT_EQ(store.GetInt("mine"), 3);
    EXPECT_EQ(store.GetInt("theirs"), 2);
}

TEST_F(PreferenceStoreTest, ValuesWrittenByAnotherProcessAreRead) {
    // Forks while the fixture's store is still closed, because an SQLite connection must not be
    // carried across a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child leaves through _exit, which skips destructors and exit handlers. A normal
        // return would run the rest of the test in the child and remove the temporary folder under
        // the parent. Codes 2 and 3 tell a failed open from a failed flush.
        PreferenceStore writer;
        if (!writer.Open(path)) _exit(2);
        writer.SetString("PlayerName", "Алекс");
        writer.SetInt("QualityLevel", 3);
        writer.SetFloat("MusicVolume", 0.25f);
        _exit(writer.Flush() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself, hence this check before the
    // next.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("PlayerName"), "Алекс");
    EXPECT_EQ(store.GetInt("QualityLevel"), 3);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.25f);
}

// Each flush of the child writes k0..k99 with one generation number (and a large filler so
// that a flush takes a while); the parent kills it at varying moments. The surviving file
// must hold one whole generation, at least the last one the child reported as flushed.
TEST_F(PreferenceStoreTest, KillDuringFlushesLeavesOneWholeFlushedState) {
    constexpr int kKeys = 100;
    const int delaysMicros[] = {0, 0, 50, 300, 1000, 3000};
    int lastReported = -1;

    for (int delay : delaysMicros) {
        SCOPED_TRACE("delay " + std::to_string(delay) + " us");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            PreferenceStore writer;
            if (!writer.Open(path)) _exit(2);
            const std::string filler(64 * 1024, 'f');
            // Carries on from the generation found in the file, so numbers keep rising from one
            // child to the next. With no file yet, -1 + 1 starts the first child at 0.
            for (int generation = writer.GetInt("k0", -1) + 1;; ++generation) {
                for (int k = 0; k < kKeys; ++k) writer.SetInt("k" + std::to_string(k), generation);
                // The filler ends in the generation number too, so a mix of an old filler and new
                // keys would show.
                writer.SetString("filler", filler + std::to_string(generation));
                if (!writer.Flush()) _exit(3);
                // Reports only after Flush has returned, so each number in the pipe stands for a
                // completed flush.
                if (write(fds[1], &generation, sizeof generation) != sizeof generation) _exit(4);
            }
        }
        // The parent must give up its own write end. Otherwise the pipe would never reach end of
        // file after the child's death, and the draining loop below would block forever.
        close(fds[1]);

        int reported = 0;
        // Waits for three completed flushes, so the kill lands on a writer that is well under way
        // and not still starting.
        for (int acks = 0; acks < 3; ++acks) {
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), ssize_t(sizeof reported));
            lastReported = reported;
        }
        if (delay > 0) usleep(static_cast<useconds_t>(delay));
        // Reports may still sit in the pipe after the kill; the loop that follows drains them to
        // learn the last flush the child announced.
        kill(child, SIGKILL);
        while (read(fds[0], &reported, sizeof reported) == ssize_t(sizeof reported)) lastReported = reported;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Tells the kill from an exit of the child's own, which would mean that an open, a flush
        // or a pipe write failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        PreferenceStore reader;
        ASSERT_TRUE(reader.Open(path));
        const int generation = reader.GetInt("k0", -1);
        // The kill may fall between a finished flush and its report. With 7 reported last, the
        // file may hold 7 or 8, but not 9, because generation 9 starts only after 8 was reported.
        EXPECT_TRUE(generation == lastReported || generation == lastReported + 1)
            << "found " << generation << ", last reported " << lastReported;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(reader.GetInt("k" + std::to_string(k), -1), generation) << k;
        EXPECT_EQ(reader.GetString("filler"), std::string(64 * 1024, 'f') + std::to_string(generation));
        lastReported = generation;
    }
}

// One way to damage a store. The function gets the path so that it can build a real store there
// first, and returns the bytes that the test then writes to the same path.
struct DamageCase {
    const char* name;
    std::string (*make)(const std::string& path);
};

// GoogleTest finds this by argument lookup and prints the case's name; without it, it would dump
// the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string GarbageText(const std::string&) { return "this is not a preference store\n" + std::string(5000, '#'); }

// Starts with the valid 16-byte SQLite signature (15 characters and a NUL), so looking at the
// signature alone would take it for a database. The rest fills it up to 8192 bytes.
std::string HeaderThenGarbage(const std::string&) {
    return std::string("SQLite format 3\0", 16) + std::string(8192 - 16, '\xAB');
}

// Builds a real store of 500 keys and overwrites bytes 4096 to 12287, the second and third
// 4096-byte blocks. The first block, with the database header, stays intact, so the damage lies
// deeper than in the other cases.
std::string CorruptedPage(const std::string& path) {
    {
        // The inner scope ends the store's life before the file is read, as ReadBytes sees only
        // the main file.
        PreferenceStore good;
        good.Open(path);
        for (int i = 0; i < 500; ++i) good.SetString("key" + std::to_string(i), std::string(50, 'v'));
        good.Flush();
    }
    std::string bytes = ReadBytes(path);
    const size_t pageSize = 4096;
    if (bytes.size() > 3 * pageSize) {
        for (size_t i = pageSize; i < 3 * pageSize; ++i) bytes[i] = '\x5A';
    }
    return bytes;
}

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

// Runs once per kind of damage: Open must still succeed, log the path, move the old bytes aside
// unchanged and start an empty store that can be written as usual.
TEST_P(PreferenceStoreDamageTest, DamagedFileIsLoggedKeptAsideAndReplaced) {
    const std::string damaged = GetParam().make(path);
    ASSERT_GT(damaged.size(), 4096u);
    WriteBytes(path, damaged);

    // Created after the damaged bytes were made, so that messages from building them don't count.
    LogCapture capture;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
    // The corrupted store did contain key0, so its absence shows that the replacement starts
    // empty.
    EXPECT_FALSE(store.HasKey("key0"));

    std::vector<fs::path> copies = DamagedCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), damaged);

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Flush());
    Reopen();
    EXPECT_EQ(store.GetInt("fresh"), 1);
}

// The last argument turns each case's name into the end of the test's name, in place of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreDamageTest,
                         ::testing::Values(DamageCase{"GarbageText", GarbageText},
                                           DamageCase{"HeaderThenGarbage", HeaderThenGarbage},
                                           DamageCase{"CorruptedPage", CorruptedPage}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is damaged after it was opened (another program wrote over it): the next flush
// finds it, keeps it aside and writes a new file from the values in memory.
TEST_F(PreferenceStoreTest, AFileDamagedWhileOpenIsRebuiltFromTheValuesInMemory) {
    ASSERT_TRUE(store.Open(path));
    // Enough data to spread over several pages; 500 values of 50 bytes alone take 25000 bytes.
    for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'v'));
    store.SetFloat("volume", 0.25f);
    ASSERT_TRUE(store.Flush());
    {
        // Everything into the main file, then its table pages are overwritten; a write of
        // another connection makes this one read the file again at its next flush.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // Moves the write-ahead log into the main file and empties it. Pages left in the log would
        // otherwise be read instead of the overwritten ones and hide the damage.
        sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        std::string bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), 3 * 4096u);
        // Opening for both input and output overwrites in place without truncating, so the open
        // store still refers to this same file.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // Skips the first 4096 bytes, leaving the database header readable; the fill then keeps
        // the file's length as it was.
        file.seekp(4096);
        file << std::string(bytes.size() - 4096, '\x5A');
        file.close();
        sqlite3_exec(other, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // This value is in memory only when the damage is found, so the rebuild has to include pending
    // changes too.
    store.SetString("late", "kept");

    LogCapture capture;
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "was damaged while open"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "rebuilt it from the values in memory"));
    EXPECT_EQ(DamagedCopies(folder.Path()).size(), 1u);
    // Later flushes go to the new file as usual.
    store.SetInt("after", 3);
    EXPECT_TRUE(store.Flush());

    // Reads from disk again, to show that the rebuilt file itself holds the values.
    Reopen();
    EXPECT_EQ(store.GetString("key0"), std::string(50, 'v'));
    EXPECT_EQ(store.GetString("key499"), std::string(50, 'v'));
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("late"), "kept");
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST_F(PreferenceStoreTest, RepeatedDamageKeepsEveryCopyUnderItsOwnName) {
    const std::string first = "first damaged file";
    const std::string second = "second damaged file";
    WriteBytes(path, first);
    ASSERT_TRUE(store.Open(path));
    // Closes the replacement store before its file is overwritten, so the second damage is met by
    // Open and not by a flush.
    store.Close();
    WriteBytes(path, second);
    ASSERT_TRUE(store.Open(path));

    std::vector<std::string> contents;
    for (const fs::path& copy : DamagedCopies(folder.Path())) contents.push_back(ReadBytes(copy));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{first, second}));
}

TEST_F(PreferenceStoreTest, UnopenablePathWorksInMemoryAndLeavesTheFileAlone) {
    fs::create_directories(path);  // a folder where the file should be
    LogCapture capture;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
    // A path that can't be opened is not a damaged file: nothing may be moved aside or replaced.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(DamagedCopies(folder.Path()).empty());

    // After the failed open the store still takes and returns values, but in memory only.
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
}

// Without a file, Flush reports failure each time but warns just once, so a caller that flushes
// often does not flood the log. The values stay in memory until a successful Open replaces them
// with the file's contents.
TEST_F(PreferenceStoreTest, InMemoryStoreWarnsOnceOnFlushAndOpenReplacesItsValues) {
    LogCapture capture;
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);

    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(PreferenceStoreTest, DefaultInstanceIsOneStoreThatWorksBeforeOpening) {
    PreferenceStore& preferences = Preferences();
    EXPECT_EQ(&preferences, &Preferences());
    EXPECT_FALSE(preferences.IsOpen());
    preferences.SetString("FirstTimeCheck", "3");
    EXPECT_EQ(Preferences().GetString("FirstTimeCheck"), "3");
    // This instance outlives the test, so its values are cleared for other tests in the same
    // process.
    preferences.DeleteAll();
}

}  // namespace
}  // namespace engine
