#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/HeldRespin.h"
#include "UI/common/Display.h"
#include "Utils/Stage.h"

#include <set>

namespace casino::king {

constexpr int kThemeId = 10037;
constexpr int kStack = 4;
constexpr double floorOffx = 47.7, floorOffY = 36;
constexpr int kSymbolFrames = 36;
constexpr double kFps = 12;
constexpr int kSidesOverReels = 1, kSidesBehind = -1;
constexpr int kLastScatterReel = 3;
constexpr int kFirstKey = 0, kLastKey = 10;
// The free-spin decoration.
constexpr int kBirdFrames = 66;
constexpr double kBirdY = 141.6;
constexpr int kBirdZ = 3;
constexpr int kShortestPause = 50, kLongestPause = 200;

/// Five reels of four rows on which the server may respin reels 2 to 5 once or twice, holding every symbol 0 and
/// wild, before the wins are shown; free spins pay double.
class ThemeKing final : public ThemeModel1 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w", 0};
        on_pic = {};
        retain_pic = {"s", "w", 0};
        specials_pic = {"s", "w"};
        addStack(0, kStack);
        flip_pic = {};
        isShowWinNotify = true;
        notifyResIndex = 2;
        scanRules.allWilds = true;
        scanRules.allScatters = true;
        scanRules.derivesFeatures = false;
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freespin/%d.png", 66}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {floorOffx, floorOffY},
                           .specialKeys = {"w", "s", "d"}});
        // Its spin start only lets go of the held cells: a tablet's side bar stays out.
        hidePadBarOnSpin = false;
        for (std::string_view sound : {"rb1", "w3"})
            loadMusic(sound);
    }

    void initLayout() override {
        ThemeModel1::initLayout();
        left->setZOrder(kSidesBehind);
        right->setZOrder(kSidesBehind);
    }

    // A second pair of sides inside the reel layer, over the reels.
    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        addSidePictures(*spinLayer, spinLayer->position(), kSidesOverReels);
    }

    // Reel dressing: scatters only on reels 1 to 3, once per reel on the first screen; no wild on reel 1.

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        if (key == "s" && (slot.col > kLastScatterReel || !initialPics.insert(slot.col).second))
            key = getNormalKey(slot.col);
        else if (key == "w" && slot.col == 1)
            key = anyNumbered();
        return ThemeModel1::createCellSprite(key, slot);
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        const bool rolling = !slot.initial && slot.index <= CellSlot::kRolling;
        if (rolling && ((key == "w" && slot.col == 1) || (key == "s" && slot.col > kLastScatterReel)))
            key = anyNumbered();
        ThemeModel1::updateCellSprite(cell, key, slot);
    }

    static Symbol anyNumbered() { return rng().between(kFirstKey, kLastKey); }

    // A scatter counts on reel 1, or where the reel to its left has one that counts; every wild counts.
    void genSpecials() override {
        ThemeModel1::genSpecials();
        Landings& scatters = ctl->specials.s;
        int counted = 0;
        bool chain = true;
        for (int reel : range(1, col)) {
            const Rows rows = scatters.rows(reel);
            if (!chain || rows.empty()) {
                chain = false;
                scatters.clear(reel);
                continue;
            }
            counted += rows.size();
            scatters.set({reel, *std::ranges::max_element(rows)});
        }
        Value rets = ctl->rets;
        if (!rets || rets["win_lines"]) return;
        const int spins = payTable.contains("s") ? payTable.at("s").valueOr(counted) : 0;
        if (spins > 0) rets.set("free_spins", spins);
    }

    bool checkSpeedUp(int reel) const override {
        return reel == 3 && ctl->rets["item_list"] && ctl->specials.s.has(1) && ctl->specials.s.has(2);
    }

    // Only reel 3 waits; reels 4 and 5 stop at the normal pace.
    int getSpeedup(int) const override { return kNoSpeedUp; }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key == 0) {
            playMusic("w3", true);
            retCell(pos)->sprite->run(Display::frames(getPic("0/%d.png"), kSymbolFrames, kFps));
            return {};
        }
        if (key == "s") return {};
        return Theme::getItemAnimate(key, pos, show);
    }

    bool isFreeSpinDouble() override { return true; }

    void enterFreeSpin() override {
        if (!std::exchange(isEnteredFree, true)) showFreeBack();
        ThemeModel1::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        hideFreeBack();
        ThemeModel1::hideFreeSpinNode();
    }

    void showFreeBack() {
        if (flyBird) return;
        flyBird = addIntervalSelfFrameAnimation(*shakyNode,
                                                {.pattern = getPic("freespin/%d.png"),
                                                 .count = kBirdFrames,
                                                 .fps = kFps,
                                                 .position = Vec2{quor::winSize().width / 2 - 1, kBirdY}},
                                                kShortestPause, kLongestPause)
                      .node;
        flyBird->setZOrder(kBirdZ);
    }

    void hideFreeBack() {
        if (flyBird) flyBird->removeFromParent();
        flyBird.reset();
    }

    std::set<int> initialPics;
    bool isEnteredFree = false;
    Ref<Sprite> flyBird;

    HeldRespin respin{*this, {}};
};

const RegisterTheme<ThemeKing> registered{kThemeId};

}
