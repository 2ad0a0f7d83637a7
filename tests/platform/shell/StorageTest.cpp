/*
 * Stores values through the shell, starts it again and checks what comes back, then repeats this
 * with files that are damaged, cut short, copied from an open profile or impossible to create. The
 * restart between writing and reading makes the values come from disk. Damage is written straight
 * into the profile folder, behind the back of the store, and the log collected in diagnostics
 * shows whether it was noticed.
 */
#include "ShellFixture.h"
#include "shell/AppKeyStore.h"
#include "shell/Files.h"
#include "shell/KeyValueStore.h"
#include "shell/Preferences.h"
#include "shell/ProtectedStorage.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace platform {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::Not;

class StorageTest : public ShellFixture {
protected:
    KeyValueStore& store() { return shell->keyValueStore(); }

    // Each record holds 200 bytes of text, so 200 records make 40,000 bytes, which need about ten
    // pages of 4096 bytes. The tests that damage the file rely on this size.
    void fillStore(int records) {
        for (int i = 0; i < records; ++i)
            store().set("db", std::to_string(i), std::string(200, 'x'));
    }

    // Counts records that are present, without comparing their text.
    int countRecords(int records) {
        int found = 0;
        for (int i = 0; i < records; ++i)
            found += store().get("db", std::to_string(i)).has_value();
        return found;
    }

    // The damage comes after the restart, when the records are already on disk, and before the
    // test next asks the store for anything. The callback changes the bytes in place and may
    // change their number.
    template <class Damage>
    void restartWithDamage(Damage damage) {
        restart();
        std::string bytes = files().read(profile.path() + "profile.db").value();
        damage(bytes);
        profile.write("profile.db", bytes);
    }
};

TEST_F(StorageTest, PreferencesKeepTheirTypesAcrossARestart) {
    preferences().setBool("off", false);
    // This is 2^53 + 1, the first whole number a double cannot hold. Kept as a double it would
    // come back one smaller.
    preferences().setInt("coins", 9'007'199'254'740'993);
    preferences().setDouble("time", 1700000000.123456);
    preferences().setString("seconds", "5");
    preferences().setString("empty", "");
    preferences().setInt("gone", 1);
    preferences().remove("gone");
    restart();

    // The fallback is the opposite of the stored value, so a lost entry would show.
    EXPECT_FALSE(preferences().getBool("off", true));
    EXPECT_EQ(preferences().getInt64("coins"), 9'007'199'254'740'993);
    EXPECT_EQ(preferences().getDouble("time"), 1700000000.123456);
    EXPECT_EQ(preferences().get("seconds"), Value("5"));
    EXPECT_EQ(preferences().getInt("seconds"), 5);
    EXPECT_EQ(preferences().getString("empty", "fallback"), "");
    EXPECT_EQ(preferences().getInt("gone", 7), 7);
}

TEST_F(StorageTest, AnyBytesServeAsStoreKeyOrText) {
    // The s suffix keeps the zero byte and the 0xff behind it, where a plain literal would end at
    // the zero.
    const std::string nasty = "x'); DROP TABLE records; --\0\xff"s;
    store().set(nasty, nasty, "first");
    store().set(nasty, nasty, nasty);
    store().set("other", nasty, "");
    shell->appKeys().set("push", "payload");
    restart();

    EXPECT_EQ(store().get(nasty, nasty), nasty);
    EXPECT_EQ(store().get("other", nasty), "");
    // An app key must not turn up in a store, and a missing record is nullopt, unlike the stored
    // empty text above.
    EXPECT_EQ(store().get("other", "push"), std::nullopt);
    EXPECT_EQ(shell->appKeys().get("push"), "payload");
    EXPECT_EQ(diagnostics.log, "");
}

TEST_F(StorageTest, AWriteSurvivesAKillThatNeverClosesTheFile) {
    store().set("db", "spin", "42");
    const TempFolder snapshot;
    // The copy is taken while the shell still runs, so it holds only what had reached the disk by
    // then.
    fs::copy(profile.path(), snapshot.path(), fs::copy_options::recursive);
    options.profileFolder = snapshot.path();
    restart();
    EXPECT_EQ(store().get("db", "spin"), "42");
}

TEST_F(StorageTest, AFileThatIsNoDatabaseIsSetAside) {
    profile.write("profile.db", std::string(5000, '?'));
    EXPECT_TRUE(store().set("db", "key", "text"));
    EXPECT_THAT(diagnostics.log, HasSubstr("is damaged"));
    restart();
    EXPECT_EQ(store().get("db", "key"), "text");
    // The unreadable bytes are kept unchanged under a new name while a fresh database takes the
    // old one.
    EXPECT_EQ(files().read(profile.path() + "profile.db.damaged"), std::string(5000, '?'));
}

TEST_F(StorageTest, ADamagedPageLosesOnlyItsOwnRecords) {
    constexpr std::size_t kPage = 4096;
    fillStore(200);
    // Overwrites bytes 28,672 to 32,767. A page has room for at most 20 texts of 200 bytes, hence
    // the 180 expected below.
    restartWithDamage([](std::string& bytes) { bytes.replace(7 * kPage, kPage, kPage, '?'); });
    const int saved = countRecords(200);
    EXPECT_GE(saved, 180);
    EXPECT_THAT(diagnostics.log, HasSubstr("is damaged"));

    diagnostics.log.clear();
    // The second restart proves that the repair lasted: the same count and no new complaint.
    restart();
    EXPECT_EQ(countRecords(200), saved);
    EXPECT_EQ(diagnostics.log, "");
}

TEST_F(StorageTest, AFileCutShortKeepsItsFirstRecords) {
    fillStore(200);
    restartWithDamage([](std::string& bytes) { bytes.resize(bytes.size() / 2); });
    EXPECT_GE(countRecords(200), 50);
    EXPECT_TRUE(store().set("db", "new", "text"));
}

TEST_F(StorageTest, AFailedWriteIsReportedAndLastsForTheRun) {
    // A folder with the database's name keeps the file from being created.
    fs::create_directory(profile.path() + "profile.db");
    EXPECT_FALSE(store().set("db", "key", "text"));
    EXPECT_THAT(diagnostics.log, HasSubstr("cannot save \"key\""));
    EXPECT_EQ(store().get("db", "key"), "text");
}

TEST_F(StorageTest, SecretsAreSealedAndPrivate) {
    ASSERT_TRUE(shell->protectedStorage().set("login", "open sesame"));
    restart();
    EXPECT_EQ(shell->protectedStorage().get("login"), "open sesame");
    for (const auto& entry : fs::directory_iterator(profile.path() + "protected")) {
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_THAT(files().read(entry.path().string()).value(), Not(HasSubstr("sesame")));
    }

    // Neither length of question marks was ever sealed, and both must read as empty text.
    for (const std::size_t size : {3, 60}) {
        profile.write("protected/" + hashName("login"), std::string(size, '?'));
        EXPECT_EQ(shell->protectedStorage().get("login"), "");
    }
    EXPECT_THAT(diagnostics.log, HasSubstr("is damaged"));
}

}
}
