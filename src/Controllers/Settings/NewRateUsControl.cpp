/*
 * Fills in the level-spaced prompt for the rating survey, with its command, levels, pack and
 * dialog, and gives the survey its two machines, the reward request and the ways out to mail or
 * the store.
 */
#include "Controllers/Settings/NewRateUsControl.h"

#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Settings/SettingControl.h"
#include "Edition.h"
#include "UI/Settings/NewRateUsDialog.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "dataconfig/ThemeInfo.h"
#include "shell/Device.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr std::string_view kCollectRateCoins = "collect_rate_coins";

}

// Opened at level 15, the survey waits until level 25 at the earliest, on Amazon until 21.
NewRateUsControl::NewRateUsControl()
    : Singleton({.command = kCollectRateCoins,
                 .lastLevelKey = "KEY_RATE_LAST_LEVEL",
                 .firstLevel = 15,
                 .spacing = quor::isAmazon() ? 6 : 10}) {}

bool NewRateUsControl::isOpen() {
    // Checked before the pack, so an edition without the survey downloads nothing.
    if (edition().has(EditionFlag::NoRateUs)) return false;
    if (files().exists("rate/version_1")) return true;
    quor::downloadZip("rate", "res/rate");
    return false;
}

void NewRateUsControl::showDialog() {
    create<NewRateUsDialog>()->show();
}

std::pair<int, int> NewRateUsControl::getCompareThemeId() const {
    // A short list, or an icon game, leaves a position without a machine.
    const auto themeAt = [](int position) {
        return LobbyThemeControl::getInstance().getThemeId(position).themeId.value_or(edition().FIRST_THEME);
    };
    return {themeAt(4), themeAt(3)};
}

std::string NewRateUsControl::getThemeIcon(int themeId) const {
    return quor::getThemeIconByID(themeId).path;
}

// The reply comes back under the command that the base class registered, and one that holds
// something marks the question answered.
void NewRateUsControl::collectRewardCoins() {
    quor::potp().send(kCollectRateCoins, Value::map());
}

void NewRateUsControl::contactUs() {
    SettingControl::getInstance().sendMail();
}

void NewRateUsControl::rateUs() {
    quor::openLink(edition().GAME_STORE_LINK);
}

}
