/*
 * Fills in the reward text and places the collect button, leaving the rest to the coin-collecting
 * dialog it derives from.
 */
#include "UI/Promotion/ExtraSaleRewardDialog.h"

#include "UI/Screen.h"

namespace casino {

ExtraSaleRewardDialog::ExtraSaleRewardDialog(Coins reward) : CollectCoinsDialog("8song1/dialog/MainScene", reward) {}

void ExtraSaleRewardDialog::loadControls() {
    setName("ExtraSaleRewardDialog");
    root = control("di");
    setText("coin", COIN_PARSER(reward_));
    collectAt("btn", {150, 80});
}

}
