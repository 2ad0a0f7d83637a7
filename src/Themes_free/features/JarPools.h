#pragma once

// The jar machines' frame: four pool amounts over the reels, a multiple of the total bet each and the server's part
// on top, and a jar that every wild of the base game throws a coin into. When the server deals the jar game the jar
// breaks open, the game of `JarJackpotGame` is played, and the jar and the pools start again.

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/JarJackpotGame.h"

#include <map>

namespace platform {
class Random;
}

namespace platform {
class Label;
class Layout;
class Sprite;
}

namespace casino {

class JarPools : public ThemeFeature {
public:
    static constexpr std::string_view kStep = "jackpot_game";
    static constexpr int maxCollectCnt = 100;

    /// Where the twins differ; the defaults are the first machine's.
    struct Look {
        /// The jar's coins rise and swell with the count; or they are drawn in stages, each from its share of a full
        /// jar on ("theme_frame/jinbi0" and the stage).
        double fillY = 373, fillRise = 3.5, fillScale = 0.6, fillGrowth = 0.4;
        std::vector<double> fillStages = {};
        Vec2 jarAt = {151, 375};
        /// As a coin sets off; and whether the jar itself blinks as it lands, or a blink of its own plays over it.
        std::string flightSound = {};
        bool overlayBlink = false;

        /// The frame: the reels rise with the design area and the backdrop lies over them, the frame over the
        /// effects; or both stand on the frame's node, which changes its art in free spins.
        bool liftsReels = false;
        int frameZ = 3;
        /// The jar stands on a backing, which the breaking jar hides.
        bool jarBacking = false;

        /// Of the entry effect: the shadow's offset across, and where its tip plays on it; the jar's closing frames,
        /// and how far it moves to break.
        double shadowShift = -100;
        Vec2 shadowTipAt = {255.5, 371};
        int closeFrames = 49;
        double closeFps = 24;
        Vec2 breakShift = {};
        /// What the jar shows once the game is over, and at what scale.
        std::string resetPicture = "theme_frame/jar.png";
        std::optional<double> resetScale = {};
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
    /// The stage of a staged fill, from 1.
    static int fillStage(const Look& look, int count);

    int collectWildCnt = 0;
    /// May rewrite the jar game's record before it is played.
    Callback<void(Value&)> prepare;

    /// The client's draw of a jar game that keeps only the server's won pool: 8, 7 or 9 picks in a device's first
    /// game (by a draw from 1 to 100 below 20, below 40 or else), 5 to 9 by weight in later ones. The won pool takes
    /// the third coin at the last pick; the jars left show the rest.
    struct Draw {
        List<std::string> picks;
        List<std::string> left;
    };
    static Draw drawPicks(const std::string& won, bool firstGame, Random& random);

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
    Ref<Sprite> jarBack;
    Vec2 jarBase;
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

    /// Runs in the step after the held wilds are updated, and gives how long the step waits before it hands on.
    Callback<double(Value&)> afterUpdate;
    /// A held wild plays its win in place of the cell's animation too.
    bool answersForHeld = false;

    /// Positions of wilds to put back as the first free spin of a resumed series starts.
    Cells specialHoldWildList;
    /// Runs as a series starts and ends, for what else the machine dresses.
    Callback<> seriesStarts, seriesEnds;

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
