#include "UI/Stamps/StampPage.h"

#include "Controllers/Stamps/StampControl.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampLobby.h"
#include "UI/Stamps/StampScreens.h"
#include "UI/common/ScreenMargins.h"
#include "Utils/ServerTime.h"

namespace casino {
namespace {

constexpr int kSlots = 12;
constexpr int kEmptyZ = 100;
constexpr double kNameWidth = 236;
constexpr std::int64_t kNewSeconds = 86400;

}

StampNode::StampNode(Ref<Node> slot) : node(std::move(slot)) {}

void StampNode::setData(int chapterNumber, int slot) {
    chapter = chapterNumber;
    index = slot;
    updateData();
}

// Looks the slot up again and picks its look: a missing stamp hides picture and ribbon, a single
// copy shows the picture and perhaps the NEW mark, and more copies show the spare count in place
// of the mark.
void StampNode::updateData() {
    const auto picture = node->descendant<Sprite>("12_12");
    const Ref<Node> ribbon = node->descendant("niu_di");
    const Ref<Node> mark = ribbon->descendant("niu_new");
    const auto count = ribbon->descendant<Label>("BitmapFontLabel_1");
    mark->setVisible(false);
    count->setVisible(false);
    const StampControl& album = StampControl::getInstance();
    const StampRecord* record = album.getStampInfo(chapter, index);
    // The id is stored before isNew() runs, because that searches the history by it. A slot
    // without a record gets 0, and the picture is then left unloaded.
    id = record ? record->stamp_id : 0;
    const int owned = album.getStampStatus(id);
    // The picture keeps its size while hidden, since its area takes the taps of a missing stamp too.
    if (id > 0) picture->setPicture(stamps::stampPicturePath(id));
    picture->setVisible(owned > 0);
    ribbon->setVisible(false);
    if (owned <= 0) return;
    if (owned > 1) {
        ribbon->setVisible(true);
        count->setVisible(true);
        // The first copy is the one in the album, so three owned copies read "+2".
        count->setText(fmt::format("+{}", owned - 1));
    } else if (isNew()) {
        ribbon->setVisible(true);
        mark->setVisible(true);
    }
}

bool StampNode::isNew() const {
    const StampHistoryEntry* entry = StampControl::getInstance().findStampInHistory(id);
    // A stamp without a history entry isn't new. The bound is inclusive: 86400 seconds after the
    // win the mark still shows, at 86401 it is gone.
    return entry && quor::getServerTimeStamp() - entry->timestamp <= kNewSeconds;
}

void StampNodeEmpty::loadControls() {
    // The five groups stand for ratings of one to five stars. Their sprites turn grey once here;
    // updateData() then shows the group whose number equals the record's star.
    for (int group = 1; group <= 5; ++group)
        for (const Ref<Node>& star : control(fmt::format("Node_{}", group))->children())
            if (const Ref<Sprite> sprite = star.as<Sprite>()) sprite->setPicture("stamp/res/hui_xing.png");
}

void StampNodeEmpty::setData(int chapter, int index, std::optional<int> season) {
    season_ = season.value_or(StampControl::getInstance().curAlbum);
    chapter_ = chapter;
    index_ = index;
    updateData();
}

void StampNodeEmpty::updateData() {
    const StampRecord* record = stampConfig().stamp(season_, chapter_, index_);
    if (!record) return;
    setPicture("hui_jin", record->isGold() ? "stamp/res/hui_jin.png" : "stamp/res/hui.png");
    for (int group = 1; group <= 5; ++group)
        setShown(fmt::format("Node_{}", group), group == record->star);
    const StampLocation place = getStampLocation(record->stamp_id);
    const auto icon = control<Sprite>("logo_dragon");
    icon->setPicture(stamps::chapterIconPath(place.album, place.page));
    icon->setGrey(true);
    const auto name = control<Label>("BitmapFontLabel_1");
    name->setText(record->name);
    // Back to full size first, or a short name would inherit the shrink of a longer one shown
    // earlier. A name 295 wide is scaled by 236 / 295 = 0.8.
    name->setScale(1);
    if (name->width() > kNameWidth) name->setScale(kNameWidth / name->width());
}

void StampPage::loadControls() {
    // The chapter's backdrop reaches the edges of a screen wider than the design, whichever chapter it shows.
    if (const Ref<Sprite> backdrop = findControl<Sprite>("Sprite_123"))
        fillScreenMargins(*backdrop, MarginFill::Mirror, {.left = true, .right = true});
    onClick("btn_close", [this] { closeAlbum(); });
    onClick("btn_left", [this] { changePage(chapter_ - 1); });
    onClick("btn_right", [this] { changePage(chapter_ + 1); });
    onClick("btn_back", [this] { backToAlbum(); });
    // Unlike btn_back, the back key leaves without running the callback; it must release the
    // album's block itself.
    onBack([this] {
        if (lobby) lobby->isBlock = false;
        hide();
    });
    // Slots count from 1, and the push order makes nodes_[slot] and emptyNodes_[slot] match
    // ProjectNode_{slot}.
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Ref<Node> holder = control(fmt::format("ProjectNode_{}", slot));
        nodes_.push(StampNode(holder));
        const auto empty = holder->add<StampNodeEmpty>({.position = {0, -quor::winFixY()}, .z = kEmptyZ});
        emptyNodes_.push(empty);
        const Ref<Node> picture = holder->descendant("12_12");
        // Accepting the touch at its start lets the release arrive, and the release is tested
        // again, so a finger that has slid off the picture opens nothing.
        picture->addTouchListener({.began = call([](const Touch&) { return true; }),
                                   .ended = call([this, slot, picture](const Touch& touch) {
                                       if (picture->hitTest(touch.location)) showStamp(slot);
                                   }),
                                   .insideOnly = true,
                                   .whenHidden = true,
                                   .isButton = true});
    }
}

// Brings the page up without filling it; the slots, the prize and the finish label wait for
// setData().
void StampPage::show() {
    if (isShow) return;
    showInScene(kAlbumZ);
    setShown("finish_lable", false);
    const int season = StampControl::getInstance().curAlbum;
    setShown("Node_1.0", season == 1);
    setShown("Node_2.0", season == 2);
}

// changePage() clamps before it comes here, so 0 becomes 1 and 13 becomes 12. A direct caller has
// to keep to 1 to 12 itself.
void StampPage::setData(int chapter) {
    chapter_ = chapter;
    const StampControl& album = StampControl::getInstance();
    const bool complete = album.isPageComplete(chapter);
    setShown("BitmapFontLabel_13", !complete);
    setShown("BitmapFontLabel_13_Copy", !complete);
    setShown("finish_lable", complete);
    for (int slot = 1; slot <= kSlots; ++slot) {
        // This must precede the status check below, which reads the id that this call resolves.
        nodes_[slot].setData(chapter, slot);
        emptyNodes_[slot]->setData(chapter, slot);
        emptyNodes_[slot]->setVisible(album.getStampStatus(nodes_[slot].id) == 0);
    }
    updateData();
}

void StampPage::updateData() {
    const StampControl& album = StampControl::getInstance();
    const int season = album.curAlbum;
    setPicture("icon_actic", stamps::chapterIconPath(season, chapter_));
    setPicture("Sprite_123", fmt::format("{}/stamp/{}_di.png", stampConfig().stampResPath.clamped(season), chapter_));
    setShown("btn_left", chapter_ != 1);
    setShown("btn_right", chapter_ != kStampChapters);
    const auto prize = control<Label>("BitmapFontLabel_13_Copy");
    prize->setText(FONTS::formatFull(album.getAlbumPrize(false, season, chapter_)));
    stamps::addCoinShine(*prize, {-39, 48});
}

void StampPage::showStamp(int index) {
    const auto card = create<StampInfomation>();
    card->show();
    card->setData(chapter_, index);
}

void StampPage::hide() {
    // A call that beginHiding() refuses changes nothing, so repeated closing doesn't start the
    // base hide again.
    if (!beginHiding()) return;
    isShow = false;
    LayoutNode::hide();
}

}
