#pragma once

// The frame of the lightning machines over their reels: a bar that every landed wild fills with coins, a roll of
// multipliers beside the reels that slows down onto the server's value, a cloud over the roll in the base game,
// scatters that a strike adds once the reels stand, and wilds that the roll's value badges. In free spins the wilds
// glow. The step "theme_deal_show" runs it all; the pick game that the server deals on a full bar empties it
// (`resetJackpot`).

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeFeature.h"

#include <array>

namespace platform {
class ColorLayer;
class Label;
class Layout;
class Progress;
class Sprite;
}

namespace casino {

/// A cell that can glow and wear a multiplier badge.
class LightningCell : public ReelCell {
public:
    Ref<Sprite> lightEffect;
    Ref<Sprite> mulPic;
};

class LightningFrame : public ThemeFeature {
public:
    static constexpr std::string_view kStep = "theme_deal_show";
    static constexpr std::array<int, 5> mulConfig{2, 3, 5, 8, 10};
    static constexpr int mulCnt = static_cast<int>(mulConfig.size());
    static constexpr int kFullProgress = 10000;
    static constexpr double kBadgeScale = 1.3;

    struct Frames {
        std::string pattern;
        int count = 0;
        double fps = 12;
    };

    /// Where twins differ. The defaults are the first machine's.
    struct Look {
        /// Drawn under the reels, centred on this point of the design area, when given.
        std::string floor = "modify/floor.png";
        Vec2 floorAt = {401, 223};

        // The bar, in its "background" node.
        Vec2 barAt = {188, 363};
        double barStretch = 1.15;
        /// The width over which the tip rides, and where it stands at 0.
        double barWidth = 427;
        double tipStart = 0;
        double tipY = -4;
        double tipScale = 0.69;
        double backgroundDrop = 1.7;
        /// What lights up at the coin icon as the coins arrive: a burst of frames, or a flash of its light.
        enum class Arrival { Burst, Flash };
        Arrival arrival = Arrival::Burst;
        int backLightFrames = 16;

        // The roll, four cells from the bottom up, at rest and one place further down.
        double rollX = 64;
        std::array<double, 4> restY = {160, 200, 240, 280};
        std::array<double, 4> shiftedY = {120, 160, 200, 240};

        /// The cover over the roll: a picture that fades, or a looping cloud that slides off the frame.
        enum class Cloud { Fading, Sliding };
        Cloud cloud = Cloud::Fading;
        Vec2 cloudAt = {64, 200};
        Vec2 cloudAway = {-90, 218};
        /// Sliding: on a wide screen it is stretched and stands here.
        Vec2 wideCloudAt = {68, 218};

        /// Every cell's glow, and whether a wild shows it from the last reel's stop or as soon as it is dressed.
        Frames glow = {"wild_mul_show/%d.png", 37, 18};
        enum class GlowFrom { LastReel, Dressing };
        GlowFrom glowFrom = GlowFrom::LastReel;

        /// The added scatters' show: a burst at each cell, or a bolt first, under a dark mask.
        enum class Strike { Burst, Bolt };
        Strike strike = Strike::Burst;
        /// The base game's lightning over the badged wilds: their glow, or a bolt over the screen and a shake.
        enum class Lightning { Glow, Bolt };
        Lightning lightning = Lightning::Glow;

        /// The wild turning into a multiplier wild, and a badged wild's win.
        double turnFps = 18;
        Frames badgedWin = {"wild_mul/%d.png", 54, 18};

        /// The tip on the frame, shown on entry and by a tap on "clickArea"; none when empty or missing.
        std::string tip = "theme_frame/tips.png";
        Vec2 tipAt = {384, 312};
        double tipPictureScale = 0.5;
    };

    LightningFrame(Theme& owner, Look look) : ThemeFeature(owner), look_(std::move(look)) {}

    // The bar, from the entry reply and the results.
    int curProgress = 0;
    int curJackpotLevel = 0;

    /// Builds the frame on the reel layer; the machine calls it once its reels stand.
    void initFrameNodeSelf();
    void adjustJackpotStatus();
    /// The bar empties and its lights go out; the pick game calls it once its pool is won.
    void resetJackpot();
    /// Coins from the cells into the bar; gives the time at which the show ends.
    double collectGold(const Cells& cells, double delay, int coins);
    /// Coins per wild by the bet per line.
    static int coinsPerWild(Bet lineBet);
    /// The number of roll steps from the centre index to the target index, from 1.
    static int rollSteps(int centre, int target);

    void beginRollMul();
    bool isRolling() const { return isRoll; }
    /// Stops the roll on a multiplier and then runs `done`.
    void stopRollOn(int multiplier, Callback<> done);

    bool hasBadge(CellPos pos) const;
    /// A badged wild's win: its frames on the cell and its badge pulsing.
    void runBadgedWild(CellPos pos, const WinShow& show);

    /// The layout, once built.
    Ref<Layout> frameNode;
    /// Shows the tip for five seconds, unless `skip` is set.
    void showTip(bool skip = false);

private:
    void onInit() override;
    void adjustTheme(Value& reply) override;
    Owned<ReelCell> makeCell() override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;

    void theme_deal_show(Value& rets);
    void finishStep();
    double playWildCollect(double delay);
    double playAddScatter(double delay, const Cells& cells);
    double playlightning(double delay, const Cells& cells);
    double playLightningFadeOut(double delay, const Cells& cells);
    void playWildMulShow(double delay, const Cells& cells, int multiplier, Callback<> done);
    double playJackpotMaxEffect(double delay);
    void hildJackpotMaxEffect();

    void initMulRoll();
    void rollNextMulCell(double seconds);
    bool checkIsRollNextMul();
    void placeRollCells();

    enum class CloudStatus { Show, Hide };
    /// The cover comes over the roll, or goes; as it goes after a strike, sparks fly from the badged cells to it.
    void adjustStatus(CloudStatus status, bool animated);
    void showCloud(bool animated);
    void hideCloud(bool animated);

    std::vector<Ref<LightningCell>> cells() const;
    Ref<LightningCell> cellAt(CellPos pos) const;
    void hideAllCellLightningCache();
    void fadeOutAllCellLightningCache();
    void adjustAllCellLightningCache();
    Ref<ColorLayer> addMask();
    Vec2 framePoint(Vec2 local) const;
    void removeTip();

    const Look look_;
    bool isEnteredFree = false;

    Ref<Node> frameRoot;
    Ref<Node> jNode;
    Ref<Sprite> coinPic;
    Ref<Sprite> coinEffect;
    Ref<Label> level;
    Ref<Sprite> backEffect, frontEffect, breakEffect;
    Ref<Progress> progressBar;
    Ref<Sprite> progressTip;
    int progressCache = 0;

    Ref<Node> mulRollBg;
    std::vector<Ref<Sprite>> mulRollList;
    Ref<Sprite> mulCloud;
    int mulRollIndex = 2;
    double curRollInterval = 0.1;
    std::optional<int> spinMul;
    std::optional<std::vector<double>> spinMulSlowData;
    Callback<> stopMulRollCall;
    bool isRoll = false;

    Ref<Sprite> frametip;
    Cells posList;
    bool hasPosList = false;
    std::vector<Ref<Sprite>> cellLightingList;
    std::vector<Ref<LightningCell>> cellLightningCache;
};

}
