/*
 * Builds the starting lists of packs to fetch, choosing rows by the running edition and by which
 * features are open. PackLists::standard() checks those conditions once, when it is called, so a
 * feature that opens later does not appear in a list built before. The login list starts empty and
 * is left for features to fill. A row only describes a download: whoever walks a list asks
 * isMissing() which rows still need fetching, and reads the wait mode to learn whether loading is
 * held up.
 */
#include "Controllers/Login/PackLists.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl0.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Social/LeaderboardControl.h"
#include "Edition.h"
#include "shell/Files.h"

namespace casino {
namespace {

/// A pack that lies at "res/" + its name.
PackRow pack(const std::string& name, std::string checkFile = {}, PackWait wait = PackWait::None) {
    return {.name = name, .path = "res/" + name, .checkFile = std::move(checkFile), .wait = wait};
}

// The publisher's packs come from their own server folder but keep the plain cache name. Both
// variants of "happyhour" therefore unpack into the same folder, and only the check file tells
// which one is there.
PackRow publisherPack(const std::string& name, std::string checkFile) {
    return {.name = name, .path = "res/nuvi/" + name, .checkFile = std::move(checkFile), .wait = PackWait::Limit};
}

List<PackRow> entranceRows() {
    const bool publisher = edition().GAME_COMPANY == Company::TESSALINE;
    // The lobby pack is the only forced row here. Without mayFail, a failed download would never
    // be counted, and the entrance percentage would stay short of what the first entry into the
    // lobby needs.
    List<PackRow> rows{
        {.name = "lobby",
         .path = "res/lobby",
         .checkFile = "lobby/tempIcon/round.png",
         .wait = PackWait::Force,
         .mayFail = true},
        pack("longfreespin", "longfreespin/20.png", PackWait::Limit),
        publisher ? publisherPack("happyhour", "happyhour/dialog_n/8888.csb")
                  : pack("happyhour", "happyhour/dialog_n/promotion.csb", PackWait::Limit),
        pack("deeplink", "deeplink/collect/collect.csb", PackWait::Limit),
        pack("Default", "Default/defaultParticle.plist"),
        pack("5ofakind", "5ofakind/lizi1.plist"),
    };
    // Only the activity introduction, the dialogs of event 0 and the leaderboards read these packs, so each
    // waits until its feature opens.
    if (publisher && ActivityCenterControl::getInstance().isShowActCenter())
        rows.push(publisherPack("activityintroduction", "activityintroduction/_notHave.csb"));
    // The check file is the blue picture itself, so "common" looks for "common/blue.png". A folder
    // that is present without its blue art still counts as missing and is fetched.
    if (edition().has(EditionFlag::BlueArt)) {
        const auto blue = [&](const std::string& name) { rows.push(pack(name, name + "/blue.png")); };
        blue("common");
        if (EventDialog0::isBuilt()) blue("event/event0");
        blue("header");
        blue("lobby/main");
        if (LeaderboardControl::getInstance().isOpen()) blue("newleaderboard");
    }
    // These two rows have no check file, so they count as missing whenever the list is walked.
    // They do not wait, so they hold nothing up.
    rows.push(pack("newLobbyFooter"));
    rows.push(pack("newheader1026"));
    return rows;
}

List<PackRow> lobbyRows() {
    List<PackRow> rows{
        pack("commonWinNotify", "commonWinNotify/notify_5_4_2/1.png"),
        pack("event/event8", "event/event8/eventBar/eventBar.csb"),
        pack("secondBuy", "secondBuy/secondBuy.csb"),
        pack("commonLayout", "commonLayout/notify_effect/1.png"),
        pack("commonLayout2/multiple", "commonLayout2/multiple/multiple.csb"),
        pack("8song1", "8song1/store/di.png"),
        pack("speedup", "speedup/1.png"),
        pack("event/event9", "event/event9/storeModify/storeModify.csb"),
        pack("audio", "res/audio/rn2.mp3"),
        pack("commonJackpot/jackpot_item", "res/commonJackpot/jackpot_item/i_1_5_3.png"),
    };
    // Only the gifts and the level-up dialogs read these, so they wait until those features open.
    if (GiftControl::getInstance().isOpen())
        rows.push({.name = "new_gift/xmas", .path = "res/christmas_gift", .checkFile = "new_gift/xmas/cx1.png"});
    if (LevelUpControl::getInstance().isOpen() && !edition().has(EditionFlag::NoLevelUpPack))
        rows.push(pack("levelup", "levelup/res2/xiao.png"));
    if (edition().LEVELUP_OTA_SHOW) rows.push(pack("openOTA", "openOTA/zv_0521"));
    return rows;
}

}

// The installed flag wins over the file check, so a feature that sets it needs no check file. A
// row with neither is always missing.
bool PackRow::isMissing() const {
    return !installed && (checkFile.empty() || !files().exists(checkFile));
}

PackLists PackLists::standard() {
    return {.entrance = entranceRows(), .login = {}, .lobby = lobbyRows()};
}

}
