/*
 * Runs a dialog with tabs for sending gifts, picking friends and collecting gifts; it draws what
 * the controller ctl holds and passes the player's actions back to it. setStatus sets the opening
 * tab and showTab moves between tabs, so status remembers where the dialog began while index is
 * the tab on view. Friends are tracked by list position, counted from 1, in ticked_ and checks_,
 * which must stay in step. Gift rows are tracked by gift key in rows_, so that single rows can be
 * changed or removed without a rebuild. loadControls has to run before any tab is shown, as it
 * creates the notice that showTab refreshes.
 */
#include "UI/Social/GiftDialog.h"

#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "UI/common/Slider.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "gift/gift.csb";
constexpr const char* kDefaultPicture = "fb_default_statue.jpg";
constexpr const char* kOneGiftNotice = "ONLY 1 GIFT PER FRIEND EACH DAY";
/// The notice and the gifts' descriptions.
constexpr int kTextFont = 15;
constexpr int kDialogZ = 2;
constexpr int kChooserZ = 5;
constexpr double kPictureSize = 50;
constexpr double kNameWindow = 120;
constexpr Size kFriendView = {800, 236};
constexpr double kFriendViewY = 108;
constexpr Size kGiftView = {800, 260};
constexpr double kGiftViewY = 85;
constexpr double kLeftFriendX = 80;
constexpr double kRightFriendX = 375;
// Within a friend's slot: the left column's picture stays clear of the frame's rim, the name clear of the picture.
constexpr Vec2 kFriendPicture{-15, 0};
constexpr Vec2 kFriendName{20, 0};
constexpr double kCloseSeconds = 1.0 / 6;

// Both arrays follow the order of the Status values, which start at 1 for the first entry; showTab
// relies on this, and show uses the indices 0 and 2.
const char* const kHeaders[] = {"sendgifts", "search", "collectgift"};
const char* const kPanels[] = {"sendgiftspanel", "searchpanel", "collectgiftspanel"};

std::string art(std::string_view file) {
    return fmt::format("gift/{}.png", file);
}

void buttonSound() {
    quor::playMusic("game2");
}

Ref<Node> picture(Node& parent, Vec2 place, const std::string& url) {
    return parent.add<LazySprite>({.position = place}, url, Size{kPictureSize, kPictureSize}, kDefaultPicture);
}

}

GiftDialog::GiftDialog(GiftControl_v0& controller) : LayoutNode(kLayout), ctl(controller) {}

void GiftDialog::loadControls() {
    root = control("tuo1");
    // Above the frame's lower border, which the line would otherwise run through.
    notice_ = FONTS::addLabel(root, {.position = {400, 42}}, kTextFont, "", 24);
    notice_->setColor({120, 120, 120});
    onClick("cha", [this] { close(); });
    onBack([this] { close(); });
    onClick("senfreecoins", [this] {
        ctl.setGiftType(1);
        switchTab(Status::Friends);
    });
    onClick("sendfreespins", [this] { ctl.invite(); });
    onClick("wuliwu/sendgifts", [this] { switchTab(Status::Send); });
    onClick("wuliwu/invitefriends", [this] { ctl.invite(); });
    onClick("selectAll", [this] {
        // One press sets all the ticks to the opposite of selectAll. The member itself is left to
        // updateSendState, which derives it from the ticks.
        const bool ticked = !selectAll;
        for (int position : ticked_.indices()) {
            ticked_[position] = ticked;
            checks_[position]->setPictures(art(ticked ? "search/gou1" : "search/gou0"));
        }
        updateSendState();
    });
    onClick("searchpanel/send", [this] {
        List<int> positions;
        // The controller receives positions in its current friend list, not the records, so the
        // ticks must match that list when this runs.
        for (int position : ticked_.indices())
            if (ticked_[position]) positions.push(position);
        ctl.sendByIndex(positions);
    });
    const auto field = control<TextField>("textField");
    field->onEdit(call([this, field](TextField::Event event) {
        // The search waits until the field loses focus instead of running for each typed
        // character.
        if (event == TextField::Event::Detached) ctl.setSearchText(field->text(), false);
    }));
    onClick("cha1", [this, field] {
        field->setText("");
        ctl.setSearchText("", true);
    });
}

void GiftDialog::setStatus(Status opening) {
    // Stays fixed while the player changes tabs; close compares it with index to tell going back
    // from leaving.
    status = opening;
    showTab(opening);
    if (opening == Status::Collect) {
        showGiftNumber();
        buildGiftList();
    }
}

void GiftDialog::show() {
    showMask(0.25);
    runTimeLine(0, 25);
    addToScene(kDialogZ);
    // The headers of the send and collect tabs switch by where they are touched.
    for (const auto& [header, to] : {std::pair{0, Status::Collect}, std::pair{2, Status::Send}}) {
        const auto area = control(kHeaders[header]);
        // The touch is claimed when it begins anywhere on the header; which part was meant is
        // decided when it ends.
        area->addTouchListener({.began = call([area](const Touch& touch) { return area->hitTest(touch.location); }),
                                .ended = call([this, area, to](const Touch& touch) {
                                    const double x = area->toLocal(touch.location).x;
                                    // Measured in the header's own coordinates: on the send header
                                    // an x of 300 opens the collect tab, and on the collect header
                                    // an x of 100 opens the send tab.
                                    const bool hit = to == Status::Collect ? x > 200 && x < 425 : x < 184;
                                    // Both listeners stay attached while their headers are hidden,
                                    // so a touch asking for the tab already open is dropped.
                                    if (!hit || index == to) return;
                                    buttonSound();
                                    showTab(to);
                                }),
                                .swallows = false,
                                .isButton = true});
    }
}

void GiftDialog::showTab(Status tab) {
    index = tab;
    for (int which : range(0, 2)) {
        const bool shown = static_cast<int>(tab) == which + 1;
        setShown(kHeaders[which], shown);
        setShown(kPanels[which], shown);
    }
    // Built on the first visit and kept, so the ticks and the scroll position survive a change of
    // tab.
    if (tab == Status::Friends && !friendList_) loadFriends();
    if (tab == Status::Collect) {
        const bool empty = ctl.giftList().empty();
        setShown("wuliwu", empty);
        setShown("youliwu", !empty);
    }
    refreshNotifyText();
}

void GiftDialog::switchTab(Status tab) {
    runTimeLine(25, 35);
    // The panels are swapped 7/60 of a second, about 0.12, after the leaving frames 25 to 35
    // start; then the entry frames 0 to 25 play with the new tab in place.
    after(7.0 / 60, [this, tab] {
        runTimeLine(0, 25);
        showTab(tab);
    });
}

void GiftDialog::close() {
    // From the friends tab this goes back to the send tab, unless the dialog was opened on the
    // friends tab, in which case it closes.
    if (status != Status::Friends && index == Status::Friends) return switchTab(Status::Send);
    hide();
}

void GiftDialog::hide() {
    // The close button and the back key can both arrive while the dialog is leaving; the
    // controller must be told once.
    if (!beginHiding()) return;
    ctl.closeUI();
    // The back key still reaches the hidden dialog while the theme chooser shows: leaving takes the chooser too.
    if (chooser_) chooser_->removeFromParent();
    if (giftList_) giftList_->setVisible(false);
    runTimeLine(30, 40);
    hideMask(kCloseSeconds);
    // The base method runs when the mask's fade is over, as both use the same duration.
    after(kCloseSeconds, [this] { LayoutNode::hide(); });
}

void GiftDialog::refreshNotifyText() {
    if (index != Status::Collect) return notice_->setText(kOneGiftNotice);
    // With no gifts the notice is blank, since a remaining allowance would mean nothing beside the
    // empty panel.
    notice_->setText(
        ctl.giftList().empty() ? "" : fmt::format("You can accept {} more coin gifts today.", ctl.gift_chance_today));
}

void GiftDialog::showGiftNumber() {
    const int left = ctl.giftList().size();
    setShown("youliwu/tishi", left > 0);
    setText("youliwu/tishi/text", std::to_string(left));
}

// Friends.

void GiftDialog::loadFriends() {
    const List<FacebookFriend>& friends = ctl.getCurrentFriends();
    // Ticks, buttons and list are rebuilt together, because a position must mean the same friend
    // in each of them.
    ticked_ = List<bool>::filled(friends.size(), true);
    checks_.clear();
    if (friendList_) friendList_->removeFromParent();
    friendList_ = control("searchpanel")
                      ->add<ScrollView>({.anchor = Vec2{0, 0}, .position = {0, kFriendViewY}}, kFriendView,
                                        ScrollDirection::Vertical);
    friendList_->setBounce(true);
    // Two friends share a row, rounded up: 5 friends need (5 + 1) / 2 = 3 rows. The minimum keeps
    // a short list at the top of the view, as places are counted down from the content's height.
    const int rows = std::max((friends.size() + 1) / 2, kLeastRows);
    friendList_->setContentSize({kFriendView.width, rows * kFriendRow});
    for (int position : friends.indices()) {
        // Odd positions go left and even ones right: 3 and 4 both give row 2. Since y grows
        // upwards, with 4 rows the first is centred at 3.5 row heights and the last at 0.5.
        const int row = (position + 1) / 2;
        const bool left = position % 2 == 1;
        addFriend(friendList_->content(), position,
                  {left ? kLeftFriendX : kRightFriendX, (rows - row) * kFriendRow + kFriendRow / 2});
        // The left friend draws the divider for the whole row, so a row gets one even if its right
        // slot is empty; the bottom row has none.
        if (left && row != rows)
            friendList_->content().add<Sprite>({.position = {kFriendView.width / 2, (rows - row) * kFriendRow}},
                                               art("sendgifts/fenlanxian"));
    }
    selectAll = true;
    // With no friends this leaves selectAll false and the send button disabled.
    updateSendState();
}

void GiftDialog::addFriend(Node& content, int position, Vec2 place) {
    const FacebookFriend& record = ctl.getCurrentFriends()[position];
    const auto slot = content.add<Node>({.position = place});
    slot->add<Sprite>({.position = kFriendPicture}, art("wanjia"));
    picture(*slot, kFriendPicture, GiftControl_v0::getFriendPicture(record));
    auto name = create<Label>(record.name, Font::system(16));
    // The name is measured before it is moved into its parent: wider than 120 it rolls inside a
    // window, otherwise it stands still at the same place.
    if (name->size().width > kNameWindow)
        slot->add<Slider>({.anchor = Vec2{0, 0.5}, .position = kFriendName}, std::move(name), kNameWindow, 10, 10)
            ->roll();
    else
        slot->addChild(std::move(name))->place({.anchor = Vec2{0, 0.5}, .position = kFriendName});
    const auto check = slot->add<Button>({.position = {180, 0}}, art("search/gou1"));
    // Friends are added in list order, so the button's index here equals the friend's position.
    checks_.push(check);
    quor::addBtnEvent(check, call([this, position, check] {
                          buttonSound();
                          ticked_[position] = !ticked_[position];
                          check->setPictures(art(ticked_[position] ? "search/gou1" : "search/gou0"));
                          updateSendState();
                      }));
}

void GiftDialog::updateSendState() {
    const bool any = std::ranges::any_of(ticked_, [](bool tick) { return tick; });
    // The check for an empty list is needed because all_of is true for one. With two of three
    // friends ticked, sending is enabled but the select-all box is off.
    const bool all = !ticked_.empty() && std::ranges::all_of(ticked_, [](bool tick) { return tick; });
    selectAll = all;
    control<Control>("searchpanel/send")->setEnabled(any);
    control<Button>("selectAll")->setPictures(art(all ? "search/fuxuankuang1" : "search/fuxuankuang0"));
}

// Gifts.

void GiftDialog::buildGiftList() {
    // Later changes edit the existing rows through removeLine, removeGiftBack and showTomorrow.
    if (giftList_) return;
    const List<GiftRecord>& gifts = ctl.giftList();
    giftList_ = control("youliwu")->add<ScrollView>({.anchor = Vec2{0, 0}, .position = {0, kGiftViewY}}, kGiftView,
                                                    ScrollDirection::Vertical);
    giftList_->setBounce(true);
    const int rows = std::max(gifts.size(), kLeastRows);
    giftList_->setContentSize({kGiftView.width, rows * kGiftRow});
    for (int place : gifts.indices())
        addGiftRow(giftList_->content(), gifts[place], place, rows);
    ctl.refreshAvailableFriends();
}

void GiftDialog::addGiftRow(Node& content, const GiftRecord& gift, int place, int rows) {
    // The handlers keep a copy of the key, not the gift, because the record may be gone from the
    // controller's list by the time a button is pressed.
    const int key = gift.key;
    // The row's origin is its lower edge: with 5 rows the first gift starts 4 row heights up and
    // its parts are placed above that, with the divider at 0.
    const auto row = content.add<Node>({.position = {0, (rows - place) * kGiftRow}});
    row->add<Sprite>({.position = {120, kGiftRow / 2}}, art("wanjia"));
    picture(*row, {120, kGiftRow / 2}, ctl.getFriendPictureByGift(gift));
    row->add<Label>({.anchor = Vec2{0, 0.5}, .position = {160, 44}}, ctl.getFriendName(gift), Font::system(20));
    FONTS::addLabel(row, {.anchor = Vec2{0, 0.5}, .position = {160, 20}}, kTextFont,
                    GiftControl_v0::getGiftDescription(gift), 20);
    GiftRow parts{.row = row};
    // Other types leave giftBack null, which the methods that remove buttons check for.
    if (gift.type == COIN) {
        const auto back =
            row->add<Button>({.position = {560, kGiftRow / 2}}, art("sendgifts/giftback"), art("sendgifts/giftback2"));
        quor::addBtnEvent(back, call([this, key] {
                              buttonSound();
                              ctl.giftback(key);
                          }));
        parts.giftBack = back;
    }
    const auto collect = row->add<Button>({.position = {690, kGiftRow / 2}}, art("sendgifts/collect1"),
                                          art("sendgifts/collect2"), art("sendgifts/collect3"));
    quor::addBtnEvent(collect, call([this, key, collect] {
                          buttonSound();
                          // Disabled and dimmed to about half before the controller is called, so
                          // a second press cannot ask for the same gift again.
                          collect->setEnabled(false);
                          collect->setOpacity(128);
                          ctl.collect(key);
                      }));
    parts.collect = collect;
    row->add<Sprite>({.position = {kGiftView.width / 2, 0}}, art("sendgifts/fenlanxian"));
    rows_[key] = parts;
    order_.push(key);
}

void GiftDialog::removeLine(int key) {
    const auto found = rows_.find(key);
    if (found == rows_.end()) return;
    // Read before the row is removed and erased, since found is invalid after that.
    const double removedY = found->second.row->position().y;
    found->second.row->removeFromParent();
    rows_.erase(found);
    if (const auto place = order_.indexOf(key)) order_.removeAt(*place);
    // Rows below the gap have a smaller y and move up by one row height: if the removed row stood
    // at 3 heights, the one at 2 moves to 3. Rows above stay put.
    for (auto& [other, parts] : rows_)
        if (parts.row->position().y < removedY) parts.row->run(act::moveBy(0.2, {0, kGiftRow}));
}

void GiftDialog::removeGiftBack(int key) {
    const auto found = rows_.find(key);
    if (found == rows_.end() || !found->second.giftBack) return;
    found->second.giftBack->removeFromParent();
    // Null marks the button as gone, so a repeated call stops at the check above.
    found->second.giftBack = nullptr;
}

void GiftDialog::showTomorrow() {
    if (!giftList_) return;
    for (auto& [key, parts] : rows_) {
        // Pointers to the stored fields, so that setting null here changes the entry in rows_ and
        // not a copy.
        for (Ref<Node>* button : {&parts.giftBack, &parts.collect})
            if (*button) {
                (*button)->removeFromParent();
                *button = nullptr;
            }
        // The sprite is looked up by name, so a second call does not add another one to the same
        // row.
        if (!parts.row->findDescendant("tocollect"))
            parts.row->add<Sprite>({.position = {690, kGiftRow / 2}, .name = "tocollect"}, art("sendgifts/tocollect"));
    }
}

void GiftDialog::selectTheme() {
    // The dialog is hidden, not removed, because the controller still works with it; the chooser
    // is therefore a child of the scene and would not disappear along with the dialog.
    setVisible(false);
    const auto chooser = quor::scene()->add<ColorLayer>({.z = kChooserZ}, Color{0, 0, 0, 160});
    chooser_ = chooser;
    chooser->addTouchListener({});
    chooser->add<Sprite>({.position = {400, 235 + quor::winFixY()}}, art("1"));
    const auto frame =
        chooser->add<Panel>({.anchor = Vec2{0, 0}, .position = {50, 75 + quor::winFixY()}}, Size{700, 340});
    // Whatever the controller puts into the frame is cut off at its 700 by 340 area.
    frame->setClipping(true);
    ctl.selectTheme(*frame);
}

}
