/*
 * Fills the store layout with pack rows, a possible video row, the VIP strip, the month card and a
 * title, then animates it all in. Opening takes the packs and their display order from the store
 * controller, has the base class turn them into slots, and paints those one by one. The slots are
 * the shared state: painting, loyalty icons, ratio badges and taps all read them, and a slot
 * without a pack stands for the video row, whose work goes to videoItem_. So nothing that reads
 * the slots may come before loadData has filled them. Closing runs through the base class, and a
 * closing by the player may add a blast offer.
 */
#include "UI/Store/NewStoreDialog.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl21.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Quests/BlastPurchase.h"
#include "UI/Screen.h"
#include "UI/Store/RewardSlot.h"
#include "UI/Store/StoreSkins.h"
#include "UI/Store/XtraSpinDialog.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kGiacomo = "newstore/Giacomo_Medium.ttf";
constexpr std::string_view kLoyaltyIcon = "common/lp_icon.png";
constexpr double kBadgeSlide = 67;
constexpr int kBlastOffer = 3;

constexpr Vec2 kCountdownAt{660, 416};
// From the middle of a row.
constexpr Vec2 kXtraSpinAt{188, 0};
constexpr Vec2 kBlastTagAt{60, 0};

/// The gift is bought with the pack, though the row does not show it.
void addChristmasGift(List<StoreItem>& packs) {
    // The ratio is a percentage of the original coins, not of the coins on sale. With 20, a pack
    // of 1,500,000 coins whose originCoins is 1,000,000 asks for the product of 1,700,000. Only
    // the product id changes; pack.coins keeps its value.
    const double share = EventControl21::getInstance().getRandomRatio() / 100.0;
    for (StoreItem& pack : packs)
        pack.item = quor::coinProductId(pack.coins + roundCoins(static_cast<double>(pack.originCoins) * share),
                                        pack.price.code());
}

// While the stamp album is active and ready, its own icon replaces the matching tag, at the
// position read from that tag. For the type nomal both tags are hidden and no icon is added.
void showTags(Node& face, PackRowsDialog::DisplayType type) {
    const StampControl& album = StampControl::getInstance();
    const bool albumHasTags = album.isReady() && album.isActive();
    for (const auto& [tagged, name] :
         {std::pair{PackRowsDialog::DisplayType::best, "best"}, std::pair{PackRowsDialog::DisplayType::most, "most"}}) {
        const Ref<Node> tag = face.child(name);
        tag->setVisible(type == tagged && !albumHasTags);
        if (type == tagged && albumHasTags)
            face.add<Sprite>({.position = tag->position(), .scale = 0.63},
                             fmt::format("stamp/storeTag/icon_{}.png", name));
    }
}

// Three sales of eight needed read "3/8". The text is written even where "bg_8" stays hidden, so
// both numbers are read with valueOr, which copes with an index that has no entry.
void showBuyEightCount(Node& face, int displayIndex) {
    const List<int>& needed = economy().STORE_8SONG1;
    face.child("icon_up")->setVisible(edition().BUY8GIVE1_SWITCH && displayIndex == 1);
    face.child("bg_8")->setVisible(needed.has(displayIndex));
    face.child<Label>("bg_8/text")
        ->setText(
            fmt::format("{}/{}", User::getInstance().sale_history.valueOr(displayIndex), needed.valueOr(displayIndex)));
}

/// The rows take turns to play it.
void addXtraSpinMark(Node& face, int slot) {
    if (quor::getResVerion("store_luckySpin") != XtraSpinDialog::XtraSpin_Res_Version) return;
    // The clip starts frozen at time scale 0 and stands still until its first turn, when play sets
    // the scale to 1.
    const Ref<Clip> mark =
        XtraSpinDialog::addSpine(face, {.path = "Btn_XtraSpin", .position = kXtraSpinAt, .keep = true, .timeScale = 0});
    const auto play = [mark] {
        mark->setTimeScale(1);
        mark->play("animation");
    };
    // A higher slot waits less before playing and more after it: slot 1 waits 3.3 s and then 1.7
    // s, slot 3 waits 1.9 s and then 3.1 s. Both rounds last 5 s, which keeps the rows in step.
    // For slot 6 the first delay would be -0.2, so max raises it to 0.
    mark->run(act::forever(act::delay(std::max(4 - 0.7 * slot, 0.0)), mark->call(play), act::delay(1 + 0.7 * slot)));
}

std::string inCapitals(std::string text) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& letter : text)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

}

NewStoreDialog::NewStoreDialog(std::string_view fromWhickClick) : PackRowsDialog("newstore/newstore", fromWhickClick) {}

// Swaps the typeface and keeps the size the label already has. RewardSlot uses it too, for the
// text of the video row.
void NewStoreDialog::writeInGiacomo(Ref<Label> label, std::string_view text) {
    label->setFont({std::string(kGiacomo), label->font().size});
    label->setText(text);
}

void NewStoreDialog::loadControls() {
    setName("store");
    // The video row sells no pack, so the count given to the holiday art is one lower when it is
    // shown.
    store_skins::applyHolidays(*root, storeCtl.isShowVideo() ? kSlots - 1 : kSlots);
    for (const char* name : {"lock", "text_desc", "text_pay", "text_secure"})
        setShown(name, edition().BUY8GIVE1_SWITCH);
    // This may set actTitle, which showTitle and showBuyOneTitle hide later, so it has to run
    // before loadData.
    dressFrame();
}

// The dialog stays invisible for the first 0.05 s, until its content is about to be built. The
// touch handlers look rows up in the slots and enterAnimation tests videoItem_, so both steps
// follow loadData.
void NewStoreDialog::open() {
    setVisible(false);
    after(0.05, [this] {
        setVisible(true);
        showMask(frameSeconds(4));
        storeCtl.onEnterStore();
        loadData();
        initEvents();
        enterAnimation();
    });
}

void NewStoreDialog::loadData() {
    List<StoreItem> packs = loadPacks();
    // The gift must be added before fillSlots, which copies the packs into the slots and queries
    // their product ids. A later change to this list would not reach the rows.
    if (ActivityCenterControl::getInstance().isShowChristmasStorePuchaseGift()) addChristmasGift(packs);
    addSaleCountdown(kCountdownAt);

    fillSlots(storeCtl.isShowVideo() ? storeCtl.getStoreDisplayIndexsIncludeVideo() : storeCtl.getStoreDisplayIndexs(),
              packs);
    // Holds one entry for each pack row. The video row adds none, so five packs and a video give
    // five entries, not six.
    List<bool> highlighted;
    for (const Slot& slot : slots) {
        if (slot.pack) {
            showViewByType(slot);
            highlighted.push(slot.isHighlighted());
        } else {
            // Without a video slot videoItem_ stays empty, which is why the event handlers and
            // enterAnimation test it first.
            videoItem_ = add<RewardSlot>(row(slot.number));
            videoItem_->checkNextVideo();
        }
    }
    store_skins::whenPresent(kLoyaltyIcon, call([this] { addLoyaltyIcons(); }));

    showVipView();
    writeInGiacomo(control<Label>("text_desc"), StoreControl::getStoreBottomDesc());
    // These two labels keep the layout's words and change only their typeface. The text is copied
    // into a string first, because it is written back to the label it was read from.
    for (const char* name : {"text_pay", "text_secure"})
        writeInGiacomo(control<Label>(name), std::string(control<Label>(name)->text()));
    showMonthCardView();
    showTitle();
    store_skins::freshForChristmasGiftAct(*root, highlighted);
}

// The type follows the pack and not the row, so the row number is ignored. With highlightIndex
// holding 1 and 3, index 1 is best, index 3 is most and index 2 is nomal.
PackRowsDialog::DisplayType NewStoreDialog::getDisplayType(int, int displayIndex) const {
    if (!User::getInstance().highlightIndex.contains(displayIndex)) return DisplayType::nomal;
    return displayIndex == 1 ? DisplayType::best : DisplayType::most;
}

// Needs a slot with a pack, which loadData checks. The display index also picks the coin picture,
// so pack 3 shows "coin_3" in whichever row it stands.
void NewStoreDialog::showViewByType(const Slot& slot) {
    const int index = slot.displayIndex;
    const Ref<Node> face = showPackFace(slot, index);
    row(slot.number)->child("node_free")->setVisible(false);
    showTags(*face, slot.type);
    // The blanks leave room for the loyalty icon.
    face->child<Label>("label_vippoints")
        ->setText(
            fmt::format("+{} VIP POINTS +       {}", storeCtl.getStoreVipPoint(index), storeCtl.getStoreLpoint(index)));
    showBuyEightCount(*face, index);
    // The flag may have come with the pack or been set by markXtraSpin while the slots were
    // filled. The row number, not the display index, sets the mark's turn.
    if (slot.pack->XtraSpin) addXtraSpinMark(*face, slot.number);
    // On the buy node itself: the tag's art places it in the row, and the double-stamp days' mark with it.
    showStampTag(*face, *slot.pack, {});
    // The picks pair up with the price steps in showBlastTag: a pack at 24.99 reaches the third
    // step and gets +2, and one below 19.99 gets no tag.
    showBlastTag(*face, slot.pack->price, {.picks = {12, 5, 2, 1}, .position = kBlastTagAt, .scale = 0.45});
}

// The icon has to land in the blanks of the "VIP POINTS" label, and these move right as the number
// grows. Each digit adds 7: for 250 points the shift is 21, so with HeaderType 1 the icon stands
// at x = -89 + 21 = -68.
void NewStoreDialog::addLoyaltyIcons() {
    constexpr double kDigitWidth = 7;
    const Vec2 start = edition().HeaderType == 1 ? Vec2{-89, -11} : Vec2{-85, -13};
    for (const Slot& slot : slots) {
        if (!slot.pack) continue;
        const auto digits = static_cast<double>(std::to_string(storeCtl.getStoreVipPoint(slot.displayIndex)).size());
        row(slot.number)
            ->child("node_buy")
            ->add<Sprite>({.position = start + Vec2{kDigitWidth * digits, 0}, .scale = 0.35}, kLoyaltyIcon);
    }
}

void NewStoreDialog::showVipView() {
    const User& user = User::getInstance();
    const Economy& tables = economy();
    // Keeps the level inside the table, which must not be empty: level 0 is shown as 1, and one
    // past the end as the last. The ratio, the name and the icon all use this clamped level.
    const int level = std::clamp(user.vip_level, 1, tables.STORE_VIP_MULTIPLIER.size());
    writeInGiacomo(control<Label>("bg_vip/ratio"), fmt::format("+{}%", tables.STORE_VIP_MULTIPLIER[level]));
    writeInGiacomo(control<Label>("bg_vip/text_name"), inCapitals(tables.STORE_VIP_INDENTIFER.clamped(level)));
    writeInGiacomo(control<Label>("bg_vip/text_level"), fmt::format("STORE LEVEL:{}", user.level));
    setPicture("bg_vip/icon_vip", fmt::format("newstore/icon_vip_{}.png", level));
}

void NewStoreDialog::showMonthCardView() {
    const Ref<Node> panel = control("panel_month_card");
    panel->setVisible(storeCtl.isShowMonthCard());
    if (!panel->isVisible()) return;

    const MonthCard card = storeCtl.getMonthCard();
    const std::optional<int> daysLeft = storeCtl.getMonthCardLeftDayNum();
    panel->child<Label>("label_coin")->setText(FONTS::formatFull(card.coins));
    panel->child<Label>("label_vip")->setText(std::to_string(card.vipPoints));
    writeInGiacomo(panel->child<Label>("text"), "FOR ONE MONTH YOU WILL GET DAILY:");
    panel->child<Label>("btn_buy/label_price")->setText("$" + card.price.text());
    panel->child<Label>("btn_buy_day/num")->setText(std::to_string(daysLeft.value_or(0)));

    // Both buttons start the same purchase. Its callback closes with false, so the closing does
    // not count as the player's and leads to no further offers.
    const auto buy = [this] { storeCtl.startBuyMonthCard(call([this] { hide(false); })); };
    // One of the two buttons shows at a time. A card with 0 days left still has a value, so it
    // counts as held and shows "btn_buy_day" with "0".
    onClick("panel_month_card/btn_buy", buy)->setVisible(!daysLeft);
    onClick("panel_month_card/btn_buy_day", buy)->setVisible(daysLeft.has_value());
}

// The first match wins, so the order of the tests is the order of priority: a first-time buyer
// during the buy-one event sees the buy-one banner.
void NewStoreDialog::showTitle() {
    const ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    const auto title = root->child<Sprite>("title");
    if (activities.isShowChristamsSaleX3()) {
        title->setPicture("christmasx3Coins/store/biaoti.png");
        return title->place({.position = title->position() + Vec2{0, 8}, .scale = 0.5});
    }
    if (activities.isShowChristmasStorePuchaseGift()) {
        title->setPicture("christmasStorePuchaseGift/store/biaoti.png");
        title->place({.position = {385, 387}, .scale = 0.5});
        // The sale period's title may be standing in for the layout's, so it is hidden and the
        // layout's own is shown to carry the gift's picture.
        if (actTitle) actTitle->setVisible(false);
        return title->setVisible(true);
    }

    if (storeCtl.isBuyOneFreeN())
        showBuyOneTitle();
    else if (storeCtl.isFirstPurchase())
        title->setPicture("newstore/title_first.png");
    else if (storeCtl.getOutOfCoinsStatus())
        title->setPicture("newstore/title.png");
    else if (activities.getChristmasModificationSwitch())
        title->setPicture("christmasModification/christmas.png");
    else
        title->setPicture("newstore/title_buy.png");
    // The status has been read by now and is cleared, so that the next opening does not show the
    // out-of-coins title again.
    storeCtl.outOfCoinsStatus(false);
}

// The banner replaces both titles at the layout title's position. The number comes from count,
// which loadPacks sets; without one the banner keeps the number in its layout.
void NewStoreDialog::showBuyOneTitle() {
    const Ref<Node> title = root->child("title");
    title->setVisible(false);
    if (actTitle) actTitle->setVisible(false);
    const auto banner = root->add<Layout>({.position = title->position(), .z = 1}, "newstore/title_buy_1.csb");
    if (count) banner->descendant("title_buy_1")->child<Label>("num")->setText(std::to_string(*count));

    const auto clock = banner->descendant("time_bg")->child<Label>("time");
    // The end time is worked out once, when the callback is made, and each refresh subtracts the
    // current time from it. Late ticks therefore do not add up, and max holds the clock at zero
    // after the end.
    const Callback<> refresh = clock->call([clock, end = preciseTime() + storeCtl.getBuyOneFreeNLeftTime()] {
        clock->setText(quor::parseTime(static_cast<std::int64_t>(std::max(end - preciseTime(), 0.0))));
    });
    // The loop below starts with a delay, so this first call fills the label at once.
    refresh();
    clock->run(act::forever(act::delay(0.3), refresh));
}

void NewStoreDialog::enterAnimation() {
    // Rows start 0.12 s apart, row 1 at once and row 6 after 0.6 s. Each is hidden until its turn,
    // and cascading lets the fade reach everything inside it.
    for (int slot : range(1, kSlots)) {
        const Ref<Node> entering = row(slot);
        quor::setEnableRecursiveCascading(*entering, true);
        entering->setVisible(false);
        entering->setOpacity(0);
        entering->setScale(0.3);
        entering->run(act::sequence(act::delay(0.12 * (slot - 1)), act::show(),
                                    act::spawn(act::fadeIn(0.25), act::scaleTo(0.3, 1).ease(ease::backOut))));
    }
    // RewardSlot gives the guide a test that reads overAni, so the guide can tell when the
    // entrance is over.
    if (videoItem_) after(0.75, [this] { videoItem_->overAni = true; });
    after(0.85, [this] { doRatioNodeAction(); });
}

// fillSlots hid the badges, and those of packs with a ratio of 0 stay hidden. The others are moved
// left by kBadgeSlide and slide right by the same distance, which brings them back to their place
// in the layout.
void NewStoreDialog::doRatioNodeAction() {
    for (const Slot& slot : slots) {
        if (!slot.pack || slot.pack->ratio == 0) continue;
        const Ref<Node> sliding = badge(slot.number);
        quor::fixPos(*sliding, {-kBadgeSlide, 0});
        sliding->setVisible(true);
        sliding->run(act::moveBy(0.2, {kBadgeSlide, 0}));
    }
}

void NewStoreDialog::onVideoOver() {
    if (videoItem_) videoItem_->onVideoOver();
}

void NewStoreDialog::onNextVideo() {
    if (videoItem_) videoItem_->checkNextVideo();
}

// A slot without a pack implies that videoItem_ exists, since loadData makes it for just that
// case.
bool NewStoreDialog::acceptsPress(const Slot& slot) const {
    return slot.pack || videoItem_->takesTaps();
}

void NewStoreDialog::onSlotTapped(const Slot& slot) {
    // A video tap must not reach the base method, which reads slot.pack without a test.
    if (!slot.pack) return videoItem_->startVideo();
    // Stored before the base method starts the purchase, so that the event already holds the
    // tapped pack's original coins.
    if (ActivityCenterControl::getInstance().isShowChristmasStorePuchaseGift())
        EventControl21::getInstance().originCoins = slot.pack->originCoins;
    PackRowsDialog::onSlotTapped(slot);
}

double NewStoreDialog::playClosing() {
    quor::setEnableRecursiveCascading(*root, true);
    return quor::popExitWin(root);
}

// The blast offer comes on top of whatever the base class has lined up, and it is shown without
// waiting for closingSeconds.
void NewStoreDialog::onClosedByPlayer(double closingSeconds) {
    PackRowsDialog::onClosedByPlayer(closingSeconds);
    if (const BlastController& blast = BlastController::getInstance(); blast.isBlastAvailable() && blast.isResReady())
        create<BlastPurchase>(kBlastOffer)->show();
}

}
