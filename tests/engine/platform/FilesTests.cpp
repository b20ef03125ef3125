/*
 * Runs the file functions on real files in a temporary folder: writing and reading back, replacing
 * a file whole even when the writer is killed, listing, deleting, and finding the data folders.
 * The data paths and the log's quiet switch are shared by the whole process, so the base fixture
 * puts them back after each test. The resource tests build on that fixture and point the data path
 * at the temporary folder, so a lookup by name meets just the files the test has put there.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Walks the whole tree and gives paths relative to its root, folders included. Directory order is
// unspecified, so the names are sorted to let tests compare them with a fixed list.
std::vector<std::string> AllEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        quiet_ = Log::IsQuiet();
        Log::SetQuiet(true);
    }
    // Files keeps its paths in static state, so a path left set here would carry this test's
    // folder into the next test.
    void TearDown() override {
        Files::SetDataPath("");
        Files::SetPersistentDataPath("");
        Log::SetQuiet(quiet_);
    }

    testing::TempFolder folder;

private:
    bool quiet_ = false;
};

TEST_F(FilesTest, WrittenTextReadsBackByteForByte) {
    // The explicit length 3 keeps the zero byte, where the plain constructor would stop after "a".
    // The texts go to one path in turn, so those three bytes replace thirteen and a leftover tail
    // would show.
    const std::string texts[] = {"", "plain", "Привет\n", std::string("a\0b", 3), std::string(1 << 20, 'z')};
    const std::string path = folder / "deep/inside/file.txt";  // parents are created
    for (const std::string& text : texts) {
        ASSERT_TRUE(Files::WriteText(path, text));
        EXPECT_EQ(Files::ReadText(path), text);
    }
}

TEST_F(FilesTest, WritesLeaveNoTempFiles) {
    const std::string path = folder / "save.json";
    ASSERT_TRUE(Files::WriteText(path, "first, longer text"));
    ASSERT_TRUE(Files::WriteText(path, "second"));
    EXPECT_EQ(Files::ReadText(path), "second");
    // Comparing the whole folder catches a leftover temp file whatever its name.
    EXPECT_EQ(AllEntries(folder.Path()), std::vector<std::string>{"save.json"});
}

// A writer killed at varying moments leaves the target holding one whole version.
TEST_F(FilesTest, KilledWriterLeavesOneWholeVersion) {
    const std::string path = folder / "state.txt";
    // The versions differ in both letter and length, so a cut-off or mixed file equals neither.
    const std::string versions[] = {std::string(1 << 20, 'a'), std::string(1 << 19, 'b')};
    ASSERT_TRUE(Files::WriteText(path, versions[0]));
    // Microseconds between the child's signal and the kill, to hit different points of a write.
    for (int delay : {0, 200, 1000, 5000}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child writes the two versions in turn until it is killed. It leaves with _exit on
        // failure, so the test framework's exit handlers and buffers, copied by fork, do not run
        // twice.
        if (child == 0) {
            close(fds[0]);
            for (int i = 1;; ++i) {
                if (!Files::WriteText(path, versions[i % 2])) _exit(2);
                // The signal comes after the second write, so both versions have been written once
                // before the kill can land.
                if (i == 2 && write(fds[1], "w", 1) != 1) _exit(3);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of blocking for good.
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1);
        close(fds[0]);
        if (delay > 0) usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the kill ended the child, not an early exit with 2 or 3 after a failed
        // write.
        ASSERT_TRUE(WIFSIGNALED(status));

        std::optional<std::string> text = Files::ReadText(path);
        ASSERT_TRUE(text.has_value());
        // Plain comparisons under EXPECT_TRUE, so a failure prints the size rather than a megabyte
        // of text.
        EXPECT_TRUE(*text == versions[0] || *text == versions[1]) << "delay " << delay << ": " << text->size();
    }
}

TEST_F(FilesTest, FailedWriteIsLoggedAndLeavesNoTempFile) {
    const std::string path = folder / "taken";
    fs::create_directories(fs::path(path) / "child");  // a folder with contents cannot be replaced
    LogCapture capture;
    EXPECT_FALSE(Files::WriteText(path, "text"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
    // The outer parentheses are needed: the macro would otherwise split the braced list at its
    // comma.
    EXPECT_EQ(AllEntries(folder.Path()), (std::vector<std::string>{"taken", "taken/child"}));
}

TEST_F(FilesTest, ReadingAMissingFileGivesNothingAndLogsNothing) {
    LogCapture capture;
    // A missing file is nullopt, which callers can tell apart from a file that is there but empty.
    EXPECT_EQ(Files::ReadText(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadText(folder.Path().string()), std::nullopt);  // a folder
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FilesTest, FolderOperations) {
    const std::string sub = folder / "a/b";
    EXPECT_TRUE(Files::CreateFolder(sub));
    EXPECT_TRUE(Files::CreateFolder(sub));  // already there
    EXPECT_TRUE(Files::Exists(sub));
    ASSERT_TRUE(Files::WriteText(sub + "/b.txt", "b"));
    ASSERT_TRUE(Files::WriteText(sub + "/a.txt", "a"));
    // A folder among the files, which the listing has to leave out. The files were written b
    // before a, so the expected order also shows sorting.
    Files::CreateFolder(sub + "/folder");
    EXPECT_EQ(Files::ListFiles(sub), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(Files::ListFiles(folder / "missing").empty());

    EXPECT_TRUE(Files::Delete(sub + "/a.txt"));
    EXPECT_FALSE(Files::Delete(sub + "/a.txt"));
    EXPECT_FALSE(Files::Exists(sub + "/a.txt"));
    EXPECT_EQ(Files::ListFiles(sub), std::vector<std::string>{"b.txt"});
}

TEST_F(FilesTest, PersistentDataFolderIsCreatedOnFirstUse) {
    const std::string chosen = folder / "persistent/data";
    Files::SetPersistentDataPath(chosen);
    EXPECT_FALSE(fs::exists(chosen));
    // Asking for the path creates the folder, parents included; setting it above did not.
    EXPECT_EQ(Files::PersistentDataPath(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
}

TEST_F(FilesTest, PersistentDataFolderDefaultsUnderHome) {
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv gave.
    const std::string saved = oldHome ? oldHome : "";
    setenv("HOME", folder.Path().c_str(), 1);
    Files::SetPersistentDataPath("");
    const std::string expected = folder / ".local/share/city";
    EXPECT_EQ(Files::PersistentDataPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));

    unsetenv("HOME");
    Files::SetPersistentDataPath("");
    fs::path cwd = fs::current_path();
    // Without HOME the folder is relative to the working directory, so that is moved into the
    // temporary folder to keep the result out of the place the tests run from.
    fs::current_path(folder.Path());
    EXPECT_EQ(Files::PersistentDataPath(), "./.city-data");
    EXPECT_TRUE(fs::is_directory(folder.Path() / ".city-data"));
    fs::current_path(cwd);
    // If HOME was not set at the start, the unsetenv above has already restored that state.
    if (oldHome) setenv("HOME", saved.c_str(), 1);
}

class ResourceTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        Files::SetDataPath(folder.Path().string());
    }
    // Names are relative to Resources under the data path. An ASSERT that fails in here ends this
    // helper, not the test that calls it.
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::WriteText(folder / ("Resources/" + name), text));
    }
};

TEST_F(ResourceTest, LookupPrefersJsonThenTxtThenNoExtension) {
    struct Case {
        std::vector<std::string> present;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{".json", ".txt", ""}, "from .json"},
        {{".txt", ""}, "from .txt"},
        {{""}, "from "},
        {{".xml"}, std::nullopt},
        {{}, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, so files put for an earlier case cannot answer a later one.
        const std::string name = "Config/Camera" + std::to_string(n++);
        // Each file's text names its own extension, so the result shows which candidate was
        // picked.
        for (const std::string& extension : c.present) Put(name + extension, "from " + extension);
        LogCapture capture;
        EXPECT_EQ(Files::LoadTextResource(name), c.expected) << name;
        EXPECT_TRUE(capture.Lines().empty()) << "a missing resource is the caller's to log";
    }
}

TEST_F(ResourceTest, PathsLeavingTheResourceFolderAreRefused) {
    // Lands beside Resources and really exists, so "../secret" finds nothing because it is
    // refused, not because there is no file.
    Put("../secret.txt", "outside");
    Put("inside.txt", "inside");
    const char* refused[] = {"../secret", "Config/../../secret", "..\\secret", "Config/..", "/etc/hostname",
                             "\\server\\share", "C:/Windows/win", ""};
    for (const char* path : refused) {
        LogCapture capture;
        EXPECT_EQ(Files::LoadTextResource(path), std::nullopt) << path;
        // The one error line tells a refusal from a plain miss, which logs nothing.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << path;
    }
    // Just a whole ".." part is refused, even in "Config/..", which would lead back to the
    // resource folder itself; two dots at the start of a longer name are allowed.
    Put("Config/..hidden.json", "dots in a name are fine");
    EXPECT_EQ(Files::LoadTextResource("Config/..hidden"), "dots in a name are fine");
    EXPECT_EQ(Files::LoadTextResource("./inside"), "inside");
}

}  // namespace
}  // namespace engine
