/*
 * Shows one of four groups of a shared free-spin layout: start, extra spins, winnings or gift.
 * Each show fills in its group and stores the event to be called, then open makes that group the
 * visible one and plays its frames. Closing goes through hide, which picks the frames that match
 * the board.
 */
#include "UI/Dialog/FreeSpinDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kMainBoard = "beituo";
constexpr std::string_view kMoreBoard = "beituo2";
constexpr std::string_view kStartGroup = "group1";
constexpr std::string_view kWinGroup = "group2";
constexpr std::string_view kGiftGroup = "group3";
constexpr std::string_view kBadge = "group4";

/// The number in the file name of a multiple's badge.
std::optional<int> badgeOf(int multiple) {
    // The file number is not always the multiple: 3 shows 5.png and 5 shows 3.png, while 10 shows
    // 10.png. A multiple not listed, such as 1 or 11, has no badge.
    switch (multiple) {
    case 2: return 1;
    case 3: return 5;
    case 5: return 3;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
    case 20: return multiple;
    default: return std::nullopt;
    }
}

}

void FreeSpinDialog::loadControls() {
    root = control(kMainBoard);
    setShown(kBadge, false);
}

void FreeSpinDialog::show(const FreeSpinData& data) {
    event = data.event;
    switch (data.kind) {
    case FreeSpinKind::Start:
        setText("group1/cishu", std::to_string(data.freespin));
        onClick("group1/start", [this] { hide(); });
        setShown(kBadge, data.isDouble);
        // Has to follow the line above, which would hide the badge again when isDouble is false.
        showMultiple(data.multiple);
        return open(kStartGroup, 160);
    case FreeSpinKind::More: setText("beituo2/zi3", std::to_string(data.more)); return open(kMoreBoard, 40);
    case FreeSpinKind::Collect:
        setText("group2/zi2", COIN_PARSER(data.coins));
        onClick("group2/collect", [this] { hide(); });
        showMultiple(data.multiple);
        return open(kWinGroup, 165);
    }
}

void FreeSpinDialog::show(const FreeSpinGift& gift) {
    FONTS::addLabel(control("wtsyfsgn"), {.position = {172, 96}, .scale = 0.4, .name = "count"}, 13,
                    std::to_string(gift.gift_freespin));
    const auto offer = [this](std::string_view button, const Callback<>& choice) {
        // The choice is captured by copy, since the gift may be gone by the time of the press. It
        // becomes the event before hide, so closing reports what the player chose.
        onRelease(button, [this, choice] {
            event = choice;
            hide();
        });
    };
    offer("group3/yes", gift.event_yes);
    offer("group3/later", gift.event_later);
    open(kGiftGroup, 105);
}

void FreeSpinDialog::hide() {
    if (!beginHiding()) return;
    stopTimeLines();
    // The extra-spin board has its own closing frames, and the length of the range played times
    // both the mask and the final hide.
    const double closing = showsMore_ ? runTimeLine(45, 70) : runTimeLine(190, 210);
    hideMask(closing);
    after(closing, [this] { LayoutNode::hide(); });
}

void FreeSpinDialog::open(std::string_view group, int lastFrame) {
    for (const std::string_view name : {kStartGroup, kWinGroup, kGiftGroup, kMoreBoard})
        setShown(name, name == group);
    showsMore_ = group == kMoreBoard;
    // The extra-spin board replaces the main one, so it must not lie under root in the layout, or
    // it would vanish too.
    root->setVisible(!showsMore_);
    showMask();
    runTimeLine(0, lastFrame);
    addToScene();
}

void FreeSpinDialog::showMultiple(std::optional<int> multiple) {
    const auto badge = multiple ? badgeOf(*multiple) : std::nullopt;
    // Without a badge for the multiple, the one that isDouble may have shown stays as it is.
    if (!badge) return;
    setShown(kBadge, true);
    setPicture("group4/1", fmt::format("longfreespin/{}.png", *badge));
}

}
