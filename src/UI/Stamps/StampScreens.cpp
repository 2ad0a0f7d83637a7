/*
 * Holds the album's smaller windows: the season arrows, the folding menu, the letters, the reward
 * for a full season, a stamp's card, the help pages and the history. The windows wire their
 * buttons in loadControls() and join the scene in show(), for the most part through showInScene().
 * The card and the help pages take the season from StampControl, while the history works on a list
 * handed to its constructor. If a scene change removes the introduction or the closing letter, the
 * album goes too.
 */
#include "UI/Stamps/StampScreens.h"

#include "Controllers/Social/LuckyCodeControl.h"
#include "Edition.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampLobby.h"
#include "UI/Stamps/StampPage.h"
#include "Utils/Text.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <cctype>

namespace casino {
namespace {

constexpr Vec2 kCentre{640, 360};
constexpr int kRulePages = 4;
constexpr int kPrizePages = 2;
constexpr double kIntroWidth = 560;
constexpr double kIntroLineHeight = 50;
constexpr double kIntroMaxHeight = 500;
constexpr double kRowHeight = 96;
constexpr int kHistoryPlaceholders = 5;

/// One row of the history; the list scrolls under it.
class StampHistoryNode final : public LayoutNode {
public:
    StampHistoryNode() : LayoutNode("stamp/csd/Node_his") {}
    void addLayoutNodeEventListener() override {}
};

std::string upper(std::string text) {
    // The character is taken as unsigned because std::toupper is undefined for negative values,
    // which a plain char can hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

/// The postcard of the introduction and of the rules: the first letter, from the aunt to the player.
void fillPostcard(LayoutNode& screen, std::string_view postcard, bool scaled) {
    const StampConfig& config = stampConfig();
    const auto text = screen.control<Label>(fmt::format("{}/BitmapFontLabel_115_Copy_0", postcard));
    text->setText(upper(StampControl::getInstance().getTextByIndex(1)));
    // The introduction asks for this size and wrap width; the rules keep what their own layout
    // sets.
    if (scaled) {
        text->setScale(0.5);
        text->setMaxLineWidth(476);
    }
    screen.setText(fmt::format("{}/BitmapFontLabel_115", postcard), "FROM: " + upper(config.postcardFrom));
    screen.setText(fmt::format("{}/BitmapFontLabel_115_Copy", postcard), "TO: " + upper(config.postcardTo));
}

}

// The season switch.

void StampChangePage::loadControls() {
    onClick("btn_prevous", [this] { turnTo(StampControl::getInstance().getPreSeason()); });
    onClick("btn_next", [this] { turnTo(StampControl::getInstance().getNextSeason()); });
}

// The range check turns away the 0 that getPreSeason() gives when there is no earlier season, and
// a season beyond the current one. The controller switches first, because the arrows are then set
// from its getPreSeason().
void StampChangePage::turnTo(int season) {
    StampControl& album = StampControl::getInstance();
    if (season < 1 || season > album.getCurSeason()) return;
    album.openNewAlbum(season);
    changeAlbum(season);
}

// Updates the arrows alone and doesn't open the season in the controller; turnTo() does both.
void StampChangePage::changeAlbum(int season) {
    curAlbum = season;
    updateData();
}

void StampChangePage::updateData() {
    const StampControl& album = StampControl::getInstance();
    setShown("btn_prevous", album.getPreSeason() != 0);
    setShown("btn_next", curAlbum != album.getCurSeason());
}

// The album menu.

namespace {

constexpr double kMenuMove = 0.6;
constexpr int kCountdownTag = 7331;

// The layout is picked once, at construction. If the lucky code opens later, an existing menu
// keeps the layout it has.
std::string_view menuLayout() {
    return LuckyCodeControl::getInstance().isOpen() ? "stampExchange/maintips_new" : "stampExchange/maintips";
}

}

// The menu moves through four stretches of its timeline: 0 to 50 loops while folded, 80 to 95
// unfolds, 100 to 150 loops while open, and 180 to 195 folds it again.
StampMainMenu::StampMainMenu() : LayoutNode(menuLayout()) {}

void StampMainMenu::loadControls() {
    loopTimeLine(0, 50);
    const Ref<Node> exchange = control("Panel_2/normal/logocsx");
    // The first gleam starts at once and a new one follows every two seconds.
    exchange->run(act::forever(act::sequence(call([exchange] {
                                                 if (const Ref<Clip> shine = addSpineAnimation(
                                                         exchange, {.path = "stampExchange/spine/logocsx/spine"}))
                                                     shine->setBlend(Blend::Additive);
                                             }),
                                             act::delay(2))));
    const bool lucky = LuckyCodeControl::getInstance().isOpen();
    // The mark stands while the stored number is 0. The two layouts use separate keys, so clearing
    // the mark for one leaves the other's in place.
    setShown("Panel_2/new", preferences().getInt(lucky ? "first_wildstamp" : "first_exchange") == 0);
    setShown("Panel_2/daojishi", false);
    // The menu starts folded, so its three entries take no taps until expand() has run its course.
    for (const char* button : {"Panel_2/rules", "Panel_2/prizes", "Panel_2/history"})
        setTouchable(button, false);
    onClick("Panel_2/MORE", [this] { expand(); });
    onClick("Panel_2/MORE1", [this] { shrink(); });
}

void StampMainMenu::expand() {
    // isExpanding covers a move in either direction, so a tap on MORE or MORE1 during the 0.6
    // seconds is dropped. isExpand already holds the target state while the move runs.
    if (isExpanding) return;
    stopTimeLines();
    runTimeLine(80, 95);
    isExpand = true;
    isExpanding = true;
    // The entries become tappable after the unfolding has ended, and the open loop takes over
    // then.
    after(kMenuMove, [this] {
        for (const char* button : {"Panel_2/rules", "Panel_2/prizes", "Panel_2/history"})
            setTouchable(button, true);
        isExpanding = false;
        loopTimeLine(100, 150);
    });
}

void StampMainMenu::shrink() {
    if (isExpanding) return;
    stopTimeLines();
    runTimeLine(180, 195);
    isExpand = false;
    isExpanding = true;
    // Here the taps go off before the move, so an entry can't be hit while it folds away.
    for (const char* button : {"Panel_2/rules", "Panel_2/prizes", "Panel_2/history"})
        setTouchable(button, false);
    after(kMenuMove, [this] {
        loopTimeLine(0, 50);
        isExpanding = false;
    });
}

void StampMainMenu::setHistoryCount(int count) {
    setShown("Panel_2/Button_4", count > 0);
    // The badge stops at 20, so 35 entries also read "20". At 0 the badge is hidden and its old
    // text doesn't matter.
    if (count > 0) setText("Panel_2/Button_4/BitmapFontLabel_1", std::to_string(std::min(count, 20)));
}

void StampMainMenu::checkCountdown() {
    // Stopping the former timer first leaves a single one running however often this is called.
    // With no time left, the panels stay as they are.
    stopActionsByTag(kCountdownTag);
    if (StampControl::getInstance().getExchangeCountdownTime() <= 0) return;
    setShown("Panel_2/daojishi", true);
    setShown("Panel_2/normal", false);
    // Fills the label at once, which would otherwise show its old text for the first second.
    tick();
    run(act::forever(act::delay(1), call([this] { tick(); })), kCountdownTag);
}

void StampMainMenu::tick() {
    // The remaining time is read anew at each tick and not counted down here, so a late tick can't
    // make it drift. At 0 the timer ends and the normal panel returns.
    const std::int64_t left = StampControl::getInstance().getExchangeCountdownTime();
    if (left > 0) return stamps::setTimeText(*control<Label>("Panel_2/daojishi/BitmapFontLabel_2"), left);
    stopActionsByTag(kCountdownTag);
    setShown("Panel_2/daojishi", false);
    setShown("Panel_2/normal", true);
}

// The introduction.

StampIntroduce::StampIntroduce(Callback<> event) : StampScreen("stamp/csd/introduce") {
    this->event = std::move(event);
}

void StampIntroduce::loadControls() {
    fillPostcard(*this, "Panel_1/Node_1/postcard1", true);
    setShown("Panel_2", false);
    onClick("Button_1", [this] {
        const Ref<Node> first = control("Panel_1");
        const Ref<Node> second = control("Panel_2");
        // Fading a panel reaches its children only with cascading opacity, so both panels need it
        // before the fades start.
        quor::setEnableRecursiveCascading(*second, true);
        quor::setEnableRecursiveCascading(*first, true);
        second->setVisible(true);
        // The second panel must be visible but transparent before its fade-in. It appears from 0.2
        // to 0.7 seconds while the first fades from 0 to 0.5, so the two overlap for 0.3 seconds.
        second->setOpacity(0);
        first->run(act::sequence(act::fadeOut(0.5), act::hide()));
        second->run(act::sequence(act::delay(0.2), act::fadeIn(0.5)));
    });
    onClick("Button_2", [this] {
        quor::stopBackgroundMusic();
        hide();
    });
    // The back key can't skip the letter; Button_2 is what closes it, and it stops the music as
    // well.
    blockBackKey();
}

void StampIntroduce::show() {
    showInScene(kCardZ);
}

// The album waits behind the letter, and goes with it when the scene changes under them.
void StampIntroduce::onExit() {
    if (!isHiding) StampControl::getInstance().quit2();
    StampScreen::onExit();
}

// The end of the seasons.

StampOver::StampOver(Callback<> event) : StampScreen("stampover/csd/MainScene") {
    this->event = std::move(event);
}

void StampOver::loadControls() {
    onClick("tu/Button_1", [this] { hide(); });
    onClick("tu/Button_2", [this] { hide(); });
    onBack([this] { hide(); });
}

void StampOver::show() {
    showInScene(kCardZ);
}

void StampOver::onExit() {
    // As with the introduction, a letter that goes before it began to hide takes the album along;
    // a normal close leaves the album open.
    if (!isHiding) StampControl::getInstance().quit2();
    StampScreen::onExit();
}

// A whole season collected.

StampCollected::StampCollected(Callback<> next) : StampScreen("stampCollected/MainScene") {
    event = std::move(next);
}

void StampCollected::loadControls() {
    for (const char* button : {"Panel_1/Button_4", "Panel_1/Button_5"}) {
        // Lifts the buttons over the clips and particles that show() adds at depths from -2 to 1.
        control(button)->setZOrder(2);
        onClick(button, [this] { hide(); });
    }
    onBack([this] { hide(); });
}

// Plays the opening clip with its particles, lays the looping one over it after three seconds, and
// sets off five bursts in between.
void StampCollected::show() {
    showInScene(kCardZ);
    runTimeLine(0, 50);
    const Ref<Node> root = control("Panel_1");
    const Ref<Clip> first = addSpineAnimation(
        root, {.path = "stampCollected/spine/youpiao/spine", .position = kCentre, .z = -1, .keep = true});
    if (const Ref<Clip> backdrop = addSpineAnimation(
            root, {.path = "stampCollected/spine/youpiao_beijing/spine", .position = kCentre, .z = -2, .keep = true}))
        backdrop->setBlend(Blend::Additive);
    quor::addParticle(root, "stampCollected/particle/youpiao_LZ1.plist", kCentre, -2);
    quor::addParticle(root, "stampCollected/particle/youpiao_LZ2.plist", kCentre, 1);
    // The loop starts before the first clip fades, so no gap shows between them. The first clip
    // may be missing, hence the check on it.
    after(3, [this, root, first] {
        addSpineAnimation(root, {.path = "stampCollected/spine/youpiao/spine",
                                 .animation = "animation2",
                                 .position = kCentre,
                                 .z = -1,
                                 .keep = true,
                                 .loop = true});
        if (first) first->run(act::fadeOut(0.5));
        runTimeLine(105, 106);
    });
    const std::array<double, 5> times{0.5, 1, 1.33, 1.66, 2};
    const std::array<Vec2, 5> offsets{Vec2{-4, -61}, Vec2{-354, 35}, Vec2{335, 29}, Vec2{-354, -149}, Vec2{336, -166}};
    // Burst k uses the particle file numbered k + 1. For k = 1, 2.plist goes off after 1 second at
    // (640 - 354, 360 + 35) = (286, 395).
    for (std::size_t k = 0; k < times.size(); ++k)
        after(times[k], [root, k, place = kCentre + offsets[k]] {
            quor::addParticle(root, "stampCollected/particle/paizi_LZ.plist", place, -2);
            quor::addParticle(root, fmt::format("stampCollected/particle/{}.plist", k + 1), place, -2);
        });
}

void StampCollected::hide() {
    // Both buttons and the back key lead here; a call that beginHiding() refuses ends at this
    // line.
    if (!beginHiding()) return;
    LayoutNode::hide();
}

// One stamp's card.

void StampInfomation::loadControls() {
    // StampPage::showStamp() links no lobby to the card, so closing it this way doesn't unblock
    // the album while the page is still open above it.
    onClick("btn_close", [this] { backToAlbum(); });
    onClick("btn_left", [this] { changePage(index_ - 1); });
    onClick("btn_right", [this] { changePage(index_ + 1); });
    onBack([this] { quit(); });
    const Ref<Node> picture = control("1_1");
    empty_ =
        picture->parent()->add<StampNodeEmpty>({.position = picture->position() + Vec2{0, -quor::winFixY()}, .z = 100});
    // Keeps the layout's own scale, since updateData() may shrink the text and has to start again
    // from here.
    introScale_ = control("BitmapFontLabel_1")->scale();
}

void StampInfomation::show() {
    if (isShow) return;
    showInScene(kCardZ);
}

void StampInfomation::setData(int chapter, int index) {
    chapter_ = chapter;
    index_ = index;
    updateData();
}

void StampInfomation::updateData() {
    const StampControl& album = StampControl::getInstance();
    const int season = album.curAlbum;
    const StampRecord* record = album.getStampInfo(chapter_, index_);
    if (!record) return;
    setPicture("1_1", stamps::stampPicturePath(season, chapter_, index_));
    setText("BitmapFontLabel_2", fmt::format("#{}", record->stamp_id));
    const bool owned = album.getStampStatus(record->stamp_id) > 0;
    if (!record->isGold() && goldEdge_) goldEdge_->removeFromParent();
    const auto intro = control<Label>("BitmapFontLabel_1");
    setShown("Node_1", !owned);
    setShown("1_1", owned);
    empty_->setVisible(!owned);
    if (owned) {
        intro->setText(record->intro);
        setPicture("Sprite_2", record->isGold() ? "stamp/res/goldcard.png" : "stamp/res/normalcard.png");
    } else {
        intro->setText("");
        empty_->setData(chapter_, index_, season);
        setPicture("Sprite_2", "stamp/res/greycard.png");
        if (record->isGold() && !goldEdge_)
            goldEdge_ = control("Sprite_2")->add<Sprite>({.anchor = Vec2{0, 0}}, "stamp/res/gold.png");
    }
    // Wrap width and line height come before the height is read, because they decide how tall the
    // text gets.
    intro->setMaxLineWidth(kIntroWidth);
    intro->setLineHeight(kIntroLineHeight);
    intro->setAlignment(TextAlign::Center);
    // The layout's scale returns first, so a long text doesn't leave the next stamp's text small.
    // A height of 1000 gives 0.5 * 500 / 1000 = 0.25, while 500 or less keeps the layout's scale.
    intro->setScale(introScale_);
    if (intro->height() > kIntroMaxHeight) intro->setScale(0.5 * kIntroMaxHeight / intro->height());
    // The arrows disappear at stamps 1 and 12, so they page within one chapter and don't run on
    // into the next.
    setShown("btn_left", index_ != 1);
    setShown("btn_right", index_ != kStampsPerChapter);
}

void StampInfomation::quit() {
    if (isHiding) return;
    // The button goes dead at once, so that it can't start backToAlbum() in the tenth of a second
    // before hide().
    control<Control>("btn_close")->setEnabled(false);
    isShow = false;
    after(0.1, [this] { hide(); });
}

// Help.

StampHelp::StampHelp(Type type)
    : StampScreen(type == HELP_RULES ? "stamp/csd/rules" : "stamp/csd/prizes"), type_(type),
      range_{1, type == HELP_RULES ? kRulePages : kPrizePages} {}

// Rules pages lie directly under the root, as "Panel_2", while prize pages lie inside their
// season's panel: page 1 of season 2 is "Panel_2.0/Panel_1". For prizes season_ must be set first.
std::string StampHelp::pagePath(int page) const {
    if (type_ == HELP_RULES) return fmt::format("Panel_{}", page);
    return fmt::format("Panel_{}.0/Panel_{}", season_, page);
}

void StampHelp::loadControls() {
    // Comes before the pages are filled, since fillPrizes() and pagePath() build their names from
    // it. The help stays with this season from then on.
    season_ = StampControl::getInstance().curAlbum;
    onClick("btn_close", [this] { closeAlbum(); });
    onClick("btn_back", [this] { backToAlbum(); });
    onBack([this] { backToAlbum(); });
    onClick("btn_left", [this] { changePage(range_.clamp(page_ - 1)); });
    onClick("btn_right", [this] { changePage(range_.clamp(page_ + 1)); });
    if (type_ == HELP_PRIZE)
        fillPrizes();
    else
        fillRules();
}

void StampHelp::fillPrizes() {
    const StampControl& album = StampControl::getInstance();
    // The layout holds a panel for each season; the ones that don't match season_ are hidden.
    for (int season = 1; season <= kStampSeasons; ++season)
        setShown(fmt::format("Panel_{}.0", season), season == season_);
    const std::string second = pagePath(2);
    for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
        const std::string slot = fmt::format("{}/ProjectNode_{}", second, chapter);
        setPicture(slot + "/icon_chapter", stamps::chapterIconPath(season_, chapter));
        setText(slot + "/BitmapFontLabel_1", FONTS::formatFull(album.getAlbumPrize(false, season_, chapter)));
    }
    const std::string prize = FONTS::formatFull(album.getAlbumPrize(true, season_));
    // Season 1 shows the prize for the whole season on its first page, the other seasons on the
    // second page, under the chapter prizes' parent panel.
    if (season_ != 1) return setText(second + "/label_coins", prize);
    setText(pagePath(1) + "/BitmapFontLabel_52_Copy", prize);
    if (edition().GAME_ID == 2) setText(pagePath(1) + "/title_Copy_Copy_Copy", "July 3, 2018 to win:");
}

void StampHelp::fillRules() {
    // The third rules page uses the stamp with id 1 as its sample, which is why the number below
    // is a fixed "#1". Without that record the text stays empty.
    const StampRecord* first = StampControl::getInstance().getStampInfoByID(1);
    const auto text = control<Label>("Panel_3/Node_3/BitmapFontLabel_76");
    text->setText(first ? first->intro : "");
    text->setMaxLineWidth(500);
    text->setLineHeight(44);
    setText("Panel_3/Node_3/BitmapFontLabel_118", "#1");
    fillPostcard(*this, "Panel_1/Node_01/postcard1", false);
}

void StampHelp::show() {
    if (isShow) return;
    showInScene(kAlbumZ);
    control<Control>("btn_close")->setEnabled(true);
    // Starts on page 1, which also hides the other pages and the left arrow.
    changePage(1);
}

// Takes the page as given; the arrow buttons clamp it beforehand. With the four rules pages, page
// 4 hides btn_right and page 1 hides btn_left.
void StampHelp::changePage(int page) {
    page_ = page;
    for (int other = 1; other <= range_.last; ++other)
        setShown(pagePath(other), other == page);
    setShown("btn_left", page != range_.first);
    setShown("btn_right", page != range_.last);
}

// History.

std::string historyTimeText(std::int64_t timestamp) {
    // The half-day marker is formatted apart so that upper() changes it alone and the month keeps
    // its small letters. The hour is on a 12-hour clock and needs the marker.
    return quor::localTimeText("%b %d %Y, %I:%M", timestamp) + upper(quor::localTimeText(" %p", timestamp));
}

std::string historyWayText(int way) {
    return stampConfig().getWayText.valueOr(way);
}

StampHistory::StampHistory(List<StampHistoryEntry> history)
    : StampScreen("stamp/csd/history"), data_(std::move(history)) {}

void StampHistory::loadControls() {
    fitLayoutToDesign();
    onClick("btn_close", [this] { closeAlbum(); });
    onClick("btn_back", [this] { backToAlbum(); });
    // The back key skips the callback that btn_back would run, so it lifts the album's block here.
    onBack([this] {
        if (lobby) lobby->isBlock = false;
        hide();
    });
    // The list and the slider drive each other. Their handlers use inverse formulas, so the value
    // one sets maps back to the position it came from.
    control<ScrollView>("ScrollView_1")->onScroll(call([this] { onScrolled(); }));
    control<SliderBar>("Slider_1")->onChange(call([this](double) { onSlid(); }));
}

// Does the steps of showInScene() by hand, without the fitting, which loadControls() has already
// done.
void StampHistory::show() {
    if (isShow) return;
    addDimLayer(0.25);
    addToScene(kAlbumZ);
    // The sample rows are named by repetition: the second is "ProjectNode_2_Copy" and the fifth
    // ends in four "_Copy". A name that isn't found is passed over.
    std::string name = "ProjectNode_2";
    for (int row = 1; row <= kHistoryPlaceholders; ++row, name += "_Copy")
        if (const Ref<Node> placeholder = findControl(name)) placeholder->setVisible(false);
    isShow = true;
    updateData();
}

void StampHistory::updateData() {
    const auto view = control<ScrollView>("ScrollView_1");
    const int rows = data_.size();
    const double visible = view->height();
    // Three rows need 96 * 3 + 10 = 298. In a view 500 high they fit, so offset becomes 298 - 500
    // = -202, the content grows to 500, and the view's offset is 370 - 288 - 202 = -120.
    double height = kRowHeight * rows + 10;
    double offset = -quor::winFixY();
    const bool fits = height < visible;
    if (fits) {
        offset = height - visible;
        height = visible;
    }
    setShown("Slider_1", !fits);
    // Kept for onScrolled() and onSlid(), which need the content's height to convert between
    // offset and percent.
    innerHeight_ = height;
    view->setContentSize({1080, height});
    view->setOffset({0, 370 - kRowHeight * rows + offset});
    // The low end of the slider stands for the top of the list, so the knob starts there.
    control<SliderBar>("Slider_1")->setPercent(100 * kSliderMargin);
    for (int i = 1; i <= rows; ++i) {
        const StampHistoryEntry& entry = data_[i];
        const auto row = create<StampHistoryNode>();
        const StampRecord* record = StampControl::getInstance().getStampInfoByID(entry.id);
        row->setText("BitmapFontLabel_1", record ? record->name : "");
        row->setPicture("1_1", stamps::stampPicturePath(entry.id));
        row->setText("BitmapFontLabel_1_Copy", historyTimeText(entry.timestamp));
        row->setText("BitmapFontLabel_1_Copy_Copy", historyWayText(entry.way));
        // Positions grow upwards, so the last entry stands on top. In a list too long for the
        // view, offset cancels winFixY() and row 1 lies at 96 - 43 = 53; in a short one, offset
        // pushes the rows up to the top edge.
        row->setPosition(500, kRowHeight * i - 43 - offset - quor::winFixY());
        view->content().addChild(std::move(row), -1);
    }
}

void StampHistory::onScrolled() {
    const auto view = control<ScrollView>("ScrollView_1");
    const double span = view->height() - innerHeight_;
    // The span is 0 when the list fits, and the check avoids dividing by it. With a view of 500
    // and content of 970 the span is -470; an offset of -235 gives 0.5 and puts the slider at 50.
    const double ratio = span == 0 ? 0 : std::clamp(view->offset().y / span, 0.0, 1.0);
    const double margin = 100 * kSliderMargin;
    control<SliderBar>("Slider_1")->setPercent(100 - (margin + ratio * 100 * (1 - 2 * kSliderMargin)));
}

void StampHistory::onSlid() {
    const auto slider = control<SliderBar>("Slider_1");
    const double low = 100 * kSliderMargin;
    const double high = 100 * (1 - kSliderMargin);
    // Holds the knob inside the margins at both ends, writing it back only if clamping moved it.
    // Within them the scale is reversed: the low end gives a ratio of 1, the top of the list, and
    // the high end gives 0, the bottom.
    const double percent = std::clamp(slider->percent(), low, high);
    if (percent != slider->percent()) slider->setPercent(percent);
    const double ratio = (100 - percent - low) / (high - low);
    const auto view = control<ScrollView>("ScrollView_1");
    view->setOffset({0, ratio * (view->height() - innerHeight_)});
}

}
