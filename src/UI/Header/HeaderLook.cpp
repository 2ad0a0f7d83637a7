/*
 * Settles which art and which experience activities a header of the second generation is built
 * with. `HeaderLook::current` weighs the edition, the packs, the stamp season and the piggy bank,
 * and takes in `ExpSeason::current`. Both give plain values, so a later change shows only in a
 * look taken anew.
 */
#include "UI/Header/HeaderLook.h"

#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Utils/Packs.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr std::string_view kNewestVersion = "20181026";
constexpr int kNewestStampSeason = 3;

}

ExpSeason ExpSeason::current() {
    ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    return {.christmas3x = activities.isShowChristmasSpecial3Exp(),
            .christmas = activities.isShowChristmasSpecialExp(),
            .christmasBoosted = activities.isChristmasSpecialExpTrible(),
            .boostSecondsLeft = activities.get2ExpRemainTime(),
            .thanksgiving = activities.isShowThanksgivingSpecialExp(),
            .thanksgivingTriple = activities.isThanksgivingSpecialExpTrible()};
}

// The order of the checks is the ranking: with Christmas and Thanksgiving both on, Christmas
// leads.
std::optional<ExpActivity> ExpSeason::leading() const {
    if (christmas3x) return ExpActivity::Christmas3x;
    if (christmas) return ExpActivity::Christmas;
    if (thanksgiving) return ExpActivity::Thanksgiving;
    return std::nullopt;
}

HeaderLook HeaderLook::current() {
    const bool downloaded = edition().GAME_ID < 4 && !files().exists("header/" + edition().FLAG_PIC_NAME);
    // The version has to match exactly, so any other pack version switches the newest art off, and
    // with it `newLevelArt`.
    const bool newest = quor::getResVerion("newheader1026/zzz") == kNewestVersion &&
                        StampControl::getInstance().getCurSeason() == kNewestStampSeason;
    ZuduzControl& piggyBank = ZuduzControl::getInstance();
    return {.folder = downloaded ? "newheader/" : "header/",
            .alternative = edition().HeaderType == 1,
            .newest = newest,
            .newLevelArt = newest && LevelUpControl::getInstance().canShowNewestDialog(),
            .piggyBank = piggyBank.isOpen() && piggyBank.isDownLoadSuc(),
            .season = ExpSeason::current()};
}

}
