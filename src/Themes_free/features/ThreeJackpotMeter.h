#pragma once

// Three jackpots on plates above the reels, and a meter beside them that a spin fills by one when it shows each of
// the three jackpot symbols. The meter runs for a period; when it ends, or a jackpot game starts, the server is asked
// for the next. Until the first result of a period the amounts follow the bet.

#include "Model/Theme/ThemeFeature.h"
#include "UI/common/CollectJackpot.h"

#include <array>
#include <vector>

namespace casino {

class DuzeveJackpotCol;

class ThreeJackpotMeter : public ThemeFeature {
public:
    /// Green, red and blue: the order of every three-amount list of the server.
    static constexpr int kPlates = 3;

    struct Plate {
        /// In the folder's "jackpot/"; the font in its `Rules::fontFolder`.
        std::string picture;
        std::string font;
        Vec2 position;
        double scale = 1;
        /// With thousand separators, else in short with two decimals.
        bool full = false;
    };

    /// A collect that gathers the colours at the middle of the window and counts there, on a layer over the play
    /// scene that a tap skips; the very first collect of the machine on a device cannot be skipped.
    struct CentreCollect {
        /// In the folder, by the symbol that sets out; other keys take the first.
        std::string particle = "jackpot/lizi_{}.plist";
        double burstAfter = 0.4;
        double burstDrop = 8;
        double dimIn = 0.5, dimHold = 29 / 12.0, dimOut = 0.3;
        int dimOpacity = 150;
        /// From the burst: the count goes up, and the collect ends.
        double countAfter = 41 / 12.0;
        double endAfter = 50 / 12.0;
        double skipFrom = 0.5, skipFade = 0.3, skipRest = 0.2;
        /// In the local database, with the machine's id.
        std::string firstTag = "theme_{}_first_tag";
    };

    /// A picture in place of the plates' text tip, over the upper middle of the reels; it also shows at entry.
    struct PictureTip {
        std::string picture = "jackpot/tips_1.png";
        double scale = 0.5;
        /// The row of reel 3 over which it stands.
        double row = 3.5;
        double stay = 5, fade = 0.5;
    };

    /// A picture over the meter in place of its text tip, shown only when the meter is tapped.
    struct MeterPictureTip {
        std::string picture = "jackpot/tips_2.png";
        double scale = 0.5;
        double stay = 2.7, fade = 0.5;
    };

    struct Rules {
        /// The symbols of each plate, in plate order.
        std::array<Symbol, kPlates> symbols = {2, 0, 1};
        std::array<Plate, kPlates> plates = {{{"t_g.png", "zi94.fnt", {182.5, 377.5}, 0.95},
                                              {"t_r.png", "zi93.fnt", {400, 378.5}, 1, true},
                                              {"t_b.png", "zi95.fnt", {617.5, 379.5}}}};
        /// Under the folder's "jackpot/".
        std::string meterFolder = "meter/";
        std::string fontFolder = "jackpotGame/";
        Vec2 meterPosition = {0, 77};
        std::string meterTip = "Fill the meter within 24\nhours to win jackpot.";
        std::string panelTip = "3 Dragons Jackpot. \nFill the meter within 24 hours to win jackpot.";
        double defaultPeriod = 86400;
        /// When a reply gives no time left.
        double replyPeriod = 60;
        /// A request that has had no reply for this long is sent again.
        double requestTimeout = 15;
        double countDelay = 0.3;
        std::string collectSound = "j1";
        /// The burst at the middle of the window when the three colours land, and how far above the middle.
        int burstFrames = 34;
        Blend burstBlend = Blend::Additive;
        double burstLift = 0;
        /// From the start of the burst to the flight of the spark to the meter, which lands this far from its icon.
        double sparkAfter = 34 / 12.0;
        Vec2 sparkOffset = {3.5, 9};
        /// The picture that pops at the icon as the spark lands.
        bool popsTip = true;
        /// Writes the entry's target and other data to the log.
        bool logsEntry = false;
        std::optional<CentreCollect> centreCollect = {};
        std::optional<PictureTip> pictureTip = {};
        /// Where the meter moves on the tablet design.
        Vec2 tabletShift = {};
        /// For reels that a taller screen raises by its vertical offset: the plates rise with them.
        bool platesRiseWithReels = false;
        /// Else the meter's tip is a text bubble, which also shows at entry.
        std::optional<MeterPictureTip> meterPictureTip = {};
        /// A collect's count lights the meter's picture "effect_pic"; else the whole meter blinks.
        bool blinksEffect = false;
        /// The plates' lights drawn upside down, centred at this share of a plate's height; else upright on it.
        std::optional<double> flippedLightAt = {};
    };

    ThreeJackpotMeter(Theme& owner, Rules rules);
    ~ThreeJackpotMeter() override;

    void onInit() override;
    bool createCollectJackpot(int target, const Value& otherData) override;
    void dealAboutBetChange() override;
    void onSpinStop(Value& rets) override;

    /// The machine's own hooks of the meter come here.
    void initCollectJackpot(Value& reply);
    void theme_jackpot_symbol_count(Value& rets);
    void dealThemeJpCmd(const Value& reply);
    /// A jackpot paid through the meter's own step leaves the meter as it is.
    void cleanJackpotStatus();
    /// Asks for a new period; only the first call sends until a reply comes or the request times out.
    void resetJcackpot(bool fromTimer = false);

    /// A spin start fades the picture tip out.
    void fadeTip();
    /// The panel and the meter, which free spins hide.
    void setShown(bool shown);
    bool exists() const;

    using Amounts = std::array<Coins, kPlates>;
    const Amounts& amounts() const { return colJackCollectPool; }
    const Rules& rules() const { return rules_; }

private:
    friend class DuzeveJackpotCol;

    void initJcakpot();
    void runLights();
    void showTipNode(Node& plate);
    void showPictureTip();
    Amounts betAmounts() const;
    void takeBase(const Value& base);
    static Amounts toAmounts(const Value& list);
    void checkJackpotItem(const Value& rets);
    void playJackpotAction(Value& rets);
    double showjackpotItem();
    void flyToCentre(CellPos pos, Vec2 target);
    void finishFlight(Vec2 target);
    void noteFirstCollect(Value& rets);
    void playCentreCollect();
    void countOnce();
    void endCentreCollect();

    const Rules rules_;
    Ref<DuzeveJackpotCol> meter_;
    Amounts colJackCollectPool = {};
    std::array<double, kPlates> jp_base = {};
    bool hasSpin = false;
    bool reqing = false;
    double reqTime = 0;
    bool isDelayCheckeJp = false;
    bool isCanFastStopJpCollect = false;
    /// Of the centre collect that is under way.
    Ref<Node> collectLayer;
    bool counted = false;
    bool ended = false;
    std::array<Cells, kPlates> positions;
    Ref<Node> jkPanel;
    std::array<Ref<Node>, kPlates> plates_;
    std::array<Ref<Label>, kPlates> labels_;
    Ref<Node> tipNode_gold;
    Ref<Node> pictureTip_;
    Ref<Label> tipText_gold;
};

/// The meter with its count-down of the period.
class DuzeveJackpotCol final : public CollectJackpot {
public:
    DuzeveJackpotCol(ThreeJackpotMeter& owner, std::string folder, Vec2 position, std::string tip, double secondsLeft);

    /// Writes the plates. With changes, each counts from its amount less the change.
    void setAmounts(const ThreeJackpotMeter::Amounts& values,
                    std::optional<ThreeJackpotMeter::Amounts> changes = std::nullopt);
    void restart(double secondsLeft);
    void showTipNode(std::string_view text) override;

    /// Lights the meter's effect picture, which then fades.
    void playBlink();

private:
    void loadControls() override;
    void refreshTime();
    void showPictureTip();
    Ref<Node> addPictureTipToMachine(const ThreeJackpotMeter::MeterPictureTip& tip);

    ThreeJackpotMeter& owner_;
    double left_time;
    double start_time;
    Ref<Label> timer;
    Ref<Node> effectPic;
    Ref<Node> pictureTip_;
};

}
