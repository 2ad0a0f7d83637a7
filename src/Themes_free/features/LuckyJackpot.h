#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CountSteps.h"
#include "engine/Label.h"

#include <map>

namespace casino {

/// Where the coins of a jackpot fall, from the screen's lower left corner: lanes across `width`, starting between
/// `topLow` and `topHigh` and falling to `bottom`.
struct CoinField {
    /// Where the lanes start.
    double left = 0;
    double width = 0;
    double topLow = 0, topHigh = 0;
    double bottom = 0;
    /// In the machine's folder.
    std::string frames = "flyCoin/%d.png";
};

/// A jackpot won by three to nine jackpot symbols, whose prizes are multiples of the total bet. A panel shows the seven
/// prizes with a minimum total bet for each of two groups; a win plays the symbols and then `LuckyJackpotDialog`; the
/// server's announcement of another player's win passes as `LuckyJackpotTip`. The machine keeps its frame and hands
/// the component the panel, and forwards the jackpot hooks of `Theme`.
class LuckyJackpot : public ThemeFeature {
public:
    struct Config {
        Symbol symbol = "j";
        std::string frames = "i_j/%d.png";
        /// After the symbols' frames, so that the next spin lets them finish.
        double pause = 2.9;
        /// From the announcement to its tip.
        double tipDelay = 5;
        /// Absent: across the screen, from just above its top to just below its bottom.
        std::optional<CoinField> coinField = {};
        /// The announcement's tip slides in and out within the prizes' panel, cut off at its edges, rather than across
        /// the whole screen under the widgets beside the reels.
        bool tipWithinPanel = false;
    };

    /// The smallest and largest counts, and the largest of the lower group.
    static constexpr int kFewest = 3, kMost = 9, kLowerGroupTop = 5;

    LuckyJackpot(Theme& owner, Config config) : ThemeFeature(owner), config_(std::move(config)) {}

    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStop(Value& rets) override;

    /// The node whose children are the labels "label_3" on and the groups' bets and tags.
    void setPanel(Ref<Node> panel);
    /// The panel for a total bet.
    void adjustJackpot(Coins totalBet);
    /// The step "jackpot_deal_show".
    void jackpotDealShow(Value& rets);
    double runJackpotAction(CellPos pos);
    /// Opens the dialog for a won prize; `done` credits it and goes on.
    void openDialog(Coins prize, Callback<> done);
    /// An announcement of "theme_jp_cmd", shown on `parent` after the delay.
    void playJackpotTip(const Value& payload, Ref<Node> parent);

    std::optional<int> jackpotCnt() const { return jackpotCnt_; }
    bool hasData() const { return !mulList_.empty(); }

private:
    const Config config_;
    std::map<int, double> mulList_;
    List<Coins> minTotalBet_;
    Ref<Node> panel_;
    std::optional<int> jackpotCnt_;
};

/// The timings and sounds in which the dialogs of the machines differ.
struct LuckyDialogLook {
    /// The count lasts this, 1 s more and half a second a symbol.
    double countLead = 2;
    /// From the opening.
    double skipAt = 2.5;
    /// As it starts closing; empty for none.
    std::string closeSound = "j3";
};

/// The count of a jackpot prize over a shower of coins. It swallows every touch, and once skipping is allowed a touch
/// that ends in the middle of the screen shows the whole prize at once.
class LuckyJackpotDialog final : public LayoutNode {
public:
    static constexpr int kDialogZ = 200;

    LuckyJackpotDialog(Theme& theme, Coins prize, Callback<> done, int count, std::optional<CoinField> field = {},
                       LuckyDialogLook look = {});

    /// Adds the dialog to the scene unless it is there already.
    void show();
    /// The count's length, by the symbol count.
    static double countSeconds(int count, double lead = LuckyDialogLook{}.countLead);
    /// What the count shows in turn, as offsets from 0.
    static CountSteps countSteps(Coins prize, int count, double lead = LuckyDialogLook{}.countLead);

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override;
    void updateLabel();
    void fallCoinsEffect();
    void allowSkip();
    void skip();
    void hide() override;

    Ref<Theme> theme_;
    const Coins prize_;
    const int count_;
    const std::optional<CoinField> field_;
    const LuckyDialogLook look_;
    Callback<> done_;
    Ref<Node> bg_;
    Ref<Label> coins_;
    Ref<Node> shower_;
    bool skippable_ = false;
    bool skipped_ = false;
};

/// Frames that a tip's picture plays once as it shows, and then holds.
struct LuckyTipEffect {
    std::string node;
    std::string pattern;
    int count = 0;
    double fps = 12;
};

/// Where a machine's tip has its parts.
struct LuckyTipLook {
    std::string layout = "themeJackpotTip/themeJackpotTip";
    /// The node that holds the count, the prize and the picture's frame.
    std::string win = "root/win";
    /// By the symbol count.
    std::string countPictures = "themeJackpotTip/{}.png";
    std::optional<LuckyTipEffect> effect = {};
    /// The winner's name is drawn at this scale; a name drawn wider than `nameWidth` scrolls in a window that wide.
    double nameScale = 1;
    double nameWidth = 94;
};

/// Another player's jackpot passing through the frame: picture, name, symbol count and prize. It takes no touches.
class LuckyJackpotTip final : public LayoutNode {
public:
    LuckyJackpotTip(Theme& theme, Value payload, LuckyTipLook look = {});

    void show();
    /// Shows it only between the left and right edges of `world`, a box in the world, wherever its timeline carries
    /// it.
    void slideWithin(const Rect& world);
    std::optional<Rect> clipArea() const override { return window_; }

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}

    Ref<Theme> theme_;
    const Value data_;
    const LuckyTipLook look_;
    /// In its own space.
    std::optional<Rect> window_;
};

class CoinShower;

/// Starts coins falling over `parent`, a pair of lanes by default, one coin a lane at each interval.
Ref<CoinShower> fallCoins(Theme& theme, NodeArg parent, int lanes = 2, double interval = 0.1,
                          std::optional<CoinField> field = {});

/// Coins falling down the screen in lanes, two depths of them, until `stopFallCoins`.
class CoinShower final : public Node {
public:
    CoinShower(Theme& theme, int lanes, double interval, std::optional<CoinField> field = {});

    void stopFallCoins() { falling_ = false; }

private:
    void init() override;
    void dropCoin(int lane);

    Ref<Theme> theme_;
    const int lanes_;
    const double interval_;
    const std::optional<CoinField> field_;
    bool falling_ = true;
};

}
