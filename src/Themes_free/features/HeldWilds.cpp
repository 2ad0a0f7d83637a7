#include "Themes_free/features/HeldWilds.h"

#include "Model/Theme/Machine.h"
#include "UI/common/Display.h"
#include "Utils/Lists.h"

namespace casino {
namespace {

/// Over the symbols, and under the win frames.
constexpr int kWildZ = SpinLayer::kColumnsZ + 1;
constexpr double kFps = 12;
constexpr int kWinFrames = 36;

Action wildFrames(const Theme& theme, int first, int last) {
    std::vector<std::string> pictures;
    for (int frame : range(first, last))
        pictures.push_back(Display::frameName(theme.getPic("wild/%d.png"), frame));
    return act::animate(std::move(pictures), 1 / kFps);
}

}

void HeldWilds::expand(int reel) {
    if (!theme.inFreeSpins() || isHeld(reel)) return;
    flashReel(reel);
    const Ref<Sprite> wild =
        theme.spinLayer->add<Sprite>({.position = reelMiddle(reel), .z = kWildZ, .name = "heldWild"});
    if (rules_.overhang) wild->place({.anchor = anchors::bottomLeft, .position = reelCorner(reel) - *rules_.overhang});
    holds[reel] = wild;
    flogs.push(reel);
    if (!rules_.herald) return grow(*wild, reel);

    const auto& [pattern, count] = rules_.herald->frames;
    const auto herald = addFrameAnimation(
        theme.spinLayer,
        {.pattern = theme.getPic(pattern), .count = count, .position = reelMiddle(reel), .blend = Blend::Additive});
    herald.node->setZOrder(kWildZ + 1);
    wild->after(rules_.herald->lead, wild->call([this, wild, reel] { grow(*wild, reel); }));
}

void HeldWilds::flashReel(int reel) {
    const Ref<Sprite> floor = theme.spinLayer->addChild(theme.colBackgroundSprite(reel, true), kWildZ);
    floor->setOpacity(0);
    floor->run(act::sequence(act::fadeIn(0.6), act::delay(0.5), act::removeSelf()));
}

void HeldWilds::grow(Sprite& wild, int reel) {
    if (rules_.secondPhase)
        theme.runFullReelAnimation(wild, {.firstLoop = *rules_.secondPhase, .lastLoop = rules_.frameCount, .loops = 1});
    else
        wild.run(wildFrames(theme, 1, rules_.frameCount));

    if (!rules_.growSound.empty()) theme.playMusic(rules_.growSound, true);
    theme.after(1, wild.call([this] { theme.playMusic(rules_.heldSound, true); }));
    if (rules_.undisturbedFor)
        theme.after(*rules_.undisturbedFor, wild.call([this, reel] { quor::removeFirst(flogs, reel); }));
}

void HeldWilds::replay(int reel) {
    Sprite& wild = *holds.at(reel);
    // A wild whose frames are still loading has no action yet, and no picture either.
    const bool busy = rules_.undisturbedFor ? flogs.contains(reel) : wild.actionCount() > 0 || wild.width() == 0;
    if (busy) return;
    wild.stopAllActions();
    wild.run(wildFrames(theme, rules_.firstReplayFrame, rules_.lastReplayFrame));
    theme.playMusic(rules_.heldSound);
}

std::optional<double> HeldWilds::animateWild(int reel, const Rows&) {
    expand(reel);
    return 0;
}

bool HeldWilds::drawPayLineItem(CellPos pos, const WinShow& show) {
    animateWin(pos, show);
    return true;
}

void HeldWilds::animateWin(CellPos pos, const WinShow& show) {
    if (theme.inFreeSpins() && theme.ctl->specials.w.has(pos.col))
        return isHeld(pos.col) ? replay(pos.col) : expand(pos.col);

    const Symbol key = theme.retSymbol(pos);
    if (key == "w") {
        if (!rules_.winSound.empty()) theme.playMusic(rules_.winSound, true);
        theme.retCell(pos)->sprite->run(Display::frames(theme.getPic("wild_normal/%d.png"), kWinFrames, kFps));
    } else if (const Action animation = theme.getItemAnimate(key, pos, show).action) {
        theme.retCell(pos)->run(animation);
    }
}

std::optional<bool> HeldWilds::checkSpeedUp(int reel) const {
    if (rules_.calmsItsReel && isHeld(reel)) return false;
    return std::nullopt;
}

void HeldWilds::hideFreeSpinNode() {
    for (const auto& [reel, wild] : std::exchange(holds, {}))
        wild->removeFromParent();
}

}
