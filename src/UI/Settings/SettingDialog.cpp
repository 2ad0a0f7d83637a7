/*
 * Builds the older settings screen on top of its layout and passes what the player does to the
 * settings controller. Loading the controls finds the root node, registers the dialog with the
 * controller, binds the switches and adds the parts that depend on the edition and on which art
 * files exist. The id and the name are added later through their own setters, which need that
 * root.
 */
#include "UI/Settings/SettingDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "Controllers/Settings/SettingControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Social/FacebookLikeDialog.h"
#include "UI/common/Slider.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "plugins/plugin_host.h"
#include "shell/Device.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr int kZOrder = 2;
constexpr std::string_view kFanLayout = "facebookfan/MainScene";

// What the dialog adds to its layout.
constexpr int kIdFont = 15;
constexpr Vec2 kIdPosition{250, 58};
constexpr Vec2 kContactPosition{572, 192};
constexpr Vec2 kLikePosition{305, 122};
constexpr Vec2 kGroupPosition{495, 122};
/// The middle of the room that the fan-page panel or the profile name takes.
constexpr Vec2 kSocialPosition{400, 120};
constexpr double kNameWidth = 220;
constexpr double kMarqueeSpeed = 5;

SettingControl& settings() {
    return SettingControl::getInstance();
}

std::string askFriendsText() {
    return fmt::format("Help! I don't have enough coins to play the {}! Could you help me, please?\n{}",
                       edition().settings["AskFriendsTitle"], edition().settings["AskFriendsLink"]);
}

// On iOS the bare link is opened, without the message and without a log entry; elsewhere the
// message is appended to the start of the link and the choice is logged.
void askFriends(std::string_view iosLink, std::string_view linkStart, std::string_view logValue) {
    quor::openLink(plugin::isIOS() ? std::string(iosLink) : fmt::format("{}{}", linkStart, askFriendsText()));
    if (!plugin::isIOS()) LoginControl::getInstance().addLog("K0I", logValue);
}

}

SettingDialog::SettingDialog()
    : SettingDialogBase({.layout = "options/SettingDialog",
                         .folder = "options/",
                         .knobOffX = 508,
                         .knobTravel = 100,
                         .connectButton = "connect",
                         .pressedSuffix = "2"}) {}

void SettingDialog::loadControls() {
    // Comes first because the contact buttons and the fan panel below are added to this node.
    root = control("node");
    settings().setUI(this);
    settings().loadData({KEY_NOTIFICATION, KEY_SOUND, KEY_ANNOUNCEMENT});
    bindSwitches();
    addContactButtons();
    bindAskFriends();
    // The edition must want the panel and its layout must be present; otherwise none of the
    // panel's controls are looked up.
    if (edition().faceBookFan && hasLayout(kFanLayout)) loadFanPanel();

    onClick("connect", [] { settings().logInOutFacebook(); });
    onClick("rate", [this] { rate(); });
    onClick("close", [this] { hide(); });
    onBack([this] { hide(); });
}

void SettingDialog::show() {
    showMask(0.25);
    runTimeLine(0, 25);
    addToScene(kZOrder);
}

void SettingDialog::hide() {
    closeByTimeLine(30, 40);
}

void SettingDialog::onSwitch(std::string_view key, bool on) {
    settings().setData(key, on);
}

void SettingDialog::setId(std::int64_t id) {
    FONTS::addLabel(root, {.anchor = anchors::left, .position = kIdPosition, .name = "label_id"}, kIdFont,
                    std::to_string(id), 30);
}

void SettingDialog::showFacebookName(std::string_view name) {
    Owned<Node> shown = FONTS::newLabel("sys", name, 26);
    // Half of the size as shown, so that the bottom-left anchor still centers the name. A name 300
    // wide counts as 220 and starts at x = 400 - 110 = 290; one 100 wide starts at 350.
    const Vec2 halfSize{std::min(shown->width(), kNameWidth) / 2, shown->height() / 2};
    if (shown->width() > kNameWidth) shown = create<Slider>(std::move(shown), kNameWidth, kMarqueeSpeed);
    shown->place({.anchor = anchors::bottomLeft, .position = kSocialPosition - halfSize, .name = "label_name"});
    // The name and the fan panel share one place, so the name stays hidden in editions with a fan
    // page.
    shown->setVisible(!edition().faceBookFan);
    root->addChild(std::move(shown));
}

void SettingDialog::addContactButtons() {
    // Without its picture the button is left out of this dialog, and the options pack is requested
    // instead.
    if (files().exists(art("contactus1")))
        addButton("contactus", kContactPosition, call([] { settings().sendMail(); }));
    else
        quor::downloadZip("options", "res/options");

    if (edition().GAME_ID != 4 || !files().exists(art("like1"))) return;
    addButton("like", kLikePosition, call([] { quor::openLink(edition().settings["FamilyFanPage"]); }));
    addButton("groups", kGroupPosition, call([] { quor::openLink(edition().settings["FamilyGroupPage"]); }));
}

void SettingDialog::addButton(std::string_view name, Vec2 position, Callback<> action) {
    // The name serves three times: as the node's name, which the click binding below looks up, and
    // as the stem of both pictures. "like" gives options/like1.png and options/like2.png.
    root->add<Button>({.position = position, .name = name}, art(fmt::format("{}1", name)),
                      art(fmt::format("{}2", name)));
    onClick(name, [action] { action(); });
}

void SettingDialog::bindAskFriends() {
    if (findControl("text")) onClick("text", [] { askFriends("sms://", "sms:?body=", "0"); });
    if (findControl("mail")) onClick("mail", [] { askFriends("mailto:", "mailto:?subject=", "1"); });
}

void SettingDialog::loadFanPanel() {
    root->add<Layout>({.position = kSocialPosition}, kFanLayout);
    const bool liked = User::getInstance().isFacebookGoldGet;
    // Worked out once, so the amount on the label is the same one that the like button hands over.
    const Coins reward = FacebookLikeDialog::systemtools_likebonus(User::getInstance().coins);

    // The flag splits the panel in two: before the like reward is taken it offers the reward,
    // afterwards the fan page and, where the edition names one, the group.
    setShown("bgsprite", !liked);
    setShown("likebtn", !liked);
    setText("bgsprite/goldlable", std::to_string(reward));
    onRelease("likebtn", [this, reward] { like(reward); });

    setShown("fanpagebtn", liked);
    showFanBadge("msgbg", "countlabel");
    onRelease("fanpagebtn", [this] { visitFanPage("msgbg"); });
    setShown("groupbtn", liked && !edition().facebookgrouppage.empty());
    onRelease("groupbtn", [] { settings().openFacebookGroup(); });
}

}
