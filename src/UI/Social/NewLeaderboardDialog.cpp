/*
 * Runs a ranking dialog with three tabs, each offering its own periods. Choosing a tab sets index
 * and, if LeaderboardControl's checkData agrees, opens that tab's first period; choosing a period
 * sets timePoint, refreshes the player's own row and reloads the list. The table and the slider
 * mirror each other, and two flags keep an update of one from returning as a change of the other.
 * Tabs, periods and rows count from 1, which leaves 0 free to mean no tab.
 */
#include "UI/Social/NewLeaderboardDialog.h"

#include "Controllers/Social/LeaderboardControl.h"
#include "UI/Screen.h"
#include "UI/common/LazySprite.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "newleaderboard/leaderboard.csb";
constexpr std::string_view kRowLayout = "newleaderboard/item.csb";
constexpr const char* kRankFont = "newleaderboard/BRITANIC.ttf";
constexpr const char* kTextFont = "newleaderboard/Giacomo_Medium.ttf";
constexpr int kRowTag = 7501;
constexpr int kNameWidth = 30;
constexpr double kPictureSize = 41;
constexpr double kSmallRankScale = 0.8075;
/// Below this the list barely moves, so the bar stays still.
constexpr double kLeastScrollRange = 10;
constexpr int kDiamondTab = 2;

// These three lists run in parallel and are indexed by tab number, so tab 2 is the diamond entry
// in each and must stay in step with kDiamondTab.
const List<std::string_view> kTabPictures{"tab_coins", "tab_diamond", "tab_won"};
const List<std::string_view> kTimePanels{"node_coins", "node_diamond", "node_won"};
// Each name completes the "btn_" and "text_" nodes inside its tab's panel. A name's place in the
// inner list is the position given to selectTimePoint, so reordering changes which period a button
// selects.
const List<List<std::string_view>> kTimePoints{
    {"current", "history"}, {"today", "yesterday", "time"}, {"today", "yesterday", "time"}};

void buttonSound() {
    quor::playMusic("game2");
}

void setFontOf(const Ref<Node>& node, const char* file) {
    if (const auto label = node.as<Label>()) label->setFont({file, label->font().size});
}

}

NewLeaderboardDialog::NewLeaderboardDialog() : LeaderboardScreen(kLayout) {}

// Longer ranks get a smaller scale to fit the same space: 57 stays "57" at 0.85, 250 shrinks to
// 0.8075, and 1000 becomes ">999" at 0.68. A rank of -1 means no place and is written as a dash.
NewLeaderboardDialog::RankText NewLeaderboardDialog::ownRankText(int rank) {
    if (rank == -1) return {"-", 0.85};
    if (rank >= 1000) return {">999", 0.68};
    return {std::to_string(rank), rank >= 100 ? kSmallRankScale : 0.85};
}

void NewLeaderboardDialog::loadControls() {
    root = control("root");
    for (std::string_view name : {"label_time", "time_desc"})
        setFontOf(control(name), kTextFont);
    setText("label_time", "0 mins ago");
    setShown("node_coins", false);
    for (int tab : range(1, 3)) {
        for (int position : kTimePoints[tab].indices()) {
            const std::string suffix(kTimePoints[tab][position]);
            const auto panel = timePanel(tab);
            setFontOf(panel->descendant("text_" + suffix), kTextFont);
            // A click is not forced, so pressing the period already shown plays the sound but
            // reloads nothing.
            onClick(std::string(kTimePanels[tab]) + "/btn_" + suffix, [this, position] {
                buttonSound();
                selectTimePoint(position, false);
            });
        }
    }
    bindTabs();
    onClick("btn_close", [this] {
        buttonSound();
        hide();
    });
    bar_ = control<SliderBar>("bar");
    // The inverse of syncBar: 100 percent is offset 0 and 0 percent is -range_. With a range of
    // 204, 25 percent gives -153. Clearing bTable around setOffset keeps the table's scroll
    // callback from writing the bar back while it is being dragged.
    bar_->onChange(call([this](double percent) {
        if (!bSlider || locked_ || !table_) return;
        bTable = false;
        table_->setOffset({0, -(1 - percent / 100) * range_});
        bTable = true;
    }));
}

void NewLeaderboardDialog::bindTabs() {
    // Shared ownership, because both touch callbacks outlive this call and must see the same
    // starting tab.
    auto began = std::make_shared<int>(0);
    const auto areaAt = [this](Vec2 world) {
        for (int tab : range(1, 3)) {
            const auto area = control(fmt::format("touch_panel_{}", tab));
            const Vec2 local = area->toLocal(world);
            if (local.x >= 0 && local.y >= 0 && local.x <= area->size().width && local.y <= area->size().height)
                return tab;
        }
        return 0;
    };
    node->addTouchListener({.began = call([began, areaAt](const Touch& touch) {
                                *began = areaAt(touch.location);
                                return true;
                            }),
                            .ended = call([this, began, areaAt](const Touch& touch) {
                                const int ended = areaAt(touch.location);
                                // Press and release must both land on a tab, and neither may be
                                // the open one, so a drag that starts elsewhere changes nothing.
                                // The release decides which tab opens.
                                if (*began == 0 || *began == index || ended == 0 || ended == index) return;
                                buttonSound();
                                showTab(ended);
                            }),
                            .swallows = false,
                            .isButton = true});
}

void NewLeaderboardDialog::show() {
    // The panel's layout carries the tablet's vertical margin already.
    setPosition(quor::resSize.center());
    addToScene();
    // The dialog's origin sits at the screen centre, so the mask is moved back by that much to
    // start at the screen's corner.
    showMask(quor::popWin(root), kMaskOpacity, -quor::resSize.center());
    onBack([this] { hide(); });
    // Until a period is selected, the own row shows a dash and a score of 0.
    updateMySelfView(-1, 0);
}

Ref<Node> NewLeaderboardDialog::timePanel(int tab) const {
    return control(kTimePanels[tab]);
}

void NewLeaderboardDialog::showTab(int tab) {
    index = tab;
    for (int picture : kTabPictures.indices())
        setShown(kTabPictures[picture], picture == tab);
    // When checkData returns false, only the tab picture has changed; the old panel and rows stay
    // until showTimePoints is called.
    if (LeaderboardControl::getInstance().checkData(tab)) showTimePoints();
}

void NewLeaderboardDialog::showTime(int minutes) {
    setText("label_time", fmt::format("{} mins ago", minutes));
}

void NewLeaderboardDialog::showTimePoints() {
    for (std::string_view panel : kTimePanels)
        setShown(panel, false);
    timePanel(index)->setVisible(true);
    // Forced, because timePoint may already be 1 from the previous tab, and an unforced call would
    // then return early and leave that tab's rows in place.
    selectTimePoint(1, true);
}

void NewLeaderboardDialog::selectTimePoint(int position, bool force) {
    if (!force && position == timePoint) return;
    timePoint = position;
    const LeaderboardControl& ctl = LeaderboardControl::getInstance();
    updateMySelfView(ctl.getRank(), ctl.getScore());
    const auto panel = timePanel(index);
    for (int point : kTimePoints[index].indices())
        panel->descendant("btn_" + std::string(kTimePoints[index][point]))->child("ok")->setVisible(point == position);
    loadPlayers();
}

void NewLeaderboardDialog::loadPlayers() {
    players = LeaderboardControl::getInstance().getCurrentPlayers();
    // The list is cut at kMostRows: 250 players give 100 rows, while players keeps them all.
    num = std::min(players.size(), kMostRows);
    if (!table_) {
        // The table is created on the first load and reused afterwards. Its callbacks read num and
        // players from this object, so both must be set before it is built or reloaded.
        table_ =
            control("panel_rank")
                ->add<TableView>({.anchor = Vec2{0, 0}}, kTableSize, ScrollDirection::Vertical,
                                 TableSource{.cellLength = kRowHeight,
                                             .count = call([this] { return num; }),
                                             .build = call([](Node& cell, int) {
                                                 cell.add<Layout>({.position = {kTableSize.width / 2, kRowHeight / 2}},
                                                                  kRowLayout)
                                                     ->setTag(kRowTag);
                                             }),
                                             .fill = call([this](Node& cell, int row) { styleRow(cell, row); })});
        table_->onScroll(call([this] { syncBar(); }));
    } else {
        table_->reload();
    }
    // The hidden height of the list. Ten rows give 420 - 216 = 204 and can scroll; five give 210 -
    // 216 = -6, which locks the bar.
    range_ = kRowHeight * num - kTableSize.height;
    locked_ = range_ < kLeastScrollRange;
    bar_->setTouchEnabled(!locked_);
    table_->scrollToPercent(0);
    // The bar's percentage depends on range_, so it is computed again here, after the new range is
    // known.
    syncBar();
}

void NewLeaderboardDialog::syncBar() {
    // The locked_ test also protects the arithmetic below: past it range_ is at least 10, so the
    // clamp bounds are in order and the division is never by zero.
    if (!bTable || locked_ || !table_) return;
    const double offset = std::clamp(table_->offset().y, -range_, 0.0);
    bSlider = false;
    bar_->setPercent(100 - 100 * std::abs(offset) / range_);
    bSlider = true;
}

// Children 1 to 3 are the marks of the first three places, and child 4 holds a written number. A
// rank below 1 is mapped to 4 as well, so that -1 can show its dash.
void NewLeaderboardDialog::showRank(Node& labels, int rank, std::string_view text, double scale) {
    for (int child : range(1, 4))
        labels.child(std::to_string(child))->setVisible(child == std::clamp(rank < 1 ? 4 : rank, 1, 4));
    if (rank >= 1 && rank <= 3) return;
    const auto number = labels.child("4")->descendant<Label>("num");
    number->setFont({kRankFont, number->font().size});
    number->setText(text);
    number->setScale(scale);
}

void NewLeaderboardDialog::showPicture(Node& holder, const Value& player) {
    // The same holder is filled again on later updates, so the old picture goes first or pictures
    // would pile up.
    holder.removeAllChildren();
    const LeaderboardControl::PlayerPicture picture = LeaderboardControl::getPlayerPicture(player);
    const Vec2 middle = holder.size().center();
    if (picture.url.empty())
        holder.add<Sprite>({.position = middle}, picture.path)->setFixedSize({kPictureSize, kPictureSize});
    else
        holder.add<LazySprite>({.position = middle}, picture.url, Size{kPictureSize, kPictureSize}, picture.path);
}

void NewLeaderboardDialog::styleRow(Node& cell, int row) {
    if (row < 1 || row > players.size()) return;
    const Value player = players[row];
    const auto layout = cell.childByTag<Layout>(kRowTag);
    const bool top = row <= 3;
    const auto style = layout->descendant(top ? "style_1" : "style_2");
    // Both styles are set every time, so a cell that held a row of the other style before keeps
    // nothing of it. Only the first three rows have a picture.
    layout->descendant("style_1")->setVisible(top);
    layout->descendant("style_2")->setVisible(!top);
    if (top) {
        style->descendant("frame_1")->setVisible(row == 1);
        style->descendant("frame_2")->setVisible(row != 1);
        showPicture(*style->descendant("icon"), player);
    }
    style->descendant<Label>("label_name")
        ->setText(quor::getShortName(LeaderboardControl::getPlayerName(player), kNameWidth));
    showRank(*layout->descendant("node_label"), row, std::to_string(row), row >= 100 ? kSmallRankScale : 1);
    layout->descendant("icon_diamond")->setVisible(index == kDiamondTab);
    layout->descendant("icon_coin")->setVisible(index != kDiamondTab);
    const auto score = layout->descendant<Label>("label_num");
    score->setFont({kTextFont, score->font().size});
    score->setText(FONTS::format(LeaderboardControl::getPlayerScore(player).asDouble(), NumberStyle::Floor));
}

void NewLeaderboardDialog::updateMySelfView(int rank, double score) {
    const auto own = control("node_myself");
    const RankText text = ownRankText(rank);
    showRank(*own->descendant("node_label"), rank, text.text, text.scale);
    own->descendant("frame_1")->setVisible(rank == 1);
    own->descendant("frame_2")->setVisible(rank != 1);
    own->descendant("icon_diamond")->setVisible(index == kDiamondTab);
    own->descendant("icon_coin")->setVisible(index != kDiamondTab);
    const auto ownScore = own->descendant<Label>("label_num");
    ownScore->setFont({kTextFont, ownScore->font().size});
    ownScore->setText(FONTS::format(score, NumberStyle::Floor));
    own->descendant<Label>("label_name")->setText(quor::getShortName(LeaderboardControl::getSelfName(), kNameWidth));
    const auto socialId = LeaderboardControl::getMySelfFaceBookId();
    // showPicture takes a player record, so the player's own id is wrapped in one: it goes in the
    // fourth place, and the rest stay empty. Without an id the fourth is empty too.
    showPicture(*own->descendant("icon"),
                Value::list({Value(), Value(), Value(), socialId ? Value(*socialId) : Value()}));
}

void NewLeaderboardDialog::hide() {
    if (!beginHiding()) return;
    quor::setEnableRecursiveCascading(*this, true);
    const double closing = quor::popExitWin(root);
    hideMask(closing);
    // Removal waits for the length popExitWin returns, so the closing animation can finish.
    after(closing, [this] { removeFromParent(); });
}

void NewLeaderboardDialog::onExit() {
    // Done here rather than in hide, so the loading indicator goes however the dialog leaves the
    // scene.
    LeaderboardControl::getInstance().hideLoading();
    LayoutNode::onExit();
}

}
