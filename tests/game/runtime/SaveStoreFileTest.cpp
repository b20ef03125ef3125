// The save store across processes and over a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/SaveStoreFixture.h"

namespace game {
namespace {

struct Record {
    int32_t a = 0;
    std::vector<float> b;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("a", &Record::a);
        v.Field("b", &Record::b);
    }
};
GAME_SAVE_NAMED(Record);
GAME_SAVE_TYPE(Record, "SaveStoreFileTest+Record");

class SaveStoreFileTest : public testing::SaveStoreTest {
protected:
    // Runs `write` in a child process on the same store file; the parent's store is closed
    // meanwhile and opened again afterwards.
    template <class F>
    void InChild(F write) {
        // Closed before the fork so that the child does not inherit an open store; each process
        // then opens the file for itself.
        engine::Preferences().Close();
        const pid_t pid = fork();
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests go on
        // to check `last` or the stored values themselves.
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Code 2 sets a store that did not open apart from a normal end with 0. Both exits use
            // _exit, which skips static destructors and exit handlers: the child never closes its
            // store, and what the parent finds must already have been in the file.
            if (!engine::Preferences().Open(path)) _exit(2);
            write();
            _exit(0);
        }
        int status = 0;
        // The child has to be gone before the parent opens the file again and reads its values.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        last = status;
        ASSERT_TRUE(engine::Preferences().Open(path));
    }
    // The raw status from waitpid, not an exit code: read it with WIFEXITED, WEXITSTATUS or
    // WIFSIGNALED.
    int last = 0;
};

TEST_F(SaveStoreFileTest, ValuesWrittenByOneProcessAreReadByAnother) {
    InChild([] {
        BaseProfile::StoreValue(int32_t(1300), "MoneyPlayerInfo");
        BaseProfile::StoreValue(Record{4, {0.1f, 2.f}}, "Record");
        BaseProfile::StoreArray(std::vector<std::string>{"Jump", "Fly"}, "CompletedTrainingsArray");
        BaseProfile::SetSoundVolume(0.5f);
        BaseProfile::ClearValue("SoundVolume");  // deletions wait for the next flush, which never comes
    });
    ASSERT_TRUE(WIFEXITED(last) && WEXITSTATUS(last) == 0);
    EXPECT_EQ(BaseProfile::GetValue<int32_t>("MoneyPlayerInfo"), 1300);
    const Record r = BaseProfile::GetValue<Record>("Record");
    EXPECT_EQ(r.a, 4);
    EXPECT_EQ(r.b, (std::vector<float>{0.1f, 2.f}));
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"), (std::vector<std::string>{"Jump", "Fly"}));
    // The stored volume is still there because the child ended with its deletion pending.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
}

TEST_F(SaveStoreFileTest, AStoredValueSurvivesTheProcessBeingKilled) {
    InChild([] {
        BaseProfile::StoreValue(true, "OlaaaChiccaa");
        // The kill follows the store directly, with no flush or close between, so StoreValue
        // itself must have put the value where it outlives the process.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(last));
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

TEST_F(SaveStoreFileTest, ADamagedFileIsKeptAsideAndDefaultsComeBack) {
    BaseProfile::StoreValue(int32_t(5), "LvLPlayerInfo");
    engine::Preferences().Close();
    // The store is closed first, then its whole content is replaced by 4096 equal bytes, a size
    // the check on the kept file relies on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');

    engine::LogCapture log;
    ASSERT_TRUE(engine::Preferences().Open(path));
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("LvLPlayerInfo", 1), 1);
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsKeys"), std::nullopt);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);

    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Counts the main file alone; companions ending in "-wal" or "-shm" may have been set
        // aside with it.
        if (name.rfind("preferences.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++damaged;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_EQ(damaged, 1);
    Reopen();
    EXPECT_EQ(BaseProfile::GetValue<int32_t>("LvLPlayerInfo"), 1);  // the default was stored
}

TEST_F(SaveStoreFileTest, DamagedValuesInASoundFileReadAsDefaults) {
    // Writes the texts straight into the store, past BaseProfile, which would not produce them:
    // one cut off, one of an unknown type and one that is no value text.
    InChild([] {
        engine::Preferences().SetString("MoneyPlayerInfo", "{\"$content\":13");
        engine::Preferences().SetString("Loadout", "{\"Weapons\":{},\"$type\":\"NoSuchType\"}");
        engine::Preferences().SetString("ItemsLength", "{\"$content\":2,\"$type\":\"System.Int32\"}");
        engine::Preferences().SetString("Items0", "\x01\x02");
        engine::Preferences().Flush();
    });
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("MoneyPlayerInfo", 0), 0);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Record>("Loadout"), std::nullopt);
    // The length entry is sound and says 2. Items0 is unreadable and Items1 was never written, so
    // both read as 0 while the array keeps its length.
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Items"), (std::vector<int32_t>{0, 0}));
}

}  // namespace
}  // namespace game
