/*
 * Shows the ranking of players in three tabs, each with its own time points. Control runs one way:
 * a tap on the panel picks a tab in bindTabs, showTab goes on to showTimePoints when
 * LeaderboardControl::checkData agrees, and that selects the first time point, which writes the
 * player's own rank and rebuilds the list. The current tab is kept in index and the current choice
 * in timePoint. Lists here are counted from 1, so tabs, time points and places start at 1.
 */
#include "UI/Social/LeaderboardDialog.h"

#include "Controllers/Social/LeaderboardControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "UI/common/Slider.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "gift/leaderboard.csb";
constexpr int kDialogZ = 2;
constexpr int kDiamondTab = 2;
constexpr double kCloseSeconds = 1.0 / 6;
constexpr double kTimePointStep = 40;
/// In the left column under the time points, clear of the list and of the panel's rim.
constexpr Vec2 kTimeLabelPlace = {110, 60};
constexpr double kNameWidth = 210;
constexpr double kNameWidthBesidePicture = 160;
constexpr double kPictureSize = 41;
/// The frame is shared with the gift lists' taller rows: here it is shrunk to the picture's size, and so keeps clear of
/// the next row's.
constexpr double kFrameSize = kPictureSize + 2;

const List<std::string_view> kTabPictures{"coint", "diamondking", "biggest"};
const List<std::string_view> kCaptions{"yourcoins", "yourdiamonds", "youwon"};
const List<List<std::string_view>> kTimePointNames{
    {"CURRENT", "HISTORY"}, {"TODAY", "YESTERDAY", "ALL TIME"}, {"TODAY", "YESTERDAY", "ALL TIME"}};
/// Where each tab picture ends, as seen from each current tab.
const List<List<double>> kTabLimits{{200, 425, 1000}, {185, 425, 1000}, {195, 385, 1000}};

std::string art(std::string_view file) {
    return fmt::format("gift/leaderboard/{}.png", file);
}

// A larger place has more digits, so it is drawn smaller. With the doubling in addRow and the font
// size of 24, place 9 comes out at 24, place 10 at 19.2 and place 100 at 14.4.
double placeScale(int place) {
    if (place < 10) return 0.5;
    return place < 100 ? 0.4 : 0.3;
}

}

LeaderboardDialog::LeaderboardDialog() : LeaderboardScreen(kLayout) {
    timePoint = 1;
}

std::string LeaderboardDialog::updatedText(int minutes) {
    return fmt::format("Updated {} {} ago", minutes, minutes < 2 ? "min" : "mins");
}

void LeaderboardDialog::loadControls() {
    root = control("tuo1");
    onClick("cha", [this] { hide(); });
    onBack([this] { hide(); });
    bindTabs();
}

// One listener on the whole panel serves all three tabs. The touch is turned into the current tab
// picture's own coordinates, and only heights from 40 to 100 count as the tab strip. Touches are
// not swallowed, so other listeners still get them.
void LeaderboardDialog::bindTabs() {
    const auto panel = control("leaderboard");
    panel->addTouchListener({.ended = call([this](const Touch& touch) {
                                 const auto picture = control(kTabPictures[index]);
                                 const Vec2 local = picture->toLocal(touch.location);
                                 if (local.y < 40 || local.y > 100) return;
                                 const List<double>& limits = kTabLimits[index];
                                 // With tab 1 current the limits are 200, 425 and 1000: x = 300
                                 // passes the first and stops at tab 2. The size check ends the
                                 // walk at the last tab, so a touch beyond 1000 still means tab 3.
                                 int tab = 1;
                                 while (tab < limits.size() && local.x > limits[tab])
                                     ++tab;
                                 if (tab == index) return;
                                 quor::playMusic("game2");
                                 showTab(tab);
                             }),
                             .swallows = false,
                             .isButton = true});
}

void LeaderboardDialog::show() {
    showMask(0.25);
    runTimeLine(0, 25);
    addToScene(kDialogZ);
}

void LeaderboardDialog::hide() {
    // A second close while the first is running ends here, so the time line and the removal start
    // just once. The node is removed only when the mask's fade is over.
    if (!beginHiding()) return;
    LeaderboardControl::getInstance().hideLoading();
    runTimeLine(30, 40);
    hideMask(kCloseSeconds);
    after(kCloseSeconds, [this] { LayoutNode::hide(); });
}

void LeaderboardDialog::showTab(int tab) {
    index = tab;
    for (int picture : kTabPictures.indices())
        setShown(kTabPictures[picture], picture == tab);
    // One node carries the caption of all three tabs. Its width may change with the picture, and
    // updateMySelfView places the score by that width.
    setPicture("yourdiamonds", art(kCaptions[tab]));
    if (list_) list_->content().removeAllChildren();
    if (LeaderboardControl::getInstance().checkData(tab)) showTimePoints();
}

void LeaderboardDialog::showTime(int minutes) {
    if (!timeLabel_)
        timeLabel_ = control("leaderboard")->add<Label>({.position = kTimeLabelPlace}, "", Font::system(14));
    timeLabel_->setText(updatedText(minutes));
}

void LeaderboardDialog::showTimePoints() {
    // The names differ between tabs, so the column is built anew: position 1 sits at 0, position 2
    // at -40 and position 3 at -80. Each box is named by its position, which is how
    // selectTimePoint finds it again.
    if (timePoints_) timePoints_->removeFromParent();
    timePoints_ = control("leaderboard")->add<Node>({.position = {60, 250}});
    const List<std::string_view>& names = kTimePointNames[index];
    for (int position : names.indices()) {
        const Vec2 place = {0, -(position - 1) * kTimePointStep};
        const auto box = timePoints_->add<Button>({.position = place}, art("fuxuankuang0"));
        box->setName(fmt::format("point{}", position));
        timePoints_->add<Label>({.anchor = Vec2{0, 0.5}, .position = place + Vec2{20, 0}}, names[position],
                                Font::system(14));
        quor::addBtnClickEvent(box, call([this, position] {
                                   quor::playMusic("game2");
                                   selectTimePoint(position);
                               }));
    }
    selectTimePoint(1);
}

void LeaderboardDialog::selectTimePoint(int position) {
    timePoint = position;
    for (int point : kTimePointNames[index].indices())
        timePoints_->child<Button>(fmt::format("point{}", point))
            ->setPictures(art(point == position ? "fuxuankuang1" : "fuxuankuang0"));
    const LeaderboardControl& ctl = LeaderboardControl::getInstance();
    updateMySelfView(ctl.getRank(), ctl.getScore());
    loadPlayers();
}

void LeaderboardDialog::updateMySelfView(int rank, double score) {
    setText("leaderboard/myRank", std::to_string(rank));
    const auto caption = control("yourdiamonds");
    const auto own = control<Label>("leaderboard/myScore");
    // The text is set first, as the label's width depends on it. Half of each width plus 10 gives
    // the distance: a caption at 100 that is 80 wide and a score 40 wide put the score at 100 + 40
    // + 10 + 20 = 170.
    own->setText(FONTS::format(score, NumberStyle::TwoDecimals));
    own->setPosition(
        {caption->position().x + caption->size().width / 2 + 10 + own->size().width / 2, caption->position().y});
}

void LeaderboardDialog::loadPlayers() {
    const Value players = LeaderboardControl::getInstance().getCurrentPlayers();
    if (!list_) {
        list_ =
            control("leaderboard")
                ->add<ScrollView>({.anchor = Vec2{0, 0}, .position = {200, 20}}, kListSize, ScrollDirection::Vertical);
        list_->setBounce(true);
    }
    list_->content().removeAllChildren();
    // At least four rows are reckoned, so a short list still fills from the top. With 2 players
    // the content is 180 high, and place 1 sits at 3 * 45 + 22.5 = 157.5.
    const int rows = std::max(players.size(), kLeastRows);
    list_->setContentSize({kListSize.width, rows * kRowHeight});
    for (int place = 1; place <= players.size(); ++place)
        addRow(list_->content(), players[place], place, rows);
    list_->scrollToPercent(0);
}

void LeaderboardDialog::addRow(Node& content, const Value& player, int place, int rows) {
    const auto row = content.add<Node>({.position = {0, (rows - place) * kRowHeight + kRowHeight / 2}});
    const bool isSelf = LeaderboardControl::getPlayerID(player).asInt64() == User::getInstance().user_id.value_or(-1);
    if (isSelf) row->add<Sprite>({.position = {kListSize.width / 2, 0}}, art("Youtuo"));
    row->add<Label>({.position = {25, 0}, .scale = placeScale(place) * 2}, std::to_string(place), Font::system(24));
    const bool top = place <= 3;
    if (top) {
        const LeaderboardControl::PlayerPicture picture = LeaderboardControl::getPlayerPicture(player);
        row->add<LazySprite>({.position = {70, 0}}, picture.url, Size{kPictureSize, kPictureSize}, picture.path);
        // Over the picture, so that its rim still shows once it is shrunk to the picture's size.
        const auto frame = row->add<Sprite>({.position = {70, 0}}, "gift/wanjia.png");
        if (const double side = frame->size().height; side > kFrameSize) frame->setScale(kFrameSize / side);
    }
    std::string name = LeaderboardControl::getPlayerName(player);
    if (isSelf) name += " (You)";
    auto label = create<Label>(name, Font::system(16));
    // Both widths end at the same point, short of the coin at 370: 100 + 160 beside a picture and
    // 50 + 210 without one. A wider name rolls inside a Slider of that width.
    const double width = top ? kNameWidthBesidePicture : kNameWidth;
    const Placement nameAt{.anchor = Vec2{0, 0.5}, .position = {top ? 100.0 : 50.0, 0}};
    if (label->size().width > width)
        row->add<Slider>(nameAt, std::move(label), width, 10, 10)->roll();
    else
        row->addChild(std::move(label))->place(nameAt);
    const bool diamonds = index == kDiamondTab;
    row->add<Sprite>({.position = {370, 0}, .scale = diamonds ? 1.0 : 0.35}, diamonds ? art("baoshi") : "coin.png");
    row->add<Label>({.anchor = Vec2{0, 0.5}, .position = {390, 0}},
                    FONTS::format(LeaderboardControl::getPlayerScore(player).asDouble(), NumberStyle::TwoDecimals),
                    Font::system(16));
}

}
