#include "Controllers/Progress/HousePrizeControl.h"

#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "dataconfig/ThemeMatch.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::string_view kMarker = "houseprize/HousePrize";
constexpr std::string_view KEY_FIRST_SHOW_DETAIL = "KEY_FIRST_SHOW_DETAIL";
constexpr std::string_view KEY_SHOW_TIP = "KEY_SHOW_TIP";

}

void HousePrizeControl::init() {
    firstShowDetail_ = preferences().getInt(KEY_FIRST_SHOW_DETAIL, 1) != 0;
    tipShown_ = preferences().getInt(KEY_SHOW_TIP, 0) != 0;
}

bool HousePrizeControl::isOpen() const {
    if (LayoutNode::hasLayout(kMarker)) return true;
    quor::downloadZip("houseprize", "res/houseprize");
    return false;
}

void HousePrizeControl::initData(const Value& block) {
    if (!block) return;
    data_.totalCount = kRoundSpins;
    data_.curLevel = data_.preLevel = data_.roundLevel = block["hp_level"].asInt(1);
    data_.spinCount = block["hp_spin_count"].asInt();
    data_.goal = data_.preGoal = block["hp_goal"].asInt64();
    data_.win = block["hp_win"].asInt64();
    data_.reward = block["hp_reward"].optInt64();
    data_.leftCount = kRoundSpins - data_.spinCount;
}

void HousePrizeControl::onEnterTheme(const Value& block, ThemeControl& control) {
    themeCtl_ = control;
    updateData(block, true);
}

void HousePrizeControl::onExitTheme() {
    themeCtl_ = {};
}

void HousePrizeControl::updateData(const Value& block, bool hasWon) {
    if (!block) return;
    data_.preLevel = std::exchange(data_.curLevel, block["hp_level"].asInt(data_.curLevel));
    data_.levelUp = data_.curLevel - data_.preLevel;
    data_.spinCount = block["hp_spin_count"].asInt();
    data_.preGoal = std::exchange(data_.goal, block["hp_goal"].asInt64());
    data_.isWin = hasWon;
    if (block["hp_preceding_level"]) data_.roundLevel = block["hp_preceding_level"].asInt();
    data_.roundOver = data_.spinCount == 0;
    if (*data_.levelUp > 0 && !tipShown_ && iconUI_) {
        iconUI_->showTip(data_.curLevel);
        saveTipStatus();
    }
    data_.leftCount = kRoundSpins - data_.spinCount;
    data_.win = block["hp_win"].asInt64();
    data_.reward = block["hp_reward"].optInt64();
    data_.percent = data_.goal > 0 ? static_cast<double>(data_.win) / static_cast<double>(data_.goal) * 100 : 0;
    if (data_.reward && themeCtl_) {
        isAutoSpin_ = themeCtl_->autoSpin;
        themeCtl_->enableAuto(false);
    }
    updateView();
}

void HousePrizeControl::updateView() {
    if (iconUI_) iconUI_->updateView();
    if (data_.reward) showCollectDialog();
}

void HousePrizeControl::showHousePrizeIcon(Theme& theme) {
    if (!isOpen() || iconUI_) return;
    iconUI_ = theme.add<HousePrizeIcon>({.position = housePrizePlace(theme.themeid).icon, .name = "houseprize"});
}

void HousePrizeControl::showCollectDialog() {
    const Coins reward = *std::exchange(data_.reward, std::nullopt);
    // Without the pack there is nothing to collect with, so the reward is paid at once.
    if (!isOpen()) return collectReward(reward);
    create<HousePrizeCollectDialog>(data_, reward)->show();
}

void HousePrizeControl::collectReward(Coins reward) {
    User::getInstance().addCoins(reward);
    if (std::exchange(isAutoSpin_, false) && themeCtl_) themeCtl_->enableAuto(true);
}

void HousePrizeControl::saveFirstShowDetailPage() {
    if (!std::exchange(firstShowDetail_, false)) return;
    preferences().setInt(KEY_FIRST_SHOW_DETAIL, 0);
}

void HousePrizeControl::saveTipStatus() {
    tipShown_ = true;
    preferences().setInt(KEY_SHOW_TIP, 1);
}

}
