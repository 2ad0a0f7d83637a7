/*
 * Fits the shared header bar with its plate, experience panel, buy button and extras, taking art
 * and positions from the HeaderLook given at construction. init lets the base build its nodes
 * first and then dresses them; entering the lobby or a machine and the taps extend or replace what
 * the base does. With look.newest the social badge and the lucky points are made and vipLabel_
 * stays null; otherwise vipLabel_ is made and social_ and lpLabel_ stay null. Code that touches
 * these must therefore test the look or the pointer. buyButton_ and seasons_ are set in init, and
 * later calls use them without a test.
 */
#include "UI/Header/HeaderNode_f2.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/BuyButton.h"
#include "UI/Header/BuySaleBtnNode.h"
#include "UI/Header/ExpMeter.h"
#include "UI/Header/SeasonBadges.h"
#include "UI/Header/SocialBadge.h"
#include "UI/Header/VipTickets.h"
#include "UI/Progress/HeaderPaytable.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/ScreenMargins.h"
#include "Utils/Packs.h"
#include "dataconfig/Economy.h"
#include "plugins/Splunk.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr double kRowY = 32;
// In the newest look the social badge and the lobby button share this x, so refresh shows the
// badge in the lobby and the button in a machine.
constexpr Vec2 kCorner{31, kRowY};
constexpr Vec2 kLuckyPoints{74, kRowY};
constexpr Vec2 kPiggyBank{724, 31};
// The alternative art takes a little off this: 31 - 9 = 22 for the coin's targets and 31 - 5 = 26
// for Sprite_4.
constexpr double kNewestCoinShift = 31;

constexpr std::string_view kTipLayout = "header/tips/MainScene.csb";
constexpr std::string_view kPaytableOpened = "setting_paytable";
constexpr double kPaytableTipTime = 5;
constexpr double kPaytableTipFade = 0.5;
constexpr double kPaytableTipScale = 0.5;

/// Whether the machine's house prize shows its detail page.
bool housePrizePageIsOpen(const Ref<ThemeControl>& control) {
    // Runs from the tip's update on each frame, when the machine may not be there yet, so a
    // missing control, theme or icon counts as closed.
    if (!control || !control->theme) return false;
    const Ref<HousePrizeIcon> icon = control->theme->findChild<HousePrizeIcon>("houseprize");
    return icon && icon->isVisibleInTree() && icon->isDetailOpen();
}
constexpr std::string_view kDailyBonusVersion = "2018-03-05";
constexpr double kFreeCoinsInterval = 60;

// Decides both whether the settings button opens the pay table menu in a machine and whether the
// tip for it may show, so that the tip can't point at a menu that won't open.
bool hasPaytableMenu() {
    DailyMissionControl& missions = DailyMissionControl::getInstance();
    return missions.isReady() && missions.isReachLevelLimit();
}

bool isVipButtonOpen() {
    VIPControl& vip = VIPControl::getInstance();
    // Where isBrenlow() is false the button is open without further tests. Otherwise the reward
    // system, the VIP room and a ticket status of 1 are all needed.
    return !vip.isBrenlow() || (vip.isVipRewardSystemOpen() && vip.isVipRoomOpen() && vip.getStatusForTickets() == 1);
}

void checkNewDailyBonusRes() {
    // Compares for equality, not for order: any version other than this one, older or newer,
    // starts the download.
    if (quor::getResVerion("store_DailyBonus") != kDailyBonusVersion)
        quor::downloadZip("store_DailyBonus", "res/store_DailyBonus");
}

void openLuckyCodes() {
    LuckyCodeControl::getInstance().showMain();
    if (edition().has(EditionFlag::LuckyPointsLog)) Splunk::send(Value::map({{"lp_click", 1}}));
}

std::string platePicture(const HeaderLook& look) {
    // The alternative look is tested first, so its plate wins even when newLevelArt is set too.
    if (look.alternative) return look.newest ? HeaderLook::newestArt("shang2") : "zuduz/header/shang2.png";
    return look.newLevelArt ? "lvup_v4/header/shang1.png" : HeaderLook::newestArt("shang1");
}

RoundExpMeter::Style meterStyle(const HeaderLook& look) {
    // While an activity leads, the cap comes from its folder in both looks, but the bar does so
    // only outside the alternative look. The effects stay with the look's own folder.
    const auto activity = look.season.leading();
    const std::string seasonal = activity ? SeasonBadges::folderOf(*activity) : look.folder;
    RoundExpMeter::Style style{.bar = (look.alternative ? look.folder : seasonal) + "progress.png",
                               .cap = seasonal + "progressend.png",
                               .effects = look.folder + "effect/exp/",
                               .barY = 15,
                               .compact = true,
                               .glideFrom = {20, 6},
                               .glideTo = {150, 19},
                               .glideScale = 0.4,
                               .flashScaleX = 0.8};
    // The piggy bank takes room from the bar, so the bar is drawn narrower and the glide ends at
    // 110 instead of 150.
    if (look.piggyBank) {
        style.barScaleX = look.alternative ? 0.84 : 0.91;
        style.glideFrom = {0, 15};
        style.glideTo = {110, 15};
        style.flashShift = {-40, 3};
        style.capFlashShift = {-2, 0};
    }
    return style;
}

}

HeaderNode_f2::HeaderNode_f2(const HeaderLook& look) : HeaderBar(look, placesFor(look), true) {}

// Static because the constructor calls it to make an argument for the base, before any member of
// this object exists. In the newest look the coin's target moves right by 31, or by 22 with the
// alternative art: 116.67 becomes 147.67 and 120.67 becomes 142.67.
HeaderBar::Places HeaderNode_f2::placesFor(const HeaderLook& look) {
    const Vec2 shift{look.newest ? kNewestCoinShift - (look.alternative ? 9 : 0) : 0, 0};
    const Vec2 plainSparkles = look.newest ? Vec2{150, 33} : Vec2{116, 32};
    return {.balanceRight = {look.newest ? 296 : 278, kRowY},
            .coinTarget = (look.alternative ? Vec2{120.67, 36} : Vec2{116.67, 33}) + shift,
            .sparkles = look.alternative ? Vec2{120, 36} + shift : plainSparkles,
            .sparkleScale = 0.8,
            .coinLight = (look.alternative ? Vec2{-31, -114} : Vec2{-33, -117}) + shift,
            .ownCoinLight = {look.newest ? 2 : -33, -117},
            .expSource = std::nullopt,
            .tip = {535, -32}};
}

void HeaderNode_f2::init() {
    // Must come first: the steps below use coinLabel, node, exproot and lobby, which this class
    // doesn't make itself.
    HeaderBar::init();
    coinLabel->font->setScale(0.53);
    initPlate();
    initExpPanel();
    if (look.newest)
        addNewestExtras();
    else
        vipLabel_ = lobby->add<Sprite>({.position = {lobby->width() - 19, lobby->height() / 2}, .name = "vipLevel"});

    buyButton_ = node->add<BuyButton>(look, *node,
                                      BuyButton::Delegate{
                                          .onBuy = call([this] { onClickBuy(); }),
                                          .isSpinning = call([this] { return themeCtl && themeCtl->spinning; }),
                                      });
    modifyAboutZuduz();
    initEvent();
}

void HeaderNode_f2::initPlate() {
    const auto plate = node->findDescendant<Sprite>("Sprite_1");
    if (!plate) return;
    // Done before the early return, so the plate reaches the screen's sides even when it keeps the
    // layout's own picture.
    fillScreenMargins(*plate, MarginFill::Stretch, {.left = true, .right = true});
    const std::string picture = platePicture(look);
    // The newest look swaps the picture without a test. An older look with the piggy bank does so
    // only once the file is there, and until then keeps the layout's picture and place.
    if (!(look.newest || (look.piggyBank && files().exists(picture)))) return;
    plate->setPicture(picture);
    plate->place({.anchor = anchors::bottom, .position = {400, 0}});
}

void HeaderNode_f2::initExpPanel() {
    const Ref<Node> marker = exproot->descendant("baoshi");
    // The layout's node serves only as a marker of the position; the sprite added below takes its
    // place with the look's art. It has to exist before the meter and the badges, as both are
    // given it.
    marker->setVisible(false);
    diamond = exproot->add<Sprite>({.position = marker->position(), .z = 2}, look.art("baoshi"));
    if (look.newLevelArt)
        meter = exproot->add<LoopingExpMeter>({.position = diamond->position() + Vec2{94, 0}}, diamond);
    else
        addRoundMeter();
    seasons_ = exproot->add<SeasonBadges>({.position = {exproot->width() / 2 + 8, -10}, .z = kFrontZ}, look.season,
                                          *this, *diamond);
}

void HeaderNode_f2::addRoundMeter() {
    // The round meter's percentage is shown only when NEWUI_VERSION isn't empty. The same test,
    // outside the alternative look, picks font 1 instead of 2 for the level.
    const bool versioned = !edition().NEWUI_VERSION.empty();
    const Ref<Label> level =
        FONTS::addLabel(exproot, {.position = diamond->position() + Vec2{27, 0}, .z = 3, .name = "level"},
                        versioned && !look.alternative ? 1 : 2, "1");
    const RoundExpMeter::Style style = meterStyle(look);
    // The level label is made first because the meter takes it. The bar is lowered by the style's
    // own barY, so a change of barY in meterStyle moves it here too.
    const auto bar =
        exproot->add<RoundExpMeter>({.position = diamond->position() + Vec2{10, -style.barY}}, style, level);
    const Ref<Node> light = bar->addProgressLight();
    bar->percentLabel->setVisible(versioned);
    bar->percentLabel->setScale(0.87);
    quor::fixPos(*bar->percentLabel, {17, 0});
    meter = bar;

    // These plates leave less room for the bar.
    if (!look.newest && !look.piggyBank) return;
    // Takes back the offsets given above: the level returns from 27 to the diamond's own x, and
    // the percentage loses the 17 that it had gained.
    quor::fixPos(*level, {-27, 0});
    quor::fixPos(*bar->percentLabel, {-17, 0});
    quor::fixPos(*light, {-10, 0});
}

void HeaderNode_f2::addNewestExtras() {
    social_ = node->add<SocialBadge>({.position = kCorner}, look.alternative);
    quor::fixPos(*node->descendant("Sprite_4"), {kNewestCoinShift - (look.alternative ? 5 : 0), 0});

    node->addChild(Widget::newButton(call(openLuckyCodes), HeaderLook::newestArt("lp_icon")))
        ->place({.position = kLuckyPoints + Vec2{18, 0}, .name = "lpNode"});
    lpLabel_ = node->add<NumberFont>({.position = kLuckyPoints + Vec2{29, 0}, .name = "luckyPoints"}, 2);
    lpLabel_->font->setScale(0.45);
    // Has to follow the label's creation, as refreshLuckyPoints does nothing while lpLabel_ is
    // null.
    refreshLuckyPoints();
}

void HeaderNode_f2::modifyAboutZuduz() {
    if (look.piggyBank) return ZuduzControl::getInstance().addHeaderIcon(*node);
    // Holds the place until the piggy bank's own art has come.
    if (look.newest)
        node->add<Button>({.position = kPiggyBank, .name = "piggy"}, HeaderLook::newestArt("zuduz"),
                          HeaderLook::newestArt("zuduz_press"));
}

void HeaderNode_f2::enterLobby() {
    seasons_->queueTips();
    HeaderBar::enterLobby();
    // A button disabled here is enabled again by onVipTicket when a ticket lands.
    if (!isVipButtonOpen()) setEnableLobby(false);
    // Tested because the lobby can be entered more than once, and a second mark would lie on the
    // first.
    if (!spriteRedVIP_) spriteRedVIP_ = addRedPoint(*lobby);
    // The call stands before the delay, so the first check comes at once and the next ones 60
    // seconds apart.
    node->run(act::forever(call([this] { checkAdsReady(); }), act::delay(kFreeCoinsInterval)));
    checkNewDailyBonusRes();
}

void HeaderNode_f2::enterTheme(bool slideIn) {
    HeaderBar::enterTheme(slideIn);
    if (economy().PROMOTION_LOGIC_VERSION == 2)
        PromotionControl_v2::getInstance().addTimerUI();
    else
        PromotionControl::getInstance().showLobbyTimeUI(*this, true);
    // The preference turns to 1 when the menu is first opened, so until then the tip comes back at
    // each entry that doesn't slide in.
    if (!slideIn && hasPaytableMenu() && preferences().getInt(kPaytableOpened) == 0) showPaytableTip();
}

void HeaderNode_f2::showPaytableTip() {
    // Its tail stands near its right end, under the settings button that opens the menu.
    const Ref<Sprite> tip = add<Sprite>({.anchor = anchors::topRight,
                                         .position = {setting->x() + 15, 6},
                                         .scale = kPaytableTipScale,
                                         .name = kPaytableTip},
                                        "dailymission/paytable/res/tips4.png");
    // The house prize's page opens under the header too, at its first show by itself: the tip gives way to it, and
    // its time counts only while it shows.
    tip->setUpdate(tip->call([this, &shown = *tip, left = kPaytableTipTime](double dt) mutable {
        // The countdown stops while the page covers the tip: if the page is open for 2 seconds,
        // the tip goes after 7 seconds instead of 5, and then fades for half a second.
        const bool covered = housePrizePageIsOpen(themeCtl);
        shown.setVisible(!covered);
        if (covered) return;
        // The machine's titles and values that stand under the button come with its entry, after the tip.
        if (themeCtl && themeCtl->theme && setting)
            keepPaytableTipReadable(*themeCtl->theme, shown, setting->worldBox(), kPaytableTipScale);
        left -= dt;
        if (left > 0) return;
        // Without this the update would find the time used up on every later frame and start
        // another fade each time.
        shown.clearUpdate();
        shown.run(act::sequence(act::fadeOut(kPaytableTipFade), act::removeSelf()));
    }));
    // It is only a picture: a tap where it hangs over the widgets beside the reels reaches them, as the placer may
    // stand one under it for the few seconds that it shows rather than hide it.
    // A tablet's side bar stands under the button: the tip keeps left of it.
    const Ref<Node> scene = quor::scene();
    const Ref<Node> bar = scene ? scene->findDescendant<Node>("padBar") : Ref<Node>();
    if (!bar || !bar->isVisible()) return;
    const double right = tip->worldBox().right(), limit = bar->worldBox().x;
    // Both edges are in world units while x is in the header's, so the distance is converted as
    // the difference of two local points. In an unscaled header, a right edge at 780 and a limit
    // of 760 move the tip left by 20.
    if (right > limit) tip->setX(tip->x() + toLocal({limit, 0}).x - toLocal({right, 0}).x);
}

// Shows the lobby button for the place the player is in. In the older looks it stays visible and
// changes pictures: VIP art with the level label in the lobby, the way back in a machine. In the
// newest look it is hidden in the lobby, where the social badge takes its corner.
void HeaderNode_f2::refresh() {
    if (!look.newest) {
        vipLabel_->setVisible(isLobby);
        if (isLobby) return lobby->setPictures(look.art("vip"), look.art("vip2"), look.art("vip"));
        return lobby->setPictures(look.art("res/lobby1"), look.art("res/lobby2"));
    }
    social_->showFb(isLobby);
    lobby->setVisible(!isLobby);
    if (isLobby) return;
    lobby->setPictures(HeaderLook::newestArt(look.alternative ? "lobby3" : "lobby1"),
                       HeaderLook::newestArt(look.alternative ? "lobby4" : "lobby2"));
    lobby->setX(kCorner.x);
    lobby->setScale(LayoutNode::kLargeArtScale);
}

void HeaderNode_f2::onClickBuy() {
    openStore();
    // The source is "1" for a tap in the lobby and "2" for one elsewhere.
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10CLICK_STORE",
                                        Value::map({{"source", isLobby ? "1" : "2"}}));
}

void HeaderNode_f2::onClickVip() {
    HeaderBar::onClickVip();
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10CLICK_VIP");
}

void HeaderNode_f2::onClickSetting() {
    // Outside a machine, or before the missions are ready and their level is reached, the button
    // keeps the base's behaviour.
    if (!quor::isInTheme() || !hasPaytableMenu()) return HeaderBar::onClickSetting();
    // One menu at a time: a tap while paytableDialog_ is set does nothing, and the menu can't be
    // built without the machine's control.
    if (paytableDialog_ || !themeCtl) return;
    const auto menu = add<HeaderPaytable>({.position = {setting->x(), 0}, .z = LayoutNode::kFrontZ}, *themeCtl);
    menu->expand();
    paytableDialog_ = menu;
    // Stops enterTheme from showing the tip at later entries, as the player has now found the
    // menu.
    preferences().setInt(kPaytableOpened, 1);
    // The tip points at this menu, and its text would stand under the menu's.
    removeChildByName(kPaytableTip);
}

void HeaderNode_f2::onClickExp() {
    // Asks for the season at the moment of the tap rather than using look.season, which was fixed
    // at construction, so an activity that has since ended shows no tip.
    if (const auto activity = ExpSeason::current().leading()) return seasons_->showTip(*activity);
    HeaderBar::onClickExp();
}

Owned<Node> HeaderNode_f2::makeTextTip(std::string_view text) const {
    // The base's tip serves when the layout file isn't there. In the layout, the label must keep
    // this path for the text to be set.
    if (!files().exists(kTipLayout)) return HeaderBar::makeTextTip(text);
    Owned<Node> tip = create<Layout>(kTipLayout);
    tip->child<Label>("tuo/BitmapFontLabel_1")->setText(text);
    return tip;
}

void HeaderNode_f2::setVipLevel(int level) {
    if (vipLabel_) vipLabel_->setPicture(look.art(std::to_string(level)));
}

void HeaderNode_f2::refreshLuckyPoints() {
    // May be called in any look: without the label there is nothing to update.
    if (lpLabel_) lpLabel_->setString(LuckyCodeControl::loyaltyText(LuckyCodeControl::getInstance().social_points));
}

void HeaderNode_f2::flyVipTicketsInLobby(int count, Ref<Node> parent) {
    if (!VIPControl::getInstance().isVipRewardSystemOpen()) return;
    // Without a parent the tickets are added to the header itself. The callback runs once for each
    // ticket that lands, not once for the whole flight, so onVipTicket must bear being repeated.
    flyVipTickets(parent ? *parent : *this, TicketRoute::Lobby, count, lobby->worldPosition(),
                  call([this] { onVipTicket(); }));
}

void HeaderNode_f2::flyVipTicketsInTheme(int count, Ref<Node> parent) {
    if (!VIPControl::getInstance().isVipRewardSystemOpen()) return;
    // Passes no landing callback, so tickets won in a machine leave the button and its red mark as
    // they are.
    flyVipTickets(parent ? *parent : *this, TicketRoute::Theme, count, lobby->worldPosition());
}

void HeaderNode_f2::onVipTicket() {
    setEnableLobby(true);
    // The mark is made in enterLobby, so it is null if a ticket lands before that.
    if (spriteRedVIP_) spriteRedVIP_->setVisible(true);
}

Ref<BuySaleBtnNode> HeaderNode_f2::createScaleButton() {
    return buyButton_->createScaleButton();
}

void HeaderNode_f2::checkAdsReady() {
    buyButton_->checkAdsReady();
}

}
