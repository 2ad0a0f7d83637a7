/*
 * Lays out a dialog with the player's biggest win and, under each star's place, either an earned
 * mark or the win still needed, then logs how many stars count as earned. The content is handed
 * over when the dialog is made and is not refreshed while it is open.
 */
#include "UI/Slot/StarDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

const List<Vec2> kStarPlaces{{-163, -5}, {-1, -1}, {157, -3}};
constexpr double kRowHeight = 22;

// Whole multiples lose their decimals: 3000 in units of 1000 gives "3", while 2,500,000 in
// millions gives "2.50". A unit of 1 divides evenly, so small amounts stay whole.
std::string inUnits(Coins amount, Coins unit) {
    if (amount % unit == 0) return std::to_string(amount / unit);
    return fmt::format("{:.2f}", static_cast<double>(amount) / static_cast<double>(unit));
}

}

void StarDialog::initLayout() {
    root->setPosition(400, 230 + lift_);
    root->add<Sprite>(folder_ + "back.png");
    addCloseButton({.position = {-5, -123}, .name = "ok"}, folder_ + "Okay");
    addCloseButton({.position = {244, 105}, .name = "close"}, "close");
    FONTS::addLabel(root, {.position = {0, -183}, .name = "max_win"}, 12,
                    "The Biggest win in this game: " + COIN_PARSER(content_.maxWin), 14)
        ->setColor({133, 231, 230});

    int earned = 0;
    for (int index : content_.thresholds.indices()) {
        // Indices start at 1, so the three columns fall at x = -160, 0 and 160.
        const Vec2 below{160.0 * (index - 2), -70};
        if (content_.thresholds[index] < content_.maxWin) {
            ++earned;
            root->add<Sprite>({.position = kStarPlaces[index]}, fmt::format("{}dialog_star{}.png", folder_, index));
            root->add<Sprite>({.position = below}, folder_ + "earned.png");
        } else {
            addNeedRow(below, content_.thresholds[index]);
        }
    }
    LoginControl::getInstance().addLog("K0C", Value::map({{"themeid", content_.themeId}, {"star", earned}}));
}

void StarDialog::addCloseButton(const Placement& placement, const std::string& picture) {
    root->add<Button>(placement, picture + ".png", picture + "_press.png")->onClick(call([this] { hide(); }));
}

void StarDialog::addNeedRow(Vec2 position, Coins threshold) {
    const Ref<Node> row = root->add<Node>({.anchor = anchors::center, .position = position});
    double width = 0;
    // Puts a piece at the row's current right edge and widens the row by it, so the calls must
    // follow the reading order from left to right.
    const auto append = [&](const Ref<Node>& piece, double raise = 0) {
        piece->place({.anchor = anchors::left, .position = {width, kRowHeight / 2 + raise}});
        width += piece->boundingBox().width;
    };

    const Coins unit = threshold >= 1'000'000 ? 1'000'000 : threshold >= 1000 ? 1000 : 1;
    append(row->add<Sprite>(folder_ + "need.png"));
    append(FONTS::addLabel(row, {}, 6, inUnits(threshold, unit)), 2);
    if (unit > 1) append(row->add<Sprite>(folder_ + (unit == 1000 ? "k.png" : "m.png")));
    // The width is known once the last piece is in. Setting it here lets the row's centre anchor
    // put the whole line in the middle under its star.
    row->setSize({width, kRowHeight});
}

}
