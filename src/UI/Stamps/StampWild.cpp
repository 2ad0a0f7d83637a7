/*
 * Runs the exchange of points for a stamp as a chain of screens over the album. The shop compares
 * the points with a card's price and opens either the exchange panel or the one that leads to the
 * lucky codes. The exchange panel hands the kind's type code to the picker, the picker hands a
 * stamp id to the confirmation, and the confirmation sends the request. The shop, the picker and
 * the confirmation register themselves with StampControl when their controls load and withdraw in
 * hide(). The picker's data may arrive after it opens, so its row is filled only once the season
 * is ready or the wait has run out.
 */
#include "UI/Stamps/StampWild.h"

#include "Controllers/Social/LuckyCodeControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampLobby.h"
#include "engine/Clipping.h"
#include "shell/Preferences.h"

#include <array>

namespace casino {
namespace {

constexpr int kShopZ = StampScreen::kAlbumZ;
constexpr int kOverShopZ = StampScreen::kCardZ;
/// The busy layers stand in front of the screens that wait for them.
constexpr int kLoadingZ = LayoutNode::kFrontZ + 10;
constexpr std::array<std::string_view, 6> kCardArt{"3x", "4x", "5x", "jin3", "jin4", "jin5"};
constexpr double kSweepEvery = 5;
constexpr int kCardClickLog = 700;
/// The lucky-code funnel's step for the shop's way to more points.
constexpr int kMorePointsStep = 7;
// The rows are addressed as ScrollView_1 to ScrollView_3, each with as many cards as its number,
// so a higher limit needs a matching row in the layout.
constexpr int kMostRow = 3;
constexpr double kNameWidth = 706.5;
constexpr int kSweepTag = 7341;
constexpr int kTipRowTag = 7342;
constexpr double kTipRowDelay = 0.3;
/// The slider thumb's half-width over its track, and a little room at the ends.
constexpr double kTipSliderMargin = 50.0 / 2 / 173 + 0.02;

// Takes a type code, not a card number: type 3 gives "3x", type 6 gives "jin3" and type 8 gives
// "jin5". The clamp keeps a code outside 3 to 8 within the array.
std::string cardArt(int type) {
    return fmt::format("wildStamp/res/{}.png", kCardArt[static_cast<std::size_t>(std::clamp(type - 3, 0, 5))]);
}

/// The sweeps light only the picture they pass over.
constexpr std::string_view kCardSweepMask = "wildStamp/res/btn_getit.png";
constexpr std::string_view kTabSweepMask = "wildStamp/res/s1.png";
constexpr double kSweepMaskAlpha = 0.1;

/// The sweep's holder over the middle of `parent`, cut to the shape of `mask`.
Ref<Node> addSweepClip(Node& parent, std::string_view mask) {
    return parent.add<ClipStencil>({.position = parent.size().center()}, create<Sprite>(std::string(mask)),
                                   StencilRule{.alphaThreshold = kSweepMaskAlpha});
}

void playSweep(Node& clip) {
    addSpineAnimation(clip, {.path = "wildStamp/spine/saoguang/spine"});
}

/// A light sweep at once and every 5 s, replacing the one the node had.
void addSweep(Node& parent, std::string_view mask) {
    // The holder is found by its tag, so calling this again for the same node, as changeSeason
    // does for a tab, does not stack a second loop on the first.
    const Ref<Node> old = parent.findChildByTag(kSweepTag);
    if (old) old->removeFromParent();
    const Ref<Node> sweep = addSweepClip(parent, mask);
    sweep->setTag(kSweepTag);
    sweep->run(act::forever(act::sequence(sweep->call([sweep] { playSweep(*sweep); }), act::delay(kSweepEvery))));
}

}

// The parent check keeps a screen that already stands in a scene from being added twice.
void StampWildScreen::showWild(int z, bool dimmed) {
    if (dimmed) addDimLayer(0.25, kMaskOpacity);
    if (!parent()) addToScene(z);
    fitLayoutToDesign();
    isShow = true;
}

// The caller is hidden by name because not every caller is registered with StampControl: the
// not-enough panel, for one, never is.
void jumpToLuckyCode(LayoutNode& current) {
    LuckyCodeControl::getInstance().showMain();
    current.hide();
    StampControl& album = StampControl::getInstance();
    album.closeWildStamp();
    album.quit();
}

// The shop.

int StampWild::priceOf(int card) {
    return stampConfig().wildStampCost[1].valueOr(card);
}

void StampWild::loadControls() {
    // The points are read once, so the label and the test in openExchange work with the same
    // number for as long as the shop stands.
    sp = LuckyCodeControl::getInstance().social_points;
    StampControl::getInstance().stampWild = Ref<StampWild>(this);
    onClick("btn_i_Copy", [this] { hide(); });
    onBack([this] { hide(); });
    onClick("btn_i", [] { create<StampWildInfo>()->show(); });
    onClick("btn_more", [this] {
        LuckyCodeControl::sendSplunkMsg(kMorePointsStep);
        jumpToLuckyCode(*this);
    });
    // Each card has two tap targets, its button and its picture, and both lead to openExchange.
    for (int card = 1; card <= kCards; ++card) {
        const std::string name = fmt::format("card_sp{}", card);
        onClick(name + "/btn_get", [this, card] { openExchange(card); });
        addTouchEventToPic(control(name + "/Sprite_2"), call([this, card] { openExchange(card); }));
    }
}

void StampWild::show() {
    preferences().setInt("first_wildstamp", 1);
    showWild(kShopZ, true);
    setText("label_sp_count", std::to_string(sp));
    for (int card = 1; card <= kCards; ++card) {
        const std::string name = fmt::format("card_sp{}", card);
        setPicture(name + "/Sprite_2", cardArt(typeOf(card)));
        setText(name + "/label_sp_count", std::to_string(priceOf(card)));
        const Ref<Node> button = control(name + "/btn_get");
        // Every card shines once, then one after another every 5 s.
        playSweep(*addSweepClip(*button, kCardSweepMask));
        // Card 1 starts its loop after 6 s and card 6 after 11 s. As each loop repeats every 5 s,
        // card 6 first shines together with the second round of card 1.
        button->after(card + kSweepEvery, [button] { addSweep(*button, kCardSweepMask); });
    }
    loopTimeLine(0, 160);
}

// Points equal to the price are enough. The not-enough panel receives this shop so that it can
// close it on the way to the lucky codes.
void StampWild::openExchange(int card) {
    if (sp >= priceOf(card))
        create<StampWildExchange>(typeOf(card))->show();
    else
        create<StampWildNotEnough>(Ref<StampWild>(this))->show();
    // Logged whichever panel opened, as 701 for card 1 up to 706 for card 6.
    LuckyCodeControl::getInstance().sendClickSplunkMsg(kCardClickLog + card);
}

void StampWild::hide() {
    // A second call while the screen is already closing stops here, so the clean-up below runs
    // once.
    if (!beginHiding()) return;
    StampControl& album = StampControl::getInstance();
    // Only the shop's own registration is cleared: if a newer shop has registered since, its entry
    // stays.
    if (album.stampWild.get() == this) album.stampWild = {};
    if (lobby) lobby->isBlock = false;
    LayoutNode::hide();
}

// The kind picked.

void StampWildExchange::loadControls() {
    for (const char* name : {"btn_close", "btn_not"})
        onClick(name, [this] { hide(); });
    onBack([this] { hide(); });
    // This only passes the kind on to the picker. The request itself is sent later, from
    // StampWildConfirm::confirm.
    onClick("btn_buy", [this] {
        create<StampWildChoose>(type_)->show();
        hide();
    });
}

void StampWildExchange::show() {
    showWild(kOverShopZ, false);
    setPicture("jin3", cardArt(type_));
    // priceOf expects a card number, and typeOf adds 2 to get the type, so type 7 goes back to
    // card 5.
    setText("label_sp_count", std::to_string(StampWild::priceOf(type_ - 2)));
    if (const Ref<Clip> arrow = addSpineAnimation(
            node, {.path = "wildStamp/spine/jiantou/spine", .position = {640, 360}, .keep = true, .loop = true}))
        arrow->setBlend(Blend::Additive);
}

// Too few points.

void StampWildNotEnough::loadControls() {
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
    onClick("btn_take", [this] {
        // The shop goes first, since jumpToLuckyCode hides only the panel it is given before it
        // turns to the album.
        if (shop_) shop_->hide();
        jumpToLuckyCode(*this);
    });
}

void StampWildNotEnough::show() {
    showWild(kOverShopZ, true);
    runTimeLine(0, 40);
}

// Help.

void StampWildInfo::loadControls() {
    for (const char* name : {"btn_gotit", "btn_close"})
        onClick(name, [this] { hide(); });
    onBack([this] { hide(); });
}

void StampWildInfo::show() {
    showWild(kOverShopZ, true);
    runTimeLine(0, 43);
}

// The picker.

void StampWildChoose::loadControls() {
    StampControl::getInstance().stampWildChoose = Ref<StampWildChoose>(this);
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
    onClick("btn_left", [this] { changePage(-1); });
    onClick("btn_right", [this] { changePage(1); });
    onClick("btn_dian", [this] { switchShowAll(); });
    onClick("btn_add", [this] {
        if (stampSelect) create<StampWildConfirm>(*stampSelect)->show();
    });
    // The chapter handlers pass no season. They rely on changeSeason showing only the chapter
    // buttons of the chosen season, so that a tap belongs to season_.
    for (int season = 1; season <= kStampSeasons; ++season) {
        onClick(fmt::format("Node_btn_stamp{}/btn_stamp", season), [this, season] { changeSeason(season); });
        for (int chapter = 1; chapter <= kStampChapters; ++chapter)
            onClick(fmt::format("stamp{}.0/chapter_{}", season, chapter), [this, chapter] { changeChapter(chapter); });
    }
    for (int count = 1; count <= kMostRow; ++count)
        for (int card = 1; card <= count; ++card) {
            // The row's scrolling cancels a press that turns into a drag, so a drag is no tap.
            onRelease(fmt::format("ScrollView_{}/card{}/btn_card", count, card), [this, card] { selectStamp(card); });
        }
    // The tip's slider only marks where the widened row stands.
    control<SliderBar>("Panel_tips/slider")->setTouchEnabled(false);
    const auto row = control<ScrollView>(fmt::format("ScrollView_{}", kMostRow));
    row->onScroll(call([this, row] {
        // Negative once the content is wider than the view, as is the offset when scrolled. With a
        // span of -120, an offset of -60 gives a share of 0.5. An unwidened row has a span of 0,
        // which must not become a divisor.
        const double span = row->width() - row->contentSize().width;
        const double share = span == 0 ? 0 : std::clamp(row->offset().x / span, 0.0, 1.0);
        // The margin is about 0.165, so the thumb travels from roughly 16.5 to 83.5 percent and
        // stands at 50 for a share of 0.5.
        control<SliderBar>("Panel_tips/slider")
            ->setPercent(100 * kTipSliderMargin + 100 * share * (1 - 2 * kTipSliderMargin));
    }));
}

void StampWildChoose::show() {
    showWild(kOverShopZ, true);
    runTimeLine(0);
    showAll = false;
    setShown("btn_dian/s1", true);
    setShown("btn_dian/s1_1", false);
    StampControl& album = StampControl::getInstance();
    // Asks for each missing season up front, so that a later tab change may find its data already
    // there.
    for (int season = 1; season <= album.getCurSeason(); ++season)
        if (!album.isSeasonInit(season)) album.requestSeasonStampInfo(0, season);
    changeSeason(album.getCurSeason());
}

bool StampWildChoose::holdsKind(int chapter) const {
    return !StampControl::getInstance().getStampByType(season_, type_, chapter).empty();
}

// Switches the tabs and chapter buttons at once, then fills the row directly or waits for the
// season's data.
void StampWildChoose::changeSeason(int season) {
    season_ = season;
    const StampControl& album = StampControl::getInstance();
    int slot = 0;
    constexpr std::array<double, 3> kTabSlots{268, 483, 698};
    for (int tab = 1; tab <= kStampSeasons; ++tab) {
        const std::string name = fmt::format("Node_btn_stamp{}", tab);
        setShown(fmt::format("stamp{}.0", tab), tab == season);
        setShown(name + "/s1", tab == season);
        setShown(name + "/s2", tab != season);
        const bool shown = tab == season || album.hasSeason(tab);
        setShown(name, shown);
        // The slot advances only for shown tabs, which closes gaps: with tab 2 hidden, tabs 1 and
        // 3 stand at 268 and 483. The array needs a place for every tab that can show.
        if (shown) control(name)->setX(kTabSlots[static_cast<std::size_t>(slot++)]);
    }
    for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
        const std::string button = fmt::format("stamp{}.0/chapter_{}", season, chapter);
        const bool holds = holdsKind(chapter);
        setShown(button + "/grey", !holds);
        control<Control>(button)->setEnabled(holds);
    }
    addSweep(*control(fmt::format("Node_btn_stamp{}", season)), kTabSweepMask);
    if (album.isSeasonInit(season)) return fill();
    loading_.showLoading(kLoadingZ);
    awaitSeason(season, 0);
}

// The season's data may come late: the picker keeps looking, and gives up after the time-out with the back key
// and the close button still at hand.
void StampWildChoose::awaitSeason(int season, double waited) {
    // Each round looks once and then schedules the next, one second later.
    after(1, [this, season, waited] {
        if (season != season_) return;
        if (StampControl::getInstance().isSeasonInit(season)) {
            loading_.hideLoading();
            return fill();
        }
        // This round has itself used up a second, hence the added 1: a time-out of 3 s would end
        // at the third look. Filling still goes ahead then, with whatever is known.
        if (waited + 1 >= StampControl::kReplyTimeout) {
            loading_.hideLoading();
            return fill();
        }
        awaitSeason(season, waited + 1);
    });
}

void StampWildChoose::fill() {
    int first = 0, last = 0;
    for (int chapter = 1; chapter <= kStampChapters; ++chapter)
        if (holdsKind(chapter)) {
            if (first == 0) first = chapter;
            last = chapter;
        }
    if (first == 0) return;
    // The range holds only the two ends and may have gaps. A kind found in chapters 2, 5 and 9
    // gives 2 to 9, and changePage steps over the chapters between.
    range_ = {first, last};
    // Each season reopens at the chapter last viewed in it. The contains test comes first because
    // the map's [] would insert chapter 0 for a season not seen yet.
    changeChapter(chapters_.contains(season_) ? chapters_[season_] : first);
}

void StampWildChoose::changeChapter(int chapter) {
    if (chapter < 1 || chapter > kStampChapters) return;
    // Must be stored before updateData, which reads the chapter from this map.
    chapters_[season_] = chapter;
    for (int other = 1; other <= kStampChapters; ++other) {
        const std::string button = fmt::format("stamp{}.0/chapter_{}", season_, other);
        setShown(button + "/btn1", other == chapter);
        setShown(button + "/btn2", other != chapter);
        setShown(fmt::format("Node_1/{}", other), other == chapter);
    }
    updateData();
}

// Walks in steps of 1 or -1 to the next chapter that holds the kind. With the kind in 2, 5 and 9,
// a step right from 2 lands on 5, and a step right from 9 changes nothing.
void StampWildChoose::changePage(int direction) {
    for (int chapter = chapters_[season_] + direction; chapter >= 1 && chapter <= kStampChapters; chapter += direction)
        if (holdsKind(chapter)) return changeChapter(chapter);
}

void StampWildChoose::resetRow() {
    for (int count = 1; count <= kMostRow; ++count) {
        const auto row = control<ScrollView>(fmt::format("ScrollView_{}", count));
        row->setContentSize(row->size());
        row->setOffset({0, 0});
    }
    // Cancels a widening that selectStamp has scheduled but that has not run yet. Otherwise it
    // would stretch the row after the selection it was meant for is gone.
    stopActionsByTag(kTipRowTag);
}

// Rebuilds the row for the current season, kind and chapter, and drops any selection. Callers use
// it for that as well, to deselect a stamp.
void StampWildChoose::updateData() {
    const StampControl& album = StampControl::getInstance();
    const List<int> ids = album.getStampByType(season_, type_, chapters_[season_]);
    if (ids.empty()) return;
    stamps_.clear();
    // Two passes put missing stamps before owned ones and keep the given order within each group:
    // owned 11, missing 12, owned 13 becomes 12, 11, 13.
    for (const bool owned : {false, true})
        for (int id : ids)
            if ((album.getStampStatus(id) > 0) == owned) stamps_.push({id, album.getStampStatus(id)});
    const int count = std::min(stamps_.size(), kMostRow);
    for (int row = 1; row <= kMostRow; ++row)
        setShown(fmt::format("ScrollView_{}", row), row == count);
    resetRow();
    for (int card = 1; card <= count; ++card) {
        const std::string name = fmt::format("ScrollView_{}/card{}", count, card);
        setPicture(name + "/stamp", stamps::stampPicturePath(stamps_[card].id));
        // Marks the owned stamps that cannot be picked, by the same condition with which
        // selectStamp turns them away.
        setShown(name + "/di_stamp1", stamps_[card].count > 0 && !showAll);
        for (const char* mark : {"liang_di", "liang_icon", "di_stamp"})
            setShown(name + "/" + mark, false);
    }
    const auto add = control<Control>("btn_add");
    // Nothing is selected after a rebuild, so the button stays off until selectStamp turns it on
    // again.
    add->setEnabled(false);
    add->setBright(false);
    stampSelect.reset();
    stampSelectIndex_.reset();
    setShown("btn_left", chapters_[season_] != range_.first);
    setShown("btn_right", chapters_[season_] != range_.last);
    if (showTips)
        hideTips();
    else
        runTimeLine(0);
}

// The index is the card's place in the row, counted from 1, not a stamp id.
void StampWildChoose::selectStamp(int index) {
    if (!stamps_.has(index)) return;
    const RowStamp& stamp = stamps_[index];
    if (stamp.count > 0 && !showAll) return;
    // A second tap on the selected card takes the selection back.
    if (stampSelectIndex_ == index) return updateData();
    const int count = std::min(stamps_.size(), kMostRow);
    if (stampSelectIndex_)
        for (const char* mark : {"liang_di", "liang_icon", "di_stamp"})
            setShown(fmt::format("ScrollView_{}/card{}/{}", count, *stampSelectIndex_, mark), false);
    for (const char* mark : {"liang_di", "liang_icon", "di_stamp"})
        setShown(fmt::format("ScrollView_{}/card{}/{}", count, index, mark), true);
    stampSelect = stamp.id;
    stampSelectIndex_ = index;
    const auto add = control<Control>("btn_add");
    add->setEnabled(true);
    add->setBright(true);
    const StampLocation place = getStampLocation(stamp.id);
    const StampControl& album = StampControl::getInstance();
    // True when the chapter is one stamp short. The count test that follows excludes a stamp
    // already owned, since another copy would not fill the gap.
    const bool completes = album.getPageCountWithAlbum(place.album, place.page) == kStampsPerChapter - 1;
    if (completes && stamp.count == 0) {
        showTips = true;
        runTimeLine(0, 20);
        setText("Panel_tips/label", "J" + FONTS::formatFull(album.getAlbumPrize(false, place.album, place.page)));
        // Stays hidden until the delayed step has widened the row and there is something to
        // scroll.
        setShown("Panel_tips/slider", false);
        // With more than two stamps the visible row is the one numbered kMostRow, which is why the
        // callback can address it directly.
        if (stamps_.size() > 2)
            after(
                kTipRowDelay,
                [this] {
                    const auto row = control<ScrollView>(fmt::format("ScrollView_{}", kMostRow));
                    // Three stamps give a content width of 620.
                    row->setContentSize({20 + 200.0 * stamps_.size(), row->height()});
                    setShown("Panel_tips/slider", true);
                },
                kTipRowTag);
    } else if (showTips) {
        hideTips();
    }
}

void StampWildChoose::hideTips() {
    showTips = false;
    runTimeLine(75, 95);
    // Brings the row back to its plain width and also stops a widening still pending, if the tip
    // closes within the first 0.3 s.
    resetRow();
}

void StampWildChoose::switchShowAll() {
    showAll = !showAll;
    setShown("btn_dian/s1_1", showAll);
    setShown("btn_dian/s1", !showAll);
    // The rebuild also clears the selection, so an owned stamp picked while all were open does not
    // stay selected once they are closed again.
    updateData();
}

void StampWildChoose::hide() {
    if (!beginHiding()) return;
    // The wait for a season may still be running when the player closes the picker, so its busy
    // layer is taken down here too.
    loading_.hideLoading();
    StampControl& album = StampControl::getInstance();
    if (album.stampWildChoose.get() == this) album.stampWildChoose = {};
    LayoutNode::hide();
}

// The confirmation.

void StampWildConfirm::loadControls() {
    StampControl::getInstance().stampWildConfirm = Ref<StampWildConfirm>(this);
    onClick("btn_confirm", [this] { confirm(); });
    onClick("btn_cancel", [this] { hide(); });
    onBack([this] { hide(); });
}

void StampWildConfirm::show() {
    showWild(kOverShopZ, false);
    runTimeLine(0, 43);
    setPicture("7_12", stamps::stampPicturePath(id_));
    const StampLocation place = getStampLocation(id_);
    const StampRecord* record =
        StampControl::getInstance().getStampInfoWithAlbum(place.album, place.page, place.location);
    const auto name = control<Label>("label_name");
    // Without a record for the stamp the name stays empty and the picture still shows.
    name->setText(record ? record->name : "");
    // A name 900 wide, for example, shrinks to 630 and fits.
    if (name->width() > kNameWidth) name->setScale(0.7);
}

void StampWildConfirm::confirm() {
    StampControl::getInstance().useWildStamp(getStampLocation(id_).album, id_);
    const auto button = control<Control>("btn_confirm");
    // Disabled right after sending, so that a second tap cannot send the exchange again.
    button->setEnabled(false);
    button->setBright(false);
    loading_.hideLoading();
    loading_.showLoading(kLoadingZ);
    // A lost answer must not leave the busy layer up for good.
    after(StampControl::kReplyTimeout, [this] { loading_.hideLoading(); });
}

void StampWildConfirm::hide() {
    if (!beginHiding()) return;
    loading_.hideLoading();
    StampControl& album = StampControl::getInstance();
    if (album.stampWildConfirm.get() == this) album.stampWildConfirm = {};
    LayoutNode::hide();
}

}
