/*
 * Passes values from the `User` model on to the header and footer widgets. They arrive in two
 * ways: through the hooks set on `User::screens()` when the model changes, and through `setHeader`
 * or `setFooter` when a new widget takes over and has to be filled. Values for a widget that is
 * not there are dropped, because the next widget is filled from the model anyway.
 */
#include "Controllers/Header/HeaderControl.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Header/Header.h"
#include "Utils/NumberText.h"
#include "shell/Files.h"

namespace casino {
namespace {

// The flag exists only so that its initialiser sets the hooks during static initialisation. Each
// hook looks up the widget when it is called, so a replaced header is not kept.
[[maybe_unused]] const bool kShowsPlayer = [] {
    UserScreens& shown = User::screens();
    shown.hasHeader = [] { return static_cast<bool>(HeaderControl::getInstance().header); };
    shown.coins = [](Coins before, Coins delta, ShowCoins show) {
        if (show != ShowCoins::CountUp) return;
        if (const Ref<Header>& header = HeaderControl::getInstance().header) header->addCoins(before, delta);
    };
    shown.balance = [](Coins balance) {
        if (const Ref<Header>& header = HeaderControl::getInstance().header) header->setCoins(balance);
    };
    shown.exp = [](int levelsGained, const std::optional<ExpFlight>& flight) {
        HeaderControl::getInstance().setHeaderPercent(levelsGained, flight);
    };
    shown.vip = [](bool levelSet) {
        const User& user = User::getInstance();
        const Ref<Header>& header = HeaderControl::getInstance().header;
        // Without a newly set level only the lobby footer's label is renewed; the header changes
        // only with a level and a known user.
        if (!levelSet) {
            if (const auto& footer = LobbyFooterControl::getInstance().ui) footer->freshVipLabel();
        } else if (header && user.user_id) {
            header->setVipLevel(user.vip_level);
        }
    };
    shown.refresh = [] { HeaderControl::getInstance().refreshHeader(); };
    return true;
}();

}

void HeaderControl::setHeader(Ref<Header> widget) {
    if (header == widget) return;
    header = widget;
    refreshHeader();
}

void HeaderControl::setFooter(Ref<LobbyFooter> widget) {
    if (footer == widget) return;
    footer = widget;
    refreshFooter();
}

void HeaderControl::refreshHeader() {
    const User& user = User::getInstance();
    if (!header || !user.user_id) return;
    header->setCoins(user.coins);
    setHeaderPercent();
    header->setLevel(user.level);
    if (!header->usingNewHeader()) header->setVipLevel(user.vip_level);
}

void HeaderControl::refreshFooter() {
    const User& user = User::getInstance();
    if (footer && user.user_id) footer->setVipLevel(user.vip_level);
}

void HeaderControl::refreshHeaderCoins() {
    const User& user = User::getInstance();
    if (header && user.user_id) header->setCoins(user.coins);
}

void HeaderControl::setHeaderPercent(int levelsGained, const std::optional<ExpFlight>& flight) {
    if (!header) return;
    const User& user = User::getInstance();
    const double start = user.getDiamondLevel(user.level);
    // The share of the current level that is done: with a start of 1000, a next threshold of 1500
    // and 1200 diamonds, it is 200 / 500 * 100 = 40.
    const double percent = (user.exp - start) / (user.getDiamondLevel() - start) * 100;
    header->setExp(
        {.percent = percent, .levelsGained = levelsGained, .level = user.level, .exp = user.exp, .flight = flight});
}

void HeaderControl::showTipNode() {
    if (!header) return;
    const User& user = User::getInstance();
    const double needed = user.getDiamondLevel() - user.exp;
    const int next = user.level + 1;
    // The order decides the form of the tip: the one with the level bonus if the newest dialog can
    // show, then the short text if its layout file is there, and last the long text with the bet.
    if (LevelUpControl::getInstance().canShowNewestDialog())
        return header->showTipNode(Header::LevelTip{.exp = needed, .bonus = user.calcLevelUpBonus(next)});
    if (files().exists("header/tips/MainScene.csb"))
        return header->showTipNode(fmt::format("{} TO LEVEL {}", FONTS::format(needed), next));

    const Bet maxBet = user.unlockBets.valueOr(user.unlockBets.size());
    header->showTipNode(fmt::format("{} Diamonds to LEVEL {}\nYour current max bet is ${} per pay line.",
                                    FONTS::format(needed), next, FONTS::format(maxBet.value())));
}

}
