#pragma once

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeFeature.h"

#include <array>
#include <map>
#include <variant>
#include <vector>

namespace platform {
class Layout;
class Sprite;
}

namespace casino {

/// A reel cell that remembers whether it animates as a wild when it wins. The matrix may say otherwise: a cell that
/// a show turned wild keeps its key there.
class WildFlagCell final : public ReelCell {
public:
    bool isWild = false;
};

/// The free spins' panel of twelve hearts in four vessels of three, and the wild bars that full vessels drop over
/// reels 5, 4, 3 and 2, which stay until the round ends. The component runs the step "theme_deal_show" on every spin:
/// first the machine's show of the cells in `symbol_update_to_wild`, then, in free spins and with the scatter on
/// reel 1, its shots at the hearts of `freespin_collect_heart`. The machine brings both shows; the hearts, the bars
/// and the waits between them are shared.
class HeartVessels : public ThemeFeature {
public:
    /// Where twins differ.
    struct Look {
        std::string panel = "modify/top_modify.csb";
        /// Of "scatter_showheart/%d.png", played where a heart lights up.
        int heartFrames = 5;
        /// Empty for none.
        std::string heartSound;
        /// From the light to the heart's fade-in, which takes 0.2 s.
        double heartFadeDelay = 0;
        /// From the light of a vessel's third heart to its bar's fall.
        double barAfterHeart = 0.9;
        /// Of "wild_tobar/%d.png", and when the bar itself appears under them.
        int fallFrames = 36;
        double barAppears = 0.833;
        /// The step scans the matrix again before it goes on, for a show that changed it.
        bool rescans = false;
    };

    static constexpr std::string_view kStep = "theme_deal_show";
    static constexpr std::string_view kCells = "symbol_update_to_wild";
    static constexpr std::string_view kHearts = "freespin_collect_heart";
    static constexpr int kVessels = 4, kPerVessel = 3, kHeartCount = kVessels * kPerVessel;
    /// The reel that each vessel's bar covers.
    static constexpr std::array<int, kVessels> kBarReels{5, 4, 3, 2};
    static constexpr int kPanelZ = 30;
    /// The panel on the machine's shaking node, and the bars' layer on the reels.
    static constexpr std::string_view kPanel = "fsModifyNode", kBarLayer = "fixed_layer";

    /// The machine's shows. Each is given when to start and gives when the step may go on.
    using WildShow = Callback<double(Cells, double)>;
    using HeartShow = Callback<double(std::vector<int>, CellPos, double)>;

    HeartVessels(Theme& owner, Look look) : ThemeFeature(owner), look_(std::move(look)) {}

    void setShows(WildShow wilds, HeartShow hearts);

    void onInit() override;
    void onSetControl() override;
    void adjustTheme(Value& reply) override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    Owned<ReelCell> makeCell() override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

    /// The row of the scatter on reel 1 of the result, the highest one, in free spins only.
    std::optional<int> cehckHaveScatterCupid(const Value& rets) const;
    /// What a heart show waits for, from the start its next heart would have had: one second more for the last heart
    /// once past the first second, and two more when the last heart fills its vessel and a bar falls.
    static double afterLastHeart(double next, int lastHeart);
    /// Where heart 1 to 12 stands on the machine, the target of the shots.
    Vec2 effectPos(int heart) const;

    /// The hearts and bars for a count of hearts: the count's own heart lights up when both flags are set, and the bar
    /// that it completes falls with its animation when `withEffect` is.
    void fsmResetStatus(int count, bool animate, bool withEffect);
    void fsmFallWildByCol(int reel, bool animated, double delay = 0);
    void cleanFixWildBarList(bool fade);

    /// A bar stands on the reel.
    bool hasBar(int reel) const;
    /// A bar stands there or is on its way.
    bool barAsked(int reel) const;
    bool isWild(CellPos pos) const;
    void markWild(CellPos pos);
    void playWildBarAction(int reel);

private:
    enum class Bar { Coming };
    using BarEntry = std::variant<Bar, Ref<Sprite>>;

    void fsmInitLayout();
    void keepVesselsClearOfPadBar();
    void theme_deal_show(Value& rets);
    void lightHeart(int heart);
    void placeBar(int reel, bool animated);
    Ref<Node> heart(int number) const;
    Vec2 barPosition(int reel) const;

    const Look look_;
    WildShow showWilds_;
    HeartShow showHearts_;
    Ref<Layout> fsModifyNode_;
    std::array<Ref<Node>, kVessels> heartVesselList_;
    std::array<Ref<Node>, kHeartCount> heartList_;
    Ref<Node> fixedLayer_;
    std::map<int, BarEntry> fixedList_;
    bool isEnteredFree_ = false;
};

}
