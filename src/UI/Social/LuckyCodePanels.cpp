/*
 * Runs the panels around the player's invite code: the main one with its four tiles, the invite
 * link, the code itself, the information and the reward. The first four share a frame that loads
 * the layout, calls the panel's own bind and fades in and out, while the reward panel stands apart
 * and pays before it goes. Points, code, link and reward come from LuckyCodeControl, and level and
 * coins from User. A tile of the main panel fades it out first and opens its target afterwards.
 */
#include "UI/Social/LuckyCodePanels.h"

#include "Config.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Social/ShareControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Progress/DailyMissionDialog.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr double kFadeOut = 0.3;
constexpr const char* kShareImage = "/VXDownloadRes/common/share.jpg";
constexpr int kMissionsTile = 1;
constexpr int kStoreTile = 2;
constexpr int kInviteTile = 3;
constexpr int kInfoTile = 4;
// A plain array, counted from 0, while tiles count from 1: tile 3 shows entry 2, which is 10.
constexpr int kTileNumbers[] = {18, 150, 10, 100};
constexpr int kCollectZ = 300;

std::string shareSpace() {
    const std::string& own = config().FacebookNamespace;
    return own.empty() ? config().settings["DefaultFacebookNamespace"] : own;
}

}

// The shared frame.

LuckyCodePanel::LuckyCodePanel(std::string_view layout, double fadeIn) : LayoutNode(layout), fadeIn_(fadeIn) {}

// bind comes last, when the scale and root are already set; each panel fills in its texts and
// clicks there.
void LuckyCodePanel::loadControls() {
    node->setScale(kLargeArtScale);
    root = control("Panel_1");
    bind();
}

void LuckyCodePanel::show() {
    // The panel's layout carries the tablet's vertical margin already.
    setPosition(quor::resSize.center());
    addToScene();
    // Without cascading, the children would keep their own full opacity while only the panel node
    // fades. The opacity is set to 0 before the action, so the panel does not flash up for a
    // frame.
    setCascadeOpacity(true);
    setOpacity(0);
    run(act::fadeIn(fadeIn_));
}

void LuckyCodePanel::hide() {
    if (!beginHiding()) return;
    run(act::fadeOut(kFadeOut));
    after(kFadeOut, [this] { LayoutNode::hide(); });
}

// The main panel.

LuckyCodeMain::LuckyCodeMain() : LuckyCodePanel("luckycode/MainScene_zhu_new", kFadeOut) {}

// The lookup goes by the name that bind sets, so the two strings must stay the same. The result is
// null when there is no scene or no such panel in it.
Ref<LuckyCodeMain> LuckyCodeMain::open() {
    const auto scene = quor::scene();
    return scene ? scene->findDescendant<LuckyCodeMain>("luckyCodeMain") : Ref<LuckyCodeMain>();
}

void LuckyCodeMain::bind() {
    setName("luckyCodeMain");
    loopTimeLine(0, 120);
    LuckyCodeControl& codes = LuckyCodeControl::getInstance();
    onClick("btn_i", [] { LuckyCodeControl::getInstance().showInformationLayer(); });
    onClick("btn_close", [this] { hide(); });
    // As the close button, so that the key cannot reach the lobby beneath.
    onBack([this] { hide(); });
    setText("btn_sp/label_count", std::to_string(codes.social_points));
    setShown("btn_sp/Unlock at level 3", false);
    onClick("btn_sp", [this] { spend(); });
    onClick("btn_spendnow", [this] { spend(); });
    for (int tile : range(1, 4))
        bindTile(tile);
}

void LuckyCodeMain::onEnter() {
    LayoutNode::onEnter();
    LuckyCodeControl::getInstance().isShowMain = true;
}

void LuckyCodeMain::onExit() {
    LuckyCodeControl::getInstance().isShowMain = false;
    LayoutNode::onExit();
}

// Below kSpendLevel a tap only shows the hint. Both spend buttons are dead for those three
// seconds, so a second tap cannot start another timer that would cut a later hint short.
void LuckyCodeMain::spend() {
    LuckyCodeControl::sendSplunkMsg(1);
    if (User::getInstance().level < LuckyCodeControl::kSpendLevel) {
        setShown("btn_sp/Unlock at level 3", true);
        setTouchable("btn_sp", false);
        setTouchable("btn_spendnow", false);
        after(kUnlockHintSeconds, [this] {
            setShown("btn_sp/Unlock at level 3", false);
            setTouchable("btn_sp", true);
            setTouchable("btn_spendnow", true);
        });
        return;
    }
    // The panel gives way to the album's dialog, and stays when that cannot open yet.
    if (StampControl::getInstance().showWildStamp()) hide();
    LuckyCodeControl::sendClickSplunkMsg(2);
}

// Closes the panel in favour of another one. beginHiding is shared with hide, so a second tap on a
// tile, or a tap while the panel is closing, opens nothing. next runs after the fade but before
// the removal, so the panel is still in the scene when its successor is made.
void LuckyCodeMain::leaveFor(Callback<> next) {
    if (!beginHiding()) return;
    run(act::fadeOut(kFadeOut));
    after(kFadeOut, [this, next] {
        next();
        LayoutNode::hide();
    });
}

// Dresses one of four alike holders, named "01" to "04". Tile 1 gets icon1.png and text3.png,
// since the text pictures are numbered two ahead. The information tile uses btn_info and the other
// three btn_get, and the unused button is hidden.
void LuckyCodeMain::bindTile(int tile) {
    const std::string name = fmt::format("0{}", tile);
    const auto holder = control(name);
    holder->descendant<Sprite>("Sprite_2")->setPicture(fmt::format("luckycode/res/icon{}.png", tile));
    holder->descendant<Sprite>("Sprite_5")->setPicture(fmt::format("luckycode/res/text{}.png", tile + 2));
    holder->descendant("qizi")->descendant<Label>("BitmapFontLabel_1")->setText(std::to_string(kTileNumbers[tile - 1]));
    holder->descendant("comingsoon")->setVisible(false);
    holder->descendant("unlocklevel15")->setVisible(false);
    const bool info = tile == kInfoTile;
    holder->descendant("btn_info")->setVisible(info);
    holder->descendant("btn_get")->setVisible(!info);
    const std::string button = name + (info ? "/btn_info" : "/btn_get");

    switch (tile) {
    case kMissionsTile:
        if (!DailyMissionControl::getInstance().isReachLevelLimit()) {
            control<Control>(button)->setEnabled(false);
            holder->descendant("unlocklevel15")->setVisible(true);
        }
        onClick(button, [this] {
            // Asked at the tap and not when the tile is bound, as the missions may become ready
            // while the panel is open. Until then a tap does nothing and the panel stays.
            if (!DailyMissionControl::getInstance().isReady()) return;
            LuckyCodeControl::sendClickSplunkMsg(3);
            leaveFor(call([] { create<DailyMissionDialog>()->show(); }));
        });
        break;
    case kStoreTile:
        onClick(button, [this] {
            LuckyCodeControl::sendClickSplunkMsg(4);
            leaveFor(call([] {
                // There may be no store dialog to show; the main panel goes away all the same.
                if (const auto store = StoreControl::getInstance().getStoreDialog("fromHeader")) store->show();
            }));
        });
        break;
    case kInviteTile:
        holder->descendant("uptu")->setVisible(false);
        // With sharing closed the tile shows its "coming soon" mark, and the break leaves the
        // button without a click handler.
        if (!LuckyCodeControl::isShareOpen()) {
            control<Control>(button)->setEnabled(false);
            setShown(button, false);
            holder->descendant("comingsoon")->setVisible(true);
            break;
        }
        onClick(button, [this] {
            LuckyCodeControl::sendClickSplunkMsg(5);
            leaveFor(call([] { LuckyCodeControl::getInstance().showLinkLayer(); }));
        });
        break;
    default: onClick(button, [] { LuckyCodeControl::getInstance().showInformationLayer(); });
    }
}

// The invite link.

LuckyCodeLink::LuckyCodeLink() : LuckyCodePanel("luckycode/MainScene_link", 0.4) {}

void LuckyCodeLink::bind() {
    const LuckyCodeControl& codes = LuckyCodeControl::getInstance();
    setText("label_sp_Copy", std::to_string(LuckyCodeControl::kPointsPerFriend));
    setText("label_sp_Copy_0_Copy", FONTS::formatFull(LuckyCodeControl::getCoinsPerInvite()));
    if (const auto info = findControl("btn_i")) info->removeFromParent();
    setShown("btn_messenger", true);
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });

    // Text and link are read once, when the panel is bound, and copied into the handlers, which
    // therefore do not depend on these locals later.
    const std::string text = codes.shareText();
    const std::string link = codes.inviteLink();
    // Ties a button to its way of sharing and to the number reported for it. The report follows
    // the call to share and does not wait for a result, so it counts taps, not finished shares.
    const auto channel = [this](std::string_view button, int code, auto share) {
        onClick(button, [code, share] {
            share();
            LuckyCodeControl::sendClickSplunkMsg(code);
        });
    };
    channel("btn_twitter_Copy", 601,
            [text] { ShareControl::checkAndOpenApp(text, kShareImage, "com.whatsapp", "com.whatsapp.ContactPicker"); });
    channel("btn_twitter", 602, [text] {
        ShareControl::checkAndOpenApp(text, kShareImage, "com.twitter.android",
                                      "com.twitter.composer.ComposerActivity");
    });
    channel("btn_facebook", 603, [link] {
        Facebook::getInstance().share(Value::map({{"dialog", "shareLink"},
                                                  {"caption", ""},
                                                  {"description", ""},
                                                  {"preview_property_name", shareSpace() + ":tournament"},
                                                  {"link", link}}));
    });
    channel("btn_email", 604, [text] { ShareControl::sendEmail(text, kShareImage); });
    channel("btn_messenger", 605, [link] {
        Facebook::getInstance().share(Value::map({{"dialog", "messageLink"},
                                                  {"caption", ""},
                                                  {"description", ""},
                                                  {"picture", config().settings["InvitePicture"]},
                                                  {"link", link}}));
    });
    channel("btn_text", 606, [text] { ShareControl::sendSMS(text, kShareImage); });
    channel("btn_copylink", 607, [text] { ShareControl::copyText(text, "Link is copied"); });
}

// The own code.

LuckyCodeCode::LuckyCodeCode() : LuckyCodePanel("luckycode/MainScene_code", 0.4) {}

void LuckyCodeCode::bind() {
    const std::string& code = LuckyCodeControl::getInstance().luckycode;
    const auto label = control<Label>("Text_2");
    label->setText(code);
    // Only the size changes, chosen from the code itself; the font file stays the one the layout
    // gave the label.
    label->setFont({label->font().file, static_cast<double>(LuckyCodeControl::codeFontSize(code))});
    const auto copy = control<Control>("btn_copy");
    if (LuckyCodeControl::isShareOpen()) {
        setShown("02wenzi", false);
        onClick("btn_copy", [code] { ShareControl::copyText(code); });
    } else {
        copy->setColor({125, 125, 125});
        copy->setVisible(false);
        copy->setEnabled(false);
    }
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
}

// The information.

LuckyCodeInformation::LuckyCodeInformation() : LuckyCodePanel("luckycode/MainScene_infor_new", kFadeOut) {}

void LuckyCodeInformation::bind() {
    onClick("btn_gotit", [this] { hide(); });
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
}

// The collect.

LuckyCodeCollect::LuckyCodeCollect(Callback<> collected)
    : LayoutNode("luckycode/MainScene_collect"), collected_(std::move(collected)) {}

void LuckyCodeCollect::loadControls() {
    node->setScale(kLargeArtScale);
    root = control("Panel_1");
    const LuckyCodeControl& codes = LuckyCodeControl::getInstance();
    setText("Panel_1/label_sp_Copy", std::to_string(codes.getSocialPoints));
    setText("Panel_1/label_coins", FONTS::formatFull(codes.getCoins));
    setText("Panel_1/friendsNum", std::to_string(codes.friendsCount.value_or(0)));
    onClick("btn_collect", [this] { collect(); });
    // The back key collects as well, so the panel cannot be left without taking the reward.
    onBack([this] { collect(); });
}

void LuckyCodeCollect::show() {
    setPosition(quor::resSize.center());
    quor::scene()->addChild(this, kCollectZ);
    runTimeLine(0, 40);
}

void LuckyCodeCollect::collect() {
    // The button and the back key both lead here, and the flag lets only the first call through. A
    // second one would take the reward and start the closing again.
    if (std::exchange(paid_, true)) return;
    const Coins coins = LuckyCodeControl::getInstance().takeReward();
    User& user = User::getInstance();
    // Kept from before the payment, so that the header can count up from it: with 1000 coins and a
    // reward of 500 the flight starts at 1000. Without a header or a reward, flight stays 0 and
    // the fade begins at once.
    const Coins before = user.coins;
    double flight = 0;
    if (const auto header = quor::getHeader(); header && coins > 0)
        flight = header->flyCoins({.from = control("btn_collect")->worldPosition(),
                                   .coinsBefore = before,
                                   .amount = coins,
                                   .parent = quor::scene()});
    // The coins are added outside the check for a header, so the player is paid even when nothing
    // can fly.
    user.addCoins(coins, ShowCoins::Later);
    after(flight, [this] {
        run(act::fadeOut(kFadeOut));
        after(kFadeOut, [this] {
            // Called while the panel is still in the scene, as removal may free the panel and the
            // callback with it.
            collected_();
            removeFromParent();
        });
    });
}

}
