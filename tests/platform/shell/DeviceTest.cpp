/*
 * Tests what the shell's device does for the app: its identity and push token, opening links and
 * showing notifications. Options are changed first and take effect when restart() builds a new
 * shell on the same profile. What the device was asked to do is read back from requests().
 */
#include "shell/Device.h"
#include "ShellFixture.h"
#include "shell/Files.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace platform {
namespace {

using testing::ElementsAre;

class DeviceTest : public ShellFixture {
protected:
    // Starts a shell on an empty profile and returns its id. The fixture's own shell is gone
    // afterwards, so device() must not be used until a restart. The folder outlives the temporary
    // shell.
    std::string idOfNewProfile() {
        const TempFolder folder;
        ShellOptions fresh = options;
        fresh.profileFolder = folder.path();
        shell.reset();
        return Shell(fresh).device().imei();
    }
};

TEST_F(DeviceTest, TheIdentityStaysWithTheProfile) {
    const std::string id = device().imei();
    const std::string token = device().registerForPush();
    // Another seed must not matter once the profile has an id.
    options.identitySeed = 2;
    restart();
    EXPECT_EQ(device().imei(), id);
    EXPECT_EQ(device().registerForPush(), token);
    device().removePushRegistration();
    EXPECT_NE(device().registerForPush(), token);

    EXPECT_NE(idOfNewProfile(), id);
    // Two new profiles with one seed get one id; without the socket transport each gets its own.
    EXPECT_EQ(idOfNewProfile(), idOfNewProfile());
    options.socketTransport = nullptr;
    EXPECT_NE(idOfNewProfile(), idOfNewProfile());
}

TEST_F(DeviceTest, OnlyLinksAreOpened) {
    for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh", "javascript:alert(1)", ""})
        EXPECT_FALSE(device().openUrl(url)) << url;
    EXPECT_TRUE(device().openUrl("mailto:a@example.com?subject=" + urlEncode("é &")));
    // A single request in the list shows that the refused links left none. The é is two bytes in
    // UTF-8, so it becomes %C3%A9.
    EXPECT_THAT(device().requests(),
                ElementsAre(DeviceRequest{DeviceRequest::Kind::OpenUrl, "mailto:a@example.com?subject=%C3%A9%20%26"}));
}

TEST_F(DeviceTest, TheOpenerGetsTheLinkAsOneUntouchedWord) {
    const TempFolder bin(testing::TempDir()); // a folder in memory may not run programs
    const std::string seen = app.path() + "seen";
    // The script writes its argument count and first argument, then renames the file so that a
    // reader never finds it half written. It calls mv by its full path because PATH will hold only
    // this folder.
    bin.write("xdg-open", "#!/bin/sh\nprintf '%s|%s' $# \"$1\" >" + seen + ".tmp; /bin/mv " + seen + ".tmp " + seen);
    std::filesystem::permissions(bin.path() + "xdg-open", std::filesystem::perms::owner_all);
    options.useDesktop = true;
    restart();

    const std::string path = std::getenv("PATH");
    const std::string url = "https://example.com/?a=$(id) b;'c'";
    setenv("PATH", bin.path().c_str(), 1);
    EXPECT_TRUE(device().openUrl(url));
    setenv("PATH", path.c_str(), 1);
    // The opener runs on its own, so this waits up to 30 seconds for its file.
    for (int tries = 0; tries < 3000 && !std::filesystem::exists(seen); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(files().read(seen), "1|" + url);
}

TEST_F(DeviceTest, ANotificationShowsOnlyWhenItFallsDueInTheBackground) {
    device().addNotification("Slots", "early", 1);
    device().addNotification("Slots", "come back", 3);
    device().addNotification("Slots", "cleared", 5);
    // The first notice falls due in the foreground, the second in the background and the third
    // only after everything was cleared.
    runFrames(120);
    shell->enterBackground();
    runFrames(120);
    device().clearAllNotifications();
    runFrames(120);
    EXPECT_THAT(device().requests(), ElementsAre(DeviceRequest{DeviceRequest::Kind::Notification, "come back"}));
}

}
}
