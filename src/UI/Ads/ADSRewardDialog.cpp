/*
 * Shows a video's coins in the newer layout if it is installed, and otherwise in the older one.
 * The constructors choose the layout, and loadControls fits the number format and the button's
 * offset to it. With the older one it also requests the newer pack, for later dialogs.
 */
#include "UI/Ads/ADSRewardDialog.h"

#include "UI/Screen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kNewerLayout = "ads/newdialog/MainScene";
constexpr std::string_view kOlderLayout = "ads/dialog/MainScene";
constexpr int kZ = 10;

}

ADSRewardDialog::ADSRewardDialog(Coins reward)
    : CollectCoinsDialog(hasLayout(kNewerLayout) ? kNewerLayout : kOlderLayout, reward, Paid::ByServer) {}

ADSRewardDialog::ADSRewardDialog(HeldCoins reward)
    : CollectCoinsDialog(hasLayout(kNewerLayout) ? kNewerLayout : kOlderLayout, reward) {}

void ADSRewardDialog::loadControls() {
    // Read from the chosen path, since asking hasLayout again could give another answer once the
    // pack arrives.
    const bool newer = layoutPath.starts_with(kNewerLayout);
    if (!newer) quor::downloadZip("ads/newdialog", "res/ads/newdialog");
    setName("ADSRewardDialog");
    setZOrder(kZ);
    root = control("di");
    setText("BitmapFontLabel_2", newer ? FONTS::formatFull(reward_) : COIN_PARSER(reward_));
    collectAt("Button_1", {150, newer ? 0.0 : 80.0});
}

}
