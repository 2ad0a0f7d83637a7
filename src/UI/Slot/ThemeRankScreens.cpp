/*
 * Draws three views of a machine's cup ranking: a preview with weekly and all-time lists, the
 * standings that follow a mission, and a goal icon with a progress bar. They read their data from
 * ThemeRankControl, and the preview and the icon register there on entering and sign off on
 * leaving. Both list screens fill their rows through showRow and keep the rows in a member that
 * the table reads by pointer. The standings run as a chain of timed steps, from flying cups to the
 * climb of the player's row, so a changed duration also shifts what follows it.
 */
#include "UI/Slot/ThemeRankScreens.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "UI/common/ScriptList.h"
#include "UI/common/ShakyNode.h"
#include "engine/Clipping.h"
#include "engine/widgets/SliderBar.h"
#include "engine/widgets/TableView.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kRankLayout = "themeRank/themeRank";
constexpr std::string_view kStandingsLayout = "themeRank/missionComplete";
constexpr std::string_view kIconLayout = "themeRank/icon";
constexpr const char* kListCell = "themeRank/common/item";
constexpr const char* kStandingsCell = "themeRank/common/item_2";
constexpr const char* kCup = "themeRank/common/cup.png";
constexpr Size kListSize{480, 254};
constexpr double kRowHeight = 52;
constexpr Size kStandingsSize{390, 200};
constexpr double kStandingsRowHeight = 42;
constexpr double kStandingsCellScale = 0.8;
constexpr Size kPictureSize{41, 41};
constexpr double kSwitchDrop = -340;
constexpr double kCupSpeed = 400;
// Measured inside the "win" node; processFlyingCups converts it to the panel's coordinates.
constexpr Vec2 kFlightStart{198, 28};
// A damaged or huge win must not build a sprite per cup: past this many, the last one brings the rest.
constexpr int kMaxFlyingCups = 20;
constexpr int kNameWidthOnPreview = 23;
constexpr int kNameWidthInStandings = 18;
constexpr int kRankPreviewZ = 101;
constexpr int kShownRankLimit = 1000;

void playClick() {
    quor::playMusic("game2");
}

/// Where a row keeps its parts: a list cell groups its badges and its frames, an own row holds them itself.
struct RowParts {
    Ref<Node> badges;
    Ref<Node> frames;
    Ref<Node> labels;
};

RowParts partsOf(Node& row) {
    if (const auto root = row.findChild("root")) return {root->child("node_label"), root->child("node_frame"), root};
    return {row, row, row};
}

/// Shows a row in one of the list's cells or in an own row.
void showRow(Node& row, const RankRow& data, bool own, bool standings) {
    const RowParts parts = partsOf(row);
    const int rank = data.rank;
    // Ranks 1 to 3 have badges of their own. Other values, including an unranked player's, share
    // badge 4.
    const int shownBadge = rank >= 1 && rank <= 3 ? rank : 4;
    for (int badge = 1; badge <= 4; ++badge)
        if (const auto found = parts.badges->findChild(std::to_string(badge))) found->setVisible(badge == shownBadge);
    if (const auto number = parts.badges->findDescendant<Label>("num")) {
        // List cells are filled again for other rows, so the scale is reset before the ">999" case
        // may shrink it. An own rank of 999 is written out and 1000 becomes ">999"; rows of other
        // players keep their full number.
        number->setScale(1);
        if (own && rank == RankRow::kUnranked) {
            number->setText("-");
        } else if (own && rank >= kShownRankLimit) {
            number->setText(">999");
            number->setScale(0.85);
        } else {
            number->setText(std::to_string(rank));
        }
    }
    const bool first = rank == 1;
    // The own row of the standings uses its two frames the other way round: at rank 1 it shows
    // frame_2, where a list cell shows frame_1.
    const bool firstLook = own && standings ? !first : first;
    parts.frames->child("frame_1")->setVisible(firstLook);
    parts.frames->child("frame_2")->setVisible(!firstLook);
    parts.labels->child<Label>("label_num")->setText(std::to_string(data.cups));
    parts.labels->child<Label>("label_name")
        ->setText(quor::getShortName(data.name, standings ? kNameWidthInStandings : kNameWidthOnPreview));

    const auto icon = parts.frames->child("icon");
    // Filling a cell again would otherwise stack a new picture on the previous player's.
    icon->removeAllChildren();
    const ThemeRankControl::PlayerPicture picture = ThemeRankControl::getPlayerPicture(data.facebook_id);
    if (picture.url.empty())
        icon->add<Sprite>({.position = icon->size().center()}, picture.placeholder)->setFixedSize(kPictureSize);
    else
        icon->add<LazySprite>({.position = icon->size().center()}, picture.url, kPictureSize, picture.placeholder);
}

// The table keeps the pointer to rows, not a copy. The caller must pass a list that outlives the
// table, and rows assigned into it later appear when the cells are next filled.
Ref<TableView> buildList(Node& parent, Size size, double rowHeight, const char* cell, double cellScale,
                         const List<RankRow>* rows, bool standings) {
    return ScriptList{
        .size = size,
        .parent = parent,
        .cellSize = rowHeight,
        .spacing = 0,
        .count = rows->size(),
        .createFunc = parent.call([cell, cellScale, size, rowHeight](Node& row, int) {
            row.add<Layout>({.position = {size.width / 2, rowHeight / 2}, .scale = cellScale, .name = "cell"}, cell);
        }),
        .freshFunc = parent.call([rows, standings](Node& row, int index) {
            // The list behind the pointer can be replaced by a shorter one, so an index past its
            // end leaves the cell as it is.
            if (rows->has(index)) showRow(*row.child("cell"), (*rows)[index], false, standings);
        })}
        .show();
}

}

// The preview.

ThemeRankUI::ThemeRankUI() : LayoutNode(kRankLayout) {}

void ThemeRankUI::loadControls() {
    ThemeRankControl& ranking = ThemeRankControl::getInstance();
    root = control("root");
    locked_ = !ranking.isOpenInLevel();
    setShown("btn_week", false);
    setShown("btn_close", false);
    setText("title", "WEEKLY WORLD CUP");
    const auto logo = control("panel_icon");
    logo->add<Sprite>({.position = logo->size().center()}, ranking.getThemeIcon());
    setShown("lock", locked_);
    setShown("detail", false);
    if (locked_) setText("label_level", std::to_string(ThemeRankControl::getOpenLevel()));
    setText("text_down", "Loading ...");
    setShown("text_challenge", false);
    // Must be set before updateView below, since updateRankView uses the slider to show how far
    // the list scrolls. The same holds for locked_, which decides whether list and slider take
    // touches.
    slider_ = control<SliderBar>("slider");

    showMask(0.15, 255);
    if (!locked_) showSpinner(true);
    updateView();

    onTapAnywhere([this] { onFirstTouch(); });
    const auto leave = [] {
        GiftControl::getInstance().getGiftList();
        ThemeRankControl::getInstance().onCloseBtnHandle();
        LobbyControl::getInstance().initScene("PlayScene");
    };
    onClick("btn_back", leave);
    onBack(leave);
    onClick("btn_top", [this] { switchTo("top"); });
    onClick("btn_week", [this] { switchTo("week"); });
    onClick("btn_rule", [this] { switchTo("rule"); });
    for (const char* enter : {"btn_spin", "btn_close"})
        onClick(enter, [this] {
            ThemeRankControl::getInstance().setStop();
            onChangeView("spin");
        });

    // Binding a button makes it touchable, so these wait until after.
    for (const char* button : {"btn_spin", "btn_top"}) {
        setTouchable(button, false);
        // Half transparent as well as untouchable, until updateBtnView restores both.
        control(button)->setOpacity(128);
    }
    addEnterHandler(call([this] {
        ThemeRankControl::getInstance().setThemeRankUI(*this);
        const auto panel = control("panel");
        // The layout's own position is the goal of the slide: the panel is put 500 to its right
        // and moves back in 0.3 s. The title does the same from 50 above its place.
        const Vec2 at = panel->position();
        panel->setPosition(at + Vec2{500, 0});
        panel->run(act::moveTo(0.3, at));
        root->setOpacity(0);
        root->run(act::fadeIn(0.3));
        const auto title = control("title");
        title->setPosition(title->position() + Vec2{0, 50});
        title->run(act::moveBy(0.3, {0, -50}));
    }));
    addExitHandler(call([] {
        // The control may already be gone when the screen leaves, so its existence is asked first.
        if (ThemeRankControl::hasInstance()) ThemeRankControl::getInstance().closeThemeRankUI();
    }));
}

void ThemeRankUI::onFirstTouch() {
    // Runs once per screen. switchTo also calls it, so pressing a tab counts as the first touch
    // even if the tap elsewhere never came.
    if (std::exchange(touched_, true)) return;
    ThemeRankControl::getInstance().setStop();
    setText("text_down", "Be the only one who chooses your fate!");
    for (const char* text : {"text_down", "text_challenge"}) {
        const auto node = control(text);
        node->setVisible(true);
        node->setOpacity(0);
        node->run(act::fadeIn(0.5));
    }
    setShown("text_touch", false);
}

void ThemeRankUI::updateBtnView() {
    showSpinner(false);
    for (const char* button : {"btn_spin", "btn_top"}) {
        setTouchable(button, true);
        control(button)->setOpacity(255);
    }
    const auto close = control("btn_close");
    close->setVisible(true);
    close->setOpacity(0);
    close->run(act::fadeIn(0.5));
}

void ThemeRankUI::showSpinner(bool shown) {
    // The old spinner goes first in both cases, so asking for it twice does not leave two turning.
    if (spinner_) spinner_->removeFromParent();
    if (!shown) return;
    const auto holder = control("rank/rank");
    spinner_ = holder->add<Node>({.position = holder->size().center(), .scale = 0.8});
    spinner_->add<Sprite>("loading_back.png");
    spinner_->add<Sprite>("loading.png")->run(act::forever(act::rotateBy(1, 360)));
}

void ThemeRankUI::updateView() {
    updateMySelfView();
    updateRankView();
    updateTopThree();
}

void ThemeRankUI::updateMySelfView() {
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    // The own row follows the list on show: the all-time record for the top list, the weekly one
    // otherwise.
    const OwnRankRow& own = isTopType() ? ranking.getMyselfTopData() : ranking.getMyselfData();
    showRow(*control("self"), own, true, false);
}

void ThemeRankUI::updateRankView() {
    ThemeRankControl& ranking = ThemeRankControl::getInstance();
    showSpinner(false);
    if (isTopType()) {
        const auto top = ranking.getTopData();
        // A missing top list means it has not arrived: the table is emptied and the spinner shown.
        // An empty weekly list instead returns early below and leaves the table untouched.
        rows_ = top.value_or(List<RankRow>{});
        if (!top) showSpinner(true);
    } else {
        rows_ = ranking.getRankData();
        if (rows_.empty()) return;
    }

    // The part of the rows that does not fit. Four rows take 208 of 254, so the result is negative
    // and the slider is hidden; ten rows take 520 and leave 266 to scroll.
    const double scrollLength = kRowHeight * rows_.size() - kListSize.height;
    slider_->setVisible(scrollLength > 0);
    if (list_) {
        list_->reload();
        slider_->setPercent(0);
    } else {
        list_ = buildList(*control("rank/rank"), kListSize, kRowHeight, kListCell, 1, &rows_, false);
        list_->onScroll(call([this] {
            // Worked out again on each event, because these handlers are bound once while rows_
            // changes with later updates. The test for a positive length also avoids a division by
            // zero.
            const double length = kRowHeight * rows_.size() - kListSize.height;
            // The offset runs from -length at the top of the list to 0 at its end, and the slider
            // from 0 to 100. With a length of 266, an offset of -133 gives 50. The handler below
            // is the inverse of this.
            if (length > 0) slider_->setPercent(100 - std::abs(list_->offset().y) / length * 100);
        }));
        slider_->onChange(call([this](double percent) {
            const double length = kRowHeight * rows_.size() - kListSize.height;
            if (length > 0) list_->setOffset({0, -(1 - percent / 100) * length});
        }));
    }
    list_->setTouchEnabled(!locked_);
    slider_->setTouchEnabled(!locked_ && scrollLength > 0);
}

void ThemeRankUI::updateTopThree() {
    const List<RankRow> top = ThemeRankControl::getInstance().getTopThreePlayersData();
    for (int place = 1; place <= 3; ++place) {
        const auto icon = control("panel_top")->descendant(fmt::format("icon_{}", place));
        icon->removeAllChildren();
        // With fewer than three players a place has no entry; the empty id then asks for a picture
        // without a player.
        const std::string id = top.has(place) ? top[place].facebook_id : std::string();
        const ThemeRankControl::PlayerPicture picture = ThemeRankControl::getPlayerPicture(id);
        if (picture.url.empty())
            icon->add<Sprite>({.position = icon->size().center()}, picture.placeholder)->setFixedSize(kPictureSize);
        else
            icon->add<LazySprite>({.position = icon->size().center()}, picture.url, kPictureSize, picture.placeholder);
    }
}

void ThemeRankUI::switchTo(std::string_view type) {
    onFirstTouch();
    // Further presses are dropped until the content is back in place a second later. A second run
    // would take a half-dropped position as the place to return to.
    if (std::exchange(switching_, true)) return;
    const auto content = control("content");
    const Vec2 at = content->position();
    // The content changes at the bottom of the drop, between the two moves. The type is copied
    // into a string because the action runs after the caller's view may have ended.
    content->run(act::sequence(act::moveTo(0.5, {at.x, kSwitchDrop}), call([this, type = std::string(type)] {
                                   // Set before onChangeView, which picks its data by this type.
                                   // The rules are not a ranking, so opening them keeps the last
                                   // one, and setButtons still offers its counterpart.
                                   rankType_ = type == "rule" ? rankType_ : type;
                                   onChangeView(type);
                                   setButtons();
                                   // Comes after setButtons, which shows this button
                                   // unconditionally.
                                   if (type == "rule") setShown("btn_rule", false);
                               }),
                               act::moveTo(0.5, at), call([this] { switching_ = false; })));
}

void ThemeRankUI::setButtons() {
    const bool top = isTopType();
    setShown("btn_rule", true);
    setShown("btn_week", top);
    setShown("btn_top", !top);
    control("text_challenge")
        .as<Sprite>()
        ->setPicture(top ? "themeRank/leaderBoard/wenan2.png" : "themeRank/leaderBoard/wenan1.png");
    setText("title", top ? "TOP WORLD CUP" : "WEEKLY WORLD CUP");
}

void ThemeRankUI::onChangeView(std::string_view type) {
    if (type == "spin") {
        // Leaving for the machine ends here, so the panels below are not switched on a screen that
        // is closing.
        ThemeRankControl::getInstance().onEnteTheme();
        return hide();
    }
    const bool rule = type == "rule";
    setShown("rank", !rule);
    setShown("detail", rule);
    // The lock lies over the ranking, so the rules can be read even at a level too low for the
    // ranking.
    setShown("lock", locked_ && !rule);
    if (!rule) {
        updateRankView();
        updateMySelfView();
    }
}

void ThemeRankUI::hide() {
    // Lets one closing through; a second call while the fade runs does nothing.
    if (!beginHiding()) return;
    if (parent())
        for (const Ref<Node>& sibling : parent()->children())
            sibling->setVisible(true);
    run(act::sequence(act::fadeOut(0.25), act::removeSelf()));
    hideMask(0.25);
}

// The standings.

MissionCompleteUI::MissionCompleteUI() : LayoutNode(kStandingsLayout) {}

void MissionCompleteUI::loadControls() {
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    node->place({.position = quor::layoutCenter()});
    complete_ = ranking.isMissionComplete();
    setShown("node_complete", complete_);
    setShown("node_nomal", !complete_);
    // The layout holds both variants. The lookups that follow go through panel_, because parts
    // such as the button exist under the same name in either one.
    panel_ = control(complete_ ? "node_complete" : "node_nomal");
    root = panel_;
    if (complete_) {
        climbs_ = ranking.isNeedToDoLevelUpAnimation();
        const auto win = panel_->descendant("win");
        // Starting places for the entrance: the win 33 too high, the button 60 too low. show moves
        // them back by the same amounts, so the two methods must be changed together.
        win->setPosition(win->position() + Vec2{0, 33});
        win->setVisible(false);
        panel_->descendant("title")->setVisible(false);
        const auto next = panel_->descendant("btn_continue");
        next->setPosition(next->position() - Vec2{0, 60});
        panel_->descendant("guang")->setOpacity(0);
    }
    const auto close = panel_->descendant<Button>("btn_continue");
    quor::addBtnClickEvent(close, call([this] {
                               playClick();
                               hide();
                           }));
    // Placed at the bottom middle of the list, so x = 0 here is the list's centre line, which
    // climb relies on. It is a ShakyNode so that the landing row can shake.
    effects_ = panel_->descendant("rank")->add<ShakyNode>({.position = {kStandingsSize.width / 2, 0}, .z = 10});
    addExitHandler(call([] {
        if (ThemeRankControl::hasInstance()) ThemeRankControl::getInstance().onCloseMissionUI();
    }));
}

void MissionCompleteUI::show() {
    addToScene(kRankPreviewZ);
    showMask(1.0 / 12);
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    const auto self = panel_->descendant("self");
    if (!complete_) {
        // Without a completed mission there is nothing to animate: the current ranking pops up and
        // the method ends.
        showRows(ranking.getRankData());
        showRow(*self, ranking.getMyselfData(), true, true);
        quor::popWin(root);
        return;
    }
    // A climb has to start from the old order, so the new rows wait until it is over. Otherwise
    // the new order is shown from the start.
    showRows(climbs_ ? ranking.getMissionOldData() : ranking.getMissionRankData());
    // Scrolling by hand would move the cells that the climb measures and slides.
    if (climbs_) list_->setTouchEnabled(false);
    showRow(*self, ranking.getMyselfData(), true, true);

    const auto title = panel_->descendant("title");
    title->setVisible(true);
    title->setScaleX(0);
    const auto win = panel_->descendant("win");
    const auto next = panel_->descendant("btn_continue");
    title->run(act::sequence(act::scaleTo(0.2, 1, 1), call([win, next] {
                                 next->run(act::moveBy(0.2, {0, 60}));
                                 win->setVisible(true);
                                 win->setOpacity(0);
                                 win->run(act::spawn(act::fadeIn(0.2), act::moveBy(0.2, {0, -33})));
                             })));
    panel_->descendant("guang")->run(act::fadeIn(1));
    // The title takes 0.2 s and the win another 0.2 s to settle. The cups wait for that, because
    // their start is measured from where the win stands.
    after(0.4, [this] { processFlyingCups(); });
}

void MissionCompleteUI::showRows(const List<RankRow>& rows) {
    // Assigned before the reload, since the table reads its rows from this member.
    rows_ = rows;
    if (list_) return list_->reload();
    list_ = buildList(*panel_->descendant("rank"), kStandingsSize, kStandingsRowHeight, kStandingsCell,
                      kStandingsCellScale, &rows_, true);
    // Set again after the table joins the same parent, to keep the effects in front of it.
    effects_->setZOrder(10);
}

void MissionCompleteUI::processFlyingCups() {
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    const auto self = panel_->descendant("self");
    const auto cup = self->descendant("cup");
    // The win and the cup sit under different nodes, so both points go through world coordinates
    // into the root, where the cups fly.
    const Vec2 start = root->toLocal(panel_->descendant("win")->toWorld(kFlightStart));
    const Vec2 end = root->toLocal(cup->toWorld(cup->size().center()));
    const double dy = std::abs(end.y - start.y);
    // The speed is fixed, so the time follows the distance: 200 units take 0.5 s.
    const double flight = (end - start).length() / kCupSpeed;
    // Missing data or a loss of cups counts as zero, and then no sprite is made.
    const int cups = std::max(ranking.getMissionSelfData() ? ranking.getMissionSelfData()->deltaCups : 0, 0);
    const int before = ranking.getMyselfData().cups;

    const int flown = std::min(cups, kMaxFlyingCups);
    for (int i = 1; i <= flown; ++i) {
        const auto flying = root->add<Sprite>({.position = start, .z = 20}, kCup);
        flying->setOpacity(0);
        const bool last = i == flown;
        // The count is the total to show when this cup lands. With 50 cups before and 35 won, 20
        // fly: the first nineteen show 51 to 69, and the last one jumps to 85.
        const int count = last ? cups : i;
        flying->run(
            act::sequence(act::delay(0.1 * i), act::fadeIn(0.2),
                          act::bezierTo(flight, {end.x + 100, end.y + 0.7 * dy}, {end.x + 70, end.y + 0.3 * dy}, end),
                          call([this, cup, self, count, before, last] {
                              cup->run(act::sequence(act::delay(0.1), act::scaleTo(0.05, 1.2), act::scaleTo(0.05, 1)));
                              self->descendant<Label>("label_num")->setText(std::to_string(before + count));
                              // Without a climb the last cup brings the new order. With one, the
                              // old rows must stay until the climb has used them.
                              if (last && !climbs_) after(0.2, [this] { showNewStandings(); });
                          }),
                          act::removeSelf()));
    }
    // Counted from the start of the flights, not from the last landing, so it also carries on when
    // no cup flies.
    after(flight + 1, [this] {
        const int from = ThemeRankControl::getInstance().getPreRank();
        // A climb needs an old rank below first place that is still within the rows shown;
        // otherwise there is no cell to lift.
        if (climbs_ && from >= 2 && from <= rows_.size()) return climb();
        showNewStandings();
    });
}

void MissionCompleteUI::showNewStandings() {
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    list_->setTouchEnabled(true);
    showRows(ranking.getMissionRankData());
    if (const auto& self = ranking.getMissionSelfData()) showRow(*panel_->descendant("self"), *self, true, true);
}

double MissionCompleteUI::moveToRank(int from, int to) {
    // The time grows more slowly than the distance: 1 rank takes 0.4 s and 32 ranks take 1.6 s. No
    // distance takes no time.
    const double duration = 0.4 * std::pow(std::abs(to - from), 0.4);
    const int rows = rows_.size();
    const double length = kStandingsRowHeight * rows - kStandingsSize.height;
    if (to <= 3 || rows < 3)
        list_->scrollTo(list_->minOffset(), duration);
    else if (to >= rows - 2)
        list_->scrollTo({0, 0}, duration);
    else
        list_->scrollTo({0, (to - 3) * kStandingsRowHeight - length}, duration);
    return duration;
}

bool MissionCompleteUI::isNeedMoveing() const {
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    const int rows = rows_.size();
    const int from = ranking.getPreRank(), to = ranking.getCurRank();
    // True when either rank lies where moveToRank stops at an end of the list, so its cell is off
    // the middle line. With 20 rows, a climb from 15 to 8 gives false and one from 15 to 2 gives
    // true.
    return rows <= 3 || to <= 3 || from >= rows - 2 || to >= rows - 2;
}

void MissionCompleteUI::climb() {
    const ThemeRankControl& ranking = ThemeRankControl::getInstance();
    const int from = ranking.getPreRank(), to = ranking.getCurRank();
    const auto next = panel_->descendant<Button>("btn_continue");
    next->setTouchEnabled(false);
    next->setColor({127, 127, 127});

    // The fresh list stands at its top, so the distance is counted from rank 1. The next step
    // waits half a second beyond the scroll, so that the cell is measured at rest.
    const double toOld = moveToRank(1, from);
    after(toOld + 0.5, [this, from, to, next] {
        const auto oldCell = list_->cellAt(from);
        if (!oldCell) return showNewStandings();
        // The cell stays in the list as a gap, while a copy in the effects layer takes its place
        // and can move freely over the rows.
        oldCell->setVisible(false);
        const Vec2 at = effects_->toLocal(oldCell->toWorld(oldCell->size().center()));
        const auto copy = effects_->add<Layout>({.position = at, .z = 5}, kStandingsCell);
        copy->setScale(kStandingsCellScale);
        OwnRankRow old = ThemeRankControl::getInstance().getMyselfData();
        // The copy stands for a list cell, so it is drawn as one and not as the own row, whose
        // frames are swapped.
        showRow(*copy, old, false, true);
        addSelfFrameAnimation(copy, {.pattern = "themeRank/effect_1/%d.png",
                                     .count = 27,
                                     .fps = 12,
                                     .end = FrameEnd::Loop,
                                     .blend = Blend::Additive})
            .node->setName("glow");
        const Vec2 middle{0, kStandingsSize.height / 2};
        // If both ranks lie on the middle line, the copy waits there while the rows pass beneath
        // it. Otherwise it rises from its cell's own place.
        const Vec2 lift = isNeedMoveing() ? at : middle;
        copy->run(act::spawn(act::scaleTo(0.25, 1.2 * kStandingsCellScale), act::moveTo(0.25, lift)));

        after(0.45, [this, from, to, copy] {
            const double scroll = moveToRank(from, to);
            // A cell that follows the rows rides onto its new place once the list is there; one on the middle line
            // stays put.
            const bool follows = isNeedMoveing();
            if (follows)
                after(scroll + 0.1, [this, to, copy] {
                    // This move ends 0.3 s after the scroll; the badge effect starts at 0.5 s when
                    // the copy follows, so the copy has stopped by then.
                    if (const auto place = list_->cellAt(to))
                        copy->run(act::moveTo(0.2, effects_->toLocal(place->toWorld(place->size().center()))));
                });
            after(scroll + (follows ? 0.5 : 0.1), [this, to, copy] {
                const auto badge = addSelfFrameAnimation(
                    copy, {.pattern = "themeRank/effect_2/%d.png", .count = 22, .fps = 24, .blend = Blend::Additive});
                // A quarter into the effect, the new rank and cups appear in the copy and the own
                // row together, with the effect covering the change.
                after(badge.duration / 4, [this, copy] {
                    const auto& self = ThemeRankControl::getInstance().getMissionSelfData();
                    if (!self) return;
                    showRow(*copy, *self, false, true);
                    showRow(*panel_->descendant("self"), *self, true, true);
                });
                after(badge.duration + 0.1, [this, to, copy] {
                    // The new rank's place is taken before its cell slides away from it.
                    const auto place = list_->cellAt(to);
                    const Vec2 target =
                        place ? effects_->toLocal(place->toWorld(place->size().center())) : copy->position();
                    // Opens the gap by sliding the rows down from the new rank to the one just
                    // above the old. From 6 to 4, rows 4 and 5 move and row 5 fills the hidden
                    // cell's place. On longer climbs six rows are enough, since fewer than five
                    // fit in the view.
                    const int last = std::min(to + 5, ThemeRankControl::getInstance().getPreRank() - 1);
                    for (int row = to; row <= last; ++row)
                        if (const auto cell = list_->cellAt(row))
                            cell->run(act::moveBy(0.2, {0, -kStandingsRowHeight}));
                    // The slide takes 0.2 s, so the copy drops into a gap that is already open.
                    after(0.4, [this, target, copy] {
                        copy->run(act::spawn(act::scaleTo(0.3, kStandingsCellScale),
                                             act::moveTo(0.3, target).ease(ease::in(2))));
                        copy->removeChildByName("glow");
                        const auto settle = addSelfFrameAnimation(
                            copy, {.pattern = "themeRank/effect_3/%d.png", .count = 25, .blend = Blend::Additive});
                        effects_.as<ShakyNode>()->shaky(settle.duration / 4, 3);
                        after(settle.duration, [this] {
                            effects_->removeAllChildren();
                            // Read before the table is removed and given to its successor, so the
                            // rebuilt list does not jump to another part of the ranking.
                            const Vec2 offset = list_->offset();
                            // The climb hid a cell and slid others, and a reloaded list would reuse them as they are.
                            list_->removeFromParent();
                            // Cleared so that showRows builds a new table; with the old reference
                            // it would just reload the one taken off the screen.
                            list_ = {};
                            showRows(ThemeRankControl::getInstance().getMissionRankData());
                            list_->setOffset(offset);
                            const auto next = panel_->descendant<Button>("btn_continue");
                            next->setTouchEnabled(true);
                            next->setColor({255, 255, 255});
                        });
                    });
                });
            });
        });
    });
}

void MissionCompleteUI::hide() {
    if (!beginHiding()) return;
    const double time = quor::popExitWin(root);
    hideMask(time);
    // The base class ends the screen once the panel's exit has played; the mask fades over the
    // same time.
    after(time, [this] { LayoutNode::hide(); });
}

// The goal icon.

namespace {

/// The bar's head rides the top of its fill, a little below it.
Vec2 headPlace(double barHeight, double percent) {
    // With a bar 100 high, the head stands at -52 when empty, at -2 halfway and at 48 when full.
    return {2, -barHeight / 2 - 2 + barHeight * percent / 100};
}

}

ThemeRankIcon::ThemeRankIcon() : LayoutNode(kIconLayout) {}

void ThemeRankIcon::loadControls() {
    root = control("root");
    // The bar and its head are placed from the holder's middle.
    const auto holder = control("panel")->add<Node>({.position = control("panel")->size().center()});
    // The stencil is the bar's own picture, so what is drawn inside stays within the bar's
    // outline.
    const auto clip = holder->add<ClipStencil>(create<Sprite>("themeRank/icon/progress.png"));
    const auto bar = clip->add<LoadingBar>("themeRank/icon/progress.png", 0);
    bar->setSweep(Progress::Sweep::BottomToTop);
    bar_ = bar;
    head_ = holder->add<Sprite>({.position = {2, -bar->height() / 2 - 2}}, "themeRank/icon/light.png");
    updateGoal(ThemeRankControl::getInstance().getTargetWin());
    // Comes after bar_ and head_ are set, since setPercent moves both. The zero duration makes the
    // first value appear without a run.
    setPercent(ThemeRankControl::getInstance().getProgress(), 0);

    // The root spans the ball, the bar and the goal, and a touch anywhere on it asks for the standings.
    addNormalTouchEventToPic(root, call([this] {
                                 // The touch stays bound while the button is off, and is ignored
                                 // here.
                                 if (!enabled_) return;
                                 playClick();
                                 ThemeRankControl::getInstance().showMissionRankOnTouch();
                             }));
    addEnterHandler(call([this] {
        root->setOpacity(0);
        root->run(act::fadeIn(0.3));
        ThemeRankControl::getInstance().setRankIconUI(*this);
    }));
    addExitHandler(call([] {
        if (ThemeRankControl::hasInstance()) ThemeRankControl::getInstance().closeRankIconUI();
    }));
}

void ThemeRankIcon::enableBtn(bool enabled) {
    enabled_ = enabled;
}

void ThemeRankIcon::updateGoal(std::string_view goal) {
    setText("goal", goal);
}

void ThemeRankIcon::updateProgress() {
    const double percent = ThemeRankControl::getInstance().getProgress();
    // The run lasts about a second whatever the value: 1 s for 1 percent and about 1.26 s for 100.
    // At zero the factor makes the duration 0, and the bar is emptied at once.
    setPercent(percent, std::pow(percent, 0.05) * (percent > 0 ? 1 : 0));
}

void ThemeRankIcon::updateNewProgress() {
    // The bar is emptied first, so a new goal fills it from the bottom instead of running back
    // from the old value.
    setPercent(0, 0);
    after(0.1, [this] { updateProgress(); });
}

Rect ThemeRankIcon::headCourse() const {
    // Before the bar and head exist in the tree there are no world positions, and the result is an
    // empty rectangle.
    if (!bar_ || !head_ || !head_->parent()) return {};
    const Node& holder = *head_->parent();
    const double height = bar_->height();
    const Rect now = head_->worldBox();
    const auto at = [&](double percent) {
        // The head's present world box is shifted by the distance to the wanted place, with both
        // points taken through the holder so its scale counts. It works in the middle of a run
        // too, since the starting point is the head's current position.
        const Vec2 shift = holder.toWorld(headPlace(height, percent)) - holder.toWorld(head_->position());
        return Rect{now.x + shift.x, now.y + shift.y, now.width, now.height};
    };
    const Rect empty = at(0), full = at(100);
    // Spans the head's boxes at empty and full. Unscaled, a bar 100 high and a head 10 high give a
    // rectangle 110 high.
    const double left = std::min(empty.x, full.x), bottom = std::min(empty.y, full.y);
    return {left, bottom, std::max(empty.right(), full.right()) - left, std::max(empty.top(), full.top()) - bottom};
}

double ThemeRankIcon::setPercent(std::optional<double> percent, double duration) {
    double wanted = percent.value_or(0);
    // Progress past a full bar starts over: 130 shows as 30 and 200 as 0, while exactly 100 stays
    // full. A missing value counts as 0.
    if (wanted > 100) wanted = std::fmod(wanted, 100);
    percent_ = wanted;
    // A run still going would keep moving the bar or the head towards its old goal.
    bar_->stopAllActions();
    head_->stopAllActions();
    const double height = bar_->height();
    const Vec2 headAt = headPlace(height, wanted);
    if (duration <= 0) {
        bar_.as<LoadingBar>()->setPercent(wanted);
        head_->setPosition(headAt);
        return 0;
    }
    bar_->run(act::progressTo(duration, wanted).ease(ease::out(3.5)));
    // Same duration and easing as the bar, so the head stays on top of the fill all the way.
    head_->run(act::moveTo(duration, headAt).ease(ease::out(3.5)));
    return duration;
}

}
