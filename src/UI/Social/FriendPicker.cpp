/*
 * Shows friends in a scrolling grid and passes the ticked ones to GiftControl. The ticks live in
 * the controller's own records, which currentList returns by reference, while selectFriends is a
 * copy rebuilt from them for counting and sending. The base class owns the table, the search and
 * the ticking; its two subclasses choose the list, draw the slots and move a scroll indicator. A
 * change of ticks follows one path: write bSelected, reload the table so that the rows read it,
 * then call updateView. range_ is the distance that the content can scroll, and the indicators are
 * computed from it.
 */
#include "UI/Social/FriendPicker.h"

#include "Controllers/Social/GiftControl.h"
#include "Event/Event.h"
#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "UI/common/RoundProgress.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr std::string_view kGiftLayout = "new_gift/Layer_playing_friends.csb";
constexpr std::string_view kInviteLayout = "new_gift/Layer_fbk_invite.csb";
constexpr const char* kFolder = "new_gift/";
// These two tags find the row inside a table cell and the picture inside its holder when the cell
// is filled again.
constexpr int kRowTag = 7401;
constexpr int kPictureTag = 7402;
constexpr int kNameWidth = 13;
/// A touch that moved more often than this is a drag of the list.
constexpr int kMostMovesOfATap = 8;
constexpr double kThumbX = 757;

void buttonSound() {
    quor::playMusic("game2");
}

std::string art(std::string_view file) {
    return std::string(kFolder) + std::string(file);
}

}

FriendPicker::FriendPicker(std::string_view layout, Grid grid) : LayoutNode(layout), grid_(grid) {}

void FriendPicker::selectAllFriends(List<FacebookFriend>& list, bool selected) {
    for (FacebookFriend& record : list)
        record.bSelected = selected;
}

// An empty list counts as fully selected, so callers that draw a mark from this must decide what
// an empty list should show.
bool FriendPicker::isSelectAll(const List<FacebookFriend>& list) {
    return std::ranges::all_of(list, &FacebookFriend::bSelected);
}

void FriendPicker::loadControls() {
    root = control("tuo");
    GiftControl::getInstance().cleanSearchText();
    // This must come before the first use of currentList, since the gift picker chooses its tab
    // here. It also creates the scroll indicator that showFriendsView updates further down.
    bindControls();
    selectAllFriends(currentList(), true);
    field_ = control<TextField>("text_input");
    field_->onEdit(call([this](TextField::Event event) {
        // Gaining focus changes no text, and a search at that point would tick all the friends
        // again and undo the player's choices.
        if (event != TextField::Event::Attached) onSearch();
    }));
    showFriendsView();
    updateView();
}

void FriendPicker::onEnter() {
    LayoutNode::onEnter();
    events::addEventListener(EventNames::NTF_RELOAD_FRIENDS, call([this](const Value&) { reload(); }));
}

void FriendPicker::onExit() {
    events::removeEventListenerbyName(EventNames::NTF_RELOAD_FRIENDS);
    LayoutNode::onExit();
}

void FriendPicker::show() {
    quor::showDialog(*this);
}

void FriendPicker::hide() {
    quor::closeDialog(*this);
}

int FriendPicker::rowCount() {
    // Rounds up so that a partly filled last row counts: 7 friends in 3 slots give (7 + 2) / 3 = 3
    // rows, and an empty list gives 0.
    return (currentList().size() + grid_.slots - 1) / grid_.slots;
}

void FriendPicker::showFriendsView() {
    if (table_) {
        // The offset is read before the reload and put back afterwards, so fresh data alone does
        // not move the list.
        const Vec2 offset = table_->offset();
        table_->reload();
        table_->setOffset(offset);
        return;
    }
    const Ref<Node> panel = listPanel();
    table_ = panel->add<TableView>(
        {.anchor = Vec2{0, 0}}, panel->size(), ScrollDirection::Vertical,
        TableSource{.cellLength = grid_.rowHeight,
                    .count = call([this] { return rowCount(); }),
                    .build = call([this](Node& cell, int) {
                        // A cell gets its row layout here once; fill then finds it by tag and
                        // rewrites its contents for whichever list row the cell shows.
                        cell.add<Layout>({.position = {listPanel()->size().width / 2, grid_.rowHeight / 2}},
                                         grid_.rowLayout)
                            ->setTag(kRowTag);
                    }),
                    .fill = call([this](Node& cell, int row) {
                        // Rows count from 1, as positions do: with 2 slots, row 3 starts at 2 * 2
                        // + 1 = 5 and shows friends 5 and 6.
                        displayCellStyle(*cell.childByTag<Layout>(kRowTag), grid_.slots * (row - 1) + 1);
                    })});
    table_->onScroll(call([this] { onRangeChanged(); }));
    initTableViewContentSize();
}

void FriendPicker::displayCellStyle(Node& row, int firstPosition) {
    // Slots past the end of the list are visited too, because showSingleView has to hide what an
    // earlier fill left there.
    for (int slot : range(1, grid_.slots))
        showSingleView(row, slot, firstPosition + slot - 1);
}

void FriendPicker::initTableViewContentSize() {
    // Zero or negative when the rows fit the panel: 4 rows of 55 in a panel 300 high give 220 -
    // 300 = -80. The indicators hide in that case.
    range_ = grid_.rowHeight * rowCount() - listPanel()->size().height;
    initTotalHeight();
}

void FriendPicker::initTotalHeight() {
    if (table_) table_->scrollToPercent(0);
    // Called directly because the indicator must follow the new range even if the table's offset
    // did not change.
    onRangeChanged();
}

void FriendPicker::updateSelectedFriend() {
    selectFriends.clear();
    for (const FacebookFriend& record : currentList())
        if (record.bSelected) selectFriends.push(record);
}

void FriendPicker::updateView() {
    updateSelectedFriend();
    drawMarks();
}

// Redraws after the controller's list has changed, without touching any ticks or rebuilding
// selectFriends.
void FriendPicker::reload() {
    showFriendsView();
    drawMarks();
    const double oldRange = range_;
    range_ = grid_.rowHeight * rowCount() - listPanel()->size().height;
    // showFriendsView kept the old offset, which may not suit the new content. The jump to the
    // start is skipped just when the range is unchanged and the table already stands at its
    // minimum offset.
    if (table_ && (range_ != oldRange || table_->offset().y != table_->minOffset().y)) initTotalHeight();
}

void FriendPicker::selectAllAndRedraw(bool selected) {
    // The ticks are written before the table reloads, as the rows read them while being filled;
    // updateView then recounts from the same records.
    selectAllFriends(currentList(), selected);
    buttonSound();
    if (table_) table_->reload();
    updateView();
}

void FriendPicker::onSearch() {
    GiftControl::getInstance().setSearchText(field_->text(), false, static_cast<GiftControl::FriendList>(searchKind()));
    // A new search result starts with everyone in it ticked, whatever was chosen before.
    selectAllAndRedraw(true);
}

void FriendPicker::toggle(int position) {
    // The position was captured when the slot was filled, and the list may have become shorter
    // since then.
    if (!currentList().has(position)) return;
    FacebookFriend& record = currentList()[position];
    record.bSelected = !record.bSelected;
    if (table_) table_->reload();
    updateView();
}

void FriendPicker::showUserPic(Node& holder, const FacebookFriend& record, double size, std::string_view placeholder) {
    // Cells are refilled as the list scrolls, so the previous friend's picture has to go or the
    // new one would be stacked on it.
    if (const auto old = holder.findChildByTag(kPictureTag)) old->removeFromParent();
    holder
        .add<LazySprite>({.position = holder.size().center()}, record.picture, Size{size, size},
                         std::string(placeholder))
        ->setTag(kPictureTag);
}

// The gift picker.

NewGiftDialog_friends::NewGiftDialog_friends() : FriendPicker(kGiftLayout, {"new_gift/item_friends.csb", 55, 2}) {}

List<FacebookFriend>& NewGiftDialog_friends::currentList() {
    GiftControl& gifts = GiftControl::getInstance();
    return tabType == 1 ? gifts.getCurrentInviteFriends() : gifts.getCurrentFriends();
}

Ref<Node> NewGiftDialog_friends::listPanel() const {
    return control("FriendListLayer/panel");
}

void NewGiftDialog_friends::bindControls() {
    GiftControl& gifts = GiftControl::getInstance();
    // Opens on the invitations just when nobody in the playing list can be shown but somebody can
    // be invited; with both lists empty it stays on tab 0.
    tabType = gifts.getCurrentFriends().empty() && !gifts.getCurrentInviteFriends().empty() ? 1 : 0;
    bar_ = control<SliderBar>("FriendListLayer/bar");
    bar_->onChange(call([this](double percent) {
        // bTable is set while syncSlider moves the bar, so that change is not written back to the
        // table as if the player had dragged the bar.
        if (bTable || !table_ || range_ <= 0) return;
        bSlider = true;
        // The offset runs from -range_ at 0 percent to 0 at 100 percent. With a range of 200, 25
        // percent gives -200 + 50 = -150.
        table_->setOffset({0, -range_ + percent / 100 * range_});
        bSlider = false;
    }));
    onClick("searchAllBtn", [this] { selectAllAndRedraw(!isSelectAll(currentList())); });
    onRelease("sendBtn", [this] { send(); });
    onClick("cancelBtn", [this] {
        field_->setText("");
        GiftControl::getInstance().cleanSearchText();
        // reload recomputes the range for the list without a search, which selectAllAndRedraw does
        // not do.
        reload();
        selectAllAndRedraw(true);
    });
    onClick("PlayingBtn", [this] { switchTab(0); });
    onClick("NoPlayingBtn", [this] { switchTab(1); });
    onClick("closeBtn", [this] {
        buttonSound();
        hide();
    });
    showTab();
}

void NewGiftDialog_friends::showTab() {
    setShown("PlayFriendsLayer", tabType == 0);
    setShown("NoPlayFriendsLayer", tabType == 1);
    setShown("FriendListLayer", !currentList().empty());
}

void NewGiftDialog_friends::switchTab(int tab) {
    // Touching the open tab again must not wipe its search text and ticks.
    if (tab == tabType) return;
    field_->setText("");
    GiftControl::getInstance().cleanSearchText();
    // Set before the calls below, because currentList and searchKind both depend on it, and
    // through them the rows, the range and the ticks.
    tabType = tab;
    showTab();
    if (table_) table_->reload();
    initTableViewContentSize();
    selectAllAndRedraw(true);
}

void NewGiftDialog_friends::send() {
    // Collected again from the ticks, since reload can change the list without refreshing
    // selectFriends.
    updateSelectedFriend();
    GiftControl& gifts = GiftControl::getInstance();
    if (tabType == 0) return gifts.sendCoinsToFBCheck(selectFriends);
    gifts.sendInvite(selectFriends, true);
    selectFriends.clear();
}

void NewGiftDialog_friends::showSingleView(Node& row, int slot, int position) {
    // Null for a slot past the end of the list; such a slot is hidden and nothing further is read.
    const FacebookFriend* record = currentList().has(position) ? &currentList()[position] : nullptr;
    const auto holder = row.descendant(fmt::format("friends_{}", slot));
    holder->setVisible(record != nullptr);
    if (!record) return;
    holder->descendant<Label>("text_1")->setText(quor::getShortName(record->first_name, kNameWidth));
    holder->descendant<Label>("text_2")->setText(quor::getShortName(record->last_name, kNameWidth));
    holder->descendant("dui")->setVisible(record->bSelected);
    showUserPic(*holder->descendant("icon"), *record, 39, "touxiang.png");
    quor::addBtnEvent(holder->descendant<Control>("btn_select"), call([this, position] {
                          buttonSound();
                          toggle(position);
                      }));
}

void NewGiftDialog_friends::drawMarks() {
    control("searchAllBtn")->child("all")->setVisible(isSelectAll(currentList()));
}

void NewGiftDialog_friends::onRangeChanged() {
    syncSlider();
}

// Turns the table's offset into the bar's percentage, the reverse of the bar's change handler.
// With a range of 200, an offset of -150 gives 50 / 200, or 25 percent. An overshoot to -210 is
// clamped to 0.
void NewGiftDialog_friends::syncSlider() {
    if (!bar_) return;
    bar_->setVisible(range_ > 0);
    // bSlider means that the player's drag of the bar caused this scroll, so the bar is already in
    // place. The range check also prevents a division by zero.
    if (range_ <= 0 || bSlider || !table_) return;
    const double fromTop = std::clamp(table_->offset().y + range_, 0.0, range_);
    bTable = true;
    bar_->setPercent(fromTop / range_ * 100);
    bTable = false;
}

void NewGiftDialog_friends::hide() {
    if (isHiding) return;
    if (control("FriendListLayer")->isVisible()) {
        setShown("PlayFriendsLayer/AlreadySendAll", false);
        setShown("NoPlayFriendsLayer/AlreadySendAll", false);
    }
    FriendPicker::hide();
}

// The invite picker.

NewGiftDialog_fbkinvite::NewGiftDialog_fbkinvite()
    : FriendPicker(kInviteLayout, {"new_gift/item_facebook.csb", 87, 3}) {}

List<FacebookFriend>& NewGiftDialog_fbkinvite::currentList() {
    return GiftControl::getInstance().getCurrentInviteFriends();
}

Ref<Node> NewGiftDialog_fbkinvite::listPanel() const {
    return control("panel");
}

void NewGiftDialog_fbkinvite::bindControls() {
    const auto panel = listPanel();
    thumb_ = panel->add<VerticalRoundProgress>({.anchor = anchors::bottomLeft, .position = {kThumbX, 0}},
                                               Widget::VerticalProgress(art("facebook/huatiao4.png")),
                                               create<Sprite>(art("facebook/huatiao3.png")),
                                               create<Sprite>(art("facebook/huatiao1.png")));
    // Ticks everybody if at least one friend is unticked, otherwise unticks everybody.
    const auto toggleAll = [this] { selectAllAndRedraw(!isSelectAll(currentList())); };
    onClick("btn_select", toggleAll);
    onClick("selectAllStatus", toggleAll);
    onClick("btn_send", [this] { send(); });
    onClick("closeBtn", [this] {
        buttonSound();
        field_->setText("");
        GiftControl::getInstance().cleanSearchText();
        hide();
    });
    setText("label_num", "0");
    setText("label_coin", "0");
}

void NewGiftDialog_fbkinvite::send() {
    buttonSound();
    updateSelectedFriend();
    GiftControl::getInstance().sendInvite(selectFriends, true);
    // Cleared before drawMarks, which counts this list, so both numbers return to 0 after sending.
    selectFriends.clear();
    if (table_) table_->reload();
    drawMarks();
}

void NewGiftDialog_fbkinvite::showSingleView(Node& row, int slot, int position) {
    const FacebookFriend* record = currentList().has(position) ? &currentList()[position] : nullptr;
    // The slot's parts are three separate nodes of the row and must be hidden together; the slot
    // number completes each name.
    for (std::string_view part : {"item_{}", "icon_{}", "fb_{}"})
        row.descendant(fmt::format(fmt::runtime(part), slot))->setVisible(record != nullptr);
    if (!record) return;
    const auto item = row.descendant(fmt::format("item_{}", slot));
    item->descendant<Label>("text_1")->setText(record->first_name);
    item->descendant<Label>("text_2")->setText(record->last_name);
    item->descendant("select")->setVisible(record->bSelected);
    showUserPic(*row.descendant(fmt::format("icon_{}", slot)), *record, 60, art("fb_default_statue.jpg"));

    const auto panel = item.as<Control>();
    // The count has to survive between touch phases, so it lives on the heap, shared with the
    // handler. Began resets it: 8 moves still toggle the friend, 9 make it a drag.
    auto moves = std::make_shared<int>(0);
    panel->onTouch(call([this, position, moves](TouchPhase phase) {
        if (phase == TouchPhase::Began) *moves = 0;
        if (phase == TouchPhase::Moved) ++*moves;
        if (phase == TouchPhase::Ended && *moves <= kMostMovesOfATap) toggle(position);
    }));
}

void NewGiftDialog_fbkinvite::drawMarks() {
    const int chosen = selectFriends.size();
    setText("label_num", std::to_string(chosen));
    // Four chosen friends show 4 * 300000 = 1200000 coins.
    setText("label_coin", FONTS::format(chosen * kRewardPerFriend));
    const auto coinLabel = control("label_coin");
    const auto reward = control("rewardcoinslabel");
    // Placed after the text is set, because the coin label's width changes with the number.
    reward->setPosition({coinLabel->position().x + coinLabel->size().width / 2 + 5, reward->position().y});
    // isSelectAll would report true here, so the status button keeps its present pictures.
    if (currentList().empty()) return;
    const bool all = isSelectAll(currentList());
    const auto status = control<Button>("selectAllStatus");
    status->setPictures(art(all ? "facebook/duidui.png" : "facebook/duidui1.png"),
                        art(all ? "facebook/duidui1.png" : "facebook/duidui.png"));
}

void NewGiftDialog_fbkinvite::onRangeChanged() {
    if (!thumb_) return;
    const double height = listPanel()->size().height;
    thumb_->setVisible(range_ > 0);
    if (range_ <= 0 || !table_) return;
    // The thumb's filled share is the visible part of the content: a panel of 300 with a range of
    // 100 gives 300 / 400, or 75 percent.
    thumb_->setPercent(height / (height + range_) * 100);
    const double fromTop = std::clamp(table_->offset().y + range_, 0.0, range_) / range_;
    const double filled = thumb_->size().height * height / (height + range_);
    const double travel = std::max(height - filled, 0.0);
    // Positions count upwards from the panel's bottom. If the thumb is 300 high in that example,
    // 225 is filled and 75 is left to travel: an offset of -100 puts it at 75, the top, and an
    // offset of 0 at the bottom.
    thumb_->setPosition({kThumbX, travel * (1 - fromTop)});
}

void NewGiftDialog_fbkinvite::hide() {
    FriendPicker::hide();
}

}
