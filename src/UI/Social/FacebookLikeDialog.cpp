/*
 * Offers a bonus for liking the fan page. A tap on the like button hides this dialog, opens the
 * one that pays the bonus and then opens the page itself. The amount depends on the edition and
 * the player's balance.
 */
#include "UI/Social/FacebookLikeDialog.h"

#include "Controllers/Settings/SettingControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Social/FacebookCollectCoin.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "facebooklikedialog/MainScene.csb";
constexpr double kFadeTime = 0.2;

}

FacebookLikeDialog::FacebookLikeDialog() : LayoutNode(kLayout) {}

bool FacebookLikeDialog::hasRes() {
    return hasLayout(kLayout);
}

Coins FacebookLikeDialog::systemtools_likebonus(Coins balance) {
    // One edition pays a flat 500,000 and ignores the balance.
    return edition().GAME_COMPANY == Company::TESSALINE ? 500'000 : bonusForBalance(balance);
}

Coins FacebookLikeDialog::bonusForBalance(Coins balance) {
    // Each limit belongs to the tier above it: 999,999 gives 100,000, but 1,000,000 gives 200,000.
    // From 1,000,000,000 up the bonus stays at 2,000,000.
    if (balance < 1'000'000) return 100'000;
    if (balance < 10'000'000) return 200'000;
    if (balance < 100'000'000) return 500'000;
    return balance < 1'000'000'000 ? 1'000'000 : 2'000'000;
}

void FacebookLikeDialog::loadControls() {
    root = control("tu");
    onClick("likeBtn", [this] { like(); });
    onClick("close", [this] { hide(); });
    onBack([this] { hide(); });
}

void FacebookLikeDialog::show() {
    showMask(kFadeTime, 150);
    runTimeLine(0, 15);
    addToScene();
}

void FacebookLikeDialog::like() {
    hide();
    // The amount is fixed from the balance at this moment, and is credited when the player
    // collects it.
    create<FacebookCollectCoin>(systemtools_likebonus(User::getInstance().coins))->show();
    SettingControl::getInstance().openFacebookLikePage();
}

void FacebookLikeDialog::hide() {
    if (!beginHiding()) return;
    hideMask(kFadeTime);
    runTimeLine(50, 60);
    after(kFadeTime, [this] { LayoutNode::hide(); });
}

}
