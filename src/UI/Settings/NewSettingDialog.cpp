/*
 * Fills the settings dialog from the stored settings, the user and the edition, and passes what
 * the player does on to SettingControl. The constructor gives the shared base class the measures
 * and names of this layout. The edition decides whether the fan-page panels, the group button or
 * the profile name appear, and contact goes to Helpshift or to mail depending on the
 * configuration.
 */
#include "UI/Settings/NewSettingDialog.h"

#include "Config.h"
#include "Controllers/Settings/SettingControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "plugins/Helpshift.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

/// From this amount on, the like reward is too wide for its panel.
constexpr Coins kWideReward = 1'000'000;
// A factor on the label's own scale, not a scale in itself.
constexpr double kWideRewardScale = 0.93;

SettingControl& settings() {
    return SettingControl::getInstance();
}

/// What the support team sees of the player who writes.
Value supportMetadata() {
    const User& user = User::getInstance();
    const std::string scriptVersion = quor::code_ver();
    // The doubled braces print as single ones: a price of 5, a maximum of 10 and 3 purchases, if
    // numberText writes them plainly, read {price:5, max:10, cnt:3}.
    return Value::map({
        {"uid", std::to_string(user.user_id.value_or(0))},
        {"level", std::to_string(user.level)},
        {"coins", std::to_string(user.coins)},
        {"vip_level", std::to_string(user.vip_level)},
        {"script_version", scriptVersion.empty() ? "x.x" : scriptVersion},
        {"pkg_version", config().version},
        {"total_purchase", fmt::format("{{price:{}, max:{}, cnt:{}}}", numberText(user.total_purchase),
                                       numberText(user.max_purchase), user.purchase_cnt)},
        {"last_purchase",
         fmt::format("{{price:{}, time:{}}}", numberText(user.last_purchase), user.last_purchase_time)},
    });
}

}

NewSettingDialog::NewSettingDialog()
    : SettingDialogBase({.layout = kLayout,
                         .folder = "newoptions/",
                         .knobOffX = 504,
                         .knobTravel = 80,
                         .connectButton = "btn_connect",
                         .pressedSuffix = "1"}) {}

void NewSettingDialog::loadControls() {
    for (const char* key : {KEY_NOTIFICATION, KEY_SOUND, KEY_ANNOUNCEMENT})
        setSwitchButton(key, SettingControl::getSettingStatus(key));
    bindSwitches();
    setText("label_id", std::to_string(SettingControl::parseUserID()));
    setFacebookStatus(settings().getFacebookLoginStatus());
    showProfileName();
    loadFanPanel();

    onClick("btn_connect", [] { settings().connectFacebook(); });
    onClick("btn_rate", [this] { rate(); });
    onClick("btn_contactus", [this] { contactUs(); });
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
}

// A change is passed on as it happens; the dialog has no step that confirms or undoes it.
void NewSettingDialog::onSwitch(std::string_view key, bool on) {
    settings().setSettingStatus(key, on);
}

void NewSettingDialog::showProfileName() {
    const std::optional<std::string> name = settings().getFacebookName();
    // The name stands where the fan-page panel would.
    setShown("label_name", name && edition().GAME_ID != 4 && !edition().faceBookFan);
    if (name) setText("label_name", *name);
}

void NewSettingDialog::loadFanPanel() {
    // Splits the fan page into two states: before the reward the like panel shows, after it the
    // fan panel. An edition without a fan page shows neither.
    const bool liked = User::getInstance().isFacebookGoldGet;
    setShown("panel_like", edition().faceBookFan && !liked);
    setShown("panel_fan", edition().faceBookFan && liked);

    const Coins reward = settings().getFacebookLikebonus();
    const auto amount = control<Label>("panel_like/label_coin");
    amount->setText(FONTS::formatFull(reward));
    // 999,999 keeps its scale and 1,000,000 is reduced; a label at 0.8 goes to 0.744. The factor
    // applies to the current scale, so this must run once for each loaded layout.
    if (reward >= kWideReward) amount->setScale(amount->scale() * kWideRewardScale);
    // Captures the amount, so that like() receives the same figure the panel shows.
    onClick("btn_like", [this, reward] { like(reward); });

    showFanBadge("drop", "count");
    onClick("btn_fanpage", [this] { visitFanPage("drop"); });
    // The button and its background go together, and both are hidden when the edition names no
    // group page.
    for (const char* name : {"btn_group", "bg_group"})
        setShown(name, !edition().facebookgrouppage.empty());
    onClick("btn_group", [] { settings().openFacebookGroup(); });
}

void NewSettingDialog::contactUs() {
    // Without a Helpshift key the player writes a mail, and the metadata is not built. The log
    // entry below is sent either way.
    if (config().HELPSHIFT_API_KEY.empty())
        settings().sendMail();
    else
        Helpshift::getInstance().showConversation(supportMetadata());
    Splunk::send(Value::map({{Splunk_Def::contact_us, 1}}));
}

}
