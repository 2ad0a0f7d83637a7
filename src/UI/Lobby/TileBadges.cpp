/*
 * Keeps a tile's badges in one list, so that they can be hidden together while a download is
 * displayed. Main badges share one place, and a new one hides and forgets those listed before it,
 * while joined badges are simply added. Which pictures, fonts and rules apply depends on whether
 * the second set of art is on the device.
 */
#include "UI/Lobby/TileBadges.h"

#include "Controllers/Slot/JackpotControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr Vec2 kMainPlace{0, 60};
constexpr std::string_view kJackpotBadge = "jackpot/logo/jackpot_v2.png";

}

bool TileBadges::newVersion() {
    return files().exists(kJackpotBadge);
}

void TileBadges::join(NodeArg badge) {
    addChild(badge);
    // A badge that arrives while the tile is covered starts hidden and appears when the cover is
    // lifted.
    badge->setVisible(!covered_);
    haveCreateCtls_.push(*badge);
}

Ref<Node> TileBadges::addMain(std::initializer_list<std::string_view> pictures, std::string_view sweep) {
    for (std::string_view picture : pictures) {
        if (!files().exists(picture)) continue;
        // Done only once a picture is found, so missing art leaves the earlier badge in place, and
        // before the new badge joins the list, or it would hide itself too.
        allCtlsNoVisible();
        const auto badge = add<Sprite>({.position = kMainPlace}, picture);
        join(badge);
        if (!sweep.empty()) addLightAction(*badge, sweep);
        return badge;
    }
    return {};
}

void TileBadges::addJackpot(const ThemeRecord& record) {
    const bool newer = newVersion();
    const Ref<Node> badge = addMain({kJackpotBadge, "jackpot/logo/0.png"}, newer ? "jackpot" : "");
    // Without badge art there is no total either. Past this point the record must hold a jackpot
    // total.
    if (!badge) return;

    const Placement place{.position = badge->size().center() + Vec2{0, -1}, .name = "jackpot"};
    const Ref<Label> total = FONTS::addLabel(badge, place, newer ? "jackpot/logo/ziti17.fnt" : "fonts/ziti26.fnt",
                                             FONTS::formatFull(*record.jackpot_total_coins));
    total->setScale(total->scale() * (newer ? 0.31 : 0.9));
    JackpotControl::getInstance().addUI(record.theme_id, total);
}

void TileBadges::loadCtls(const ThemeRecord& record) {
    // With the second set only the first flag counts; with the first, each badge replaces the one before.
    bool decided = false;
    const auto addFlagged = [&](bool flag, std::initializer_list<std::string_view> pictures, std::string_view sweep) {
        if (!flag || decided) return;
        addMain(pictures, sweep);
        // If a record is both super jackpot and special, and the art is present, the second set
        // keeps the super badge and the first ends with the special one.
        decided = newVersion();
    };
    addFlagged(record.super_jackpot, {"lobby/main/super.png"}, "super");
    addFlagged(record.high_limit, {"lobby/main/highlimit_v2.png", "lobby/main/highlimit.png"}, {});
    addFlagged(record.progressive, {"lobby/main/progressive.png"}, "open");
    addFlagged(record.special, {"lobby/main/special.png"}, {});
}

void TileBadges::addOpenToAll() {
    const std::string_view picture =
        files().exists("lobby/main/opentoall_v2.png") ? "lobby/main/opentoall_v2.png" : "lobby/main/opentoall.png";
    if (newVersion())
        addMain({picture}, "open");
    else if (files().exists(picture))
        add<Sprite>({.position = {-38, 34}}, picture);
}

void TileBadges::allCtlsNoVisible() {
    for (const Ref<Node>& badge : haveCreateCtls_)
        if (badge) badge->setVisible(false);
    // Forgetting the hidden badges keeps setCovered from showing them again.
    haveCreateCtls_.clear();
}

void TileBadges::setCovered(bool covered) {
    covered_ = covered;
    for (const Ref<Node>& badge : haveCreateCtls_)
        if (badge) badge->setVisible(!covered);
}

void TileBadges::addLightAction(Node& badge, std::string_view sweep) const {
    constexpr int kFrames = 34;
    constexpr double kFrameRate = 24;
    constexpr double kPause = 6;
    constexpr double kColumnDelay = 1.5;
    const std::string pattern = fmt::format("lobby/main/actions/{}/%d.png", sweep);
    if (!files().exists(Display::frameName(pattern, 1))) return;

    const auto light = badge.add<Sprite>({.position = badge.size().center(), .z = 1});
    light->setBlend(Blend::Additive);
    // Column 2 waits 3 seconds. A pass of 34 frames at 24 a second takes about 1.4 seconds, so it
    // ends just before the next column's begins.
    light->after(column_ * kColumnDelay, [light, pattern] {
        light->run(
            act::forever(act::show(), Display::frames(pattern, kFrames, kFrameRate), act::hide(), act::delay(kPause)));
    });
}

}
