#pragma once

// The jar machines' frame: four pool amounts over the reels, a multiple of the total bet each and the server's part
// on top, and a jar that every wild of the base game throws a coin into. When the server deals the jar game the jar
// breaks open, the game of `JarJackpotGame` is played, and the jar and the pools start again.

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/JarJackpotGame.h"

#include <map>

namespace platform {
class Label;
class Layout;
class Sprite;
}

namespace casino {

class JarPools : public ThemeFeature {
public:
    static constexpr std::string_view kStep = "jackpot_game";
    static constexpr int kMaxCollectCnt = 100;

    /// Where the twins differ; the defaults are the first machine's.
    struct Look {
        /// The jar's coins rise and swell with the count.
        double fillY = 373, fillRise = 3.5, fillScale = 0.6, fillGrowth = 0.4;
        Vec2 jarAt = {151, 375};
        /// Of the entry effect: the shadow's offset across, and where its tip plays on it.
        double shadowShift = -100;
        Vec2 shadowTipAt = {255.5, 371};
        JarLook game = {};
    };

    JarPools(Theme& owner, Look look) : ThemeFeature(owner), look_(std::move(look)) {}

    /// Builds the frame on the reel layer, once the reels stand.
    void initFrameNodeSelf();
    void enterFreeSpinArt();
    void outFreeSpinArt();

    static std::string poolText(Coins value);
    /// What the jar's fill shows for a count: its height and its vertical scale.
    static std::pair<double, double> fillOf(const Look& look, int count);

    int collectWildCnt = 0;

private:
    void onInit() override;
    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;

    void jackpot_game(Value& rets);
    void adjustJackpotPools(const Value& pools, bool roll);
    void adjuatCollectCnt(int count);
    void collectFromCRPos(CellPos pos);
    double playEnterGameEffect(double delay);
    void resetJackpotJar(const Value& pools);
    double now() const;

    const Look look_;
    std::map<std::string, Coins> jackpotPoolList;
    std::map<std::string, double> jackpotMulList;
    double limitTime = 0;

    Ref<Sprite> floorBg;
    Ref<Layout> frameNode;
    Ref<Node> frameBg;
    Ref<Layout> background;
    Ref<Sprite> jar;
    Ref<Sprite> jarCoins;
    std::map<std::string, Ref<Label>> jackpotLabelList;
    std::map<std::string, Coins> shownPools;
};

/// In free spins a wild that lands on the last reel is held, and walks one reel to the left at every further free
/// spin until it leaves the reels. The cells of that reel blink while they show a wild.
class WalkingWilds : public ThemeFeature {
public:
    static constexpr std::string_view kStep = "theme_deal_delay";

    struct Look {
        /// The held wild's win: its frames on the held wild.
        int winFrames = 36;
        double winFps = 12;
        double pictureScale = 1;
        double leaveFade = 0.5;
    };

    WalkingWilds(Theme& owner, Look look) : ThemeFeature(owner), look_(look) {}

    /// Positions of wilds to put back as the first free spin of a resumed series starts.
    Cells specialHoldWildList;
    /// Runs as a series starts and ends, for what else the machine dresses.
    Callback<> seriesStarts, seriesEnds;

    bool holdsWild(CellPos pos) const;
    /// A held wild's win, on the held wild; false when none stands there.
    bool runHeldWild(CellPos pos, const WinShow& show);

private:
    struct Held {
        Ref<Node> node;
        Ref<Sprite> wildPic;
        Ref<Node> wildEffect;
        int curCol = 0;
        int curRow = 0;
    };

    void onInit() override;
    void adjustTheme(Value& reply) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;

    void theme_deal_delay(Value& rets);
    void addHoldWildToList(CellPos pos);
    void runToNextCol(Held& held);

    const Look look_;
    bool isEnteredFree = false;
    std::vector<Held> holdWildList;
    std::vector<Ref<Sprite>> wildBlinkList;
};

}
