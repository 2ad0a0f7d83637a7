#pragma once

// The wild-bar machines of four rows: 80 lines, ten plain symbols, a scatter, and wilds that are bars four cells high.
// In free spins a bar that sticks out slides to fill its reel and stays until the round ends; at the trigger each
// scatter lights the bars joined to it.

#include "Model/Theme/ThemeModel7.h"

#include <map>
#include <vector>

namespace casino::wild_bar_four {

struct Family {
    int id = 0;
    /// Each reel's wild takes its number ("w2"); else one kind for all.
    bool kindPerReel = true;
    std::vector<std::string> pictures;
    std::string dialogFolder;
    std::string dialogLayout;
    FreeSpinFrames dialogFrames;
    /// The reel layer is raised this much.
    double reelRaise = 0;
    Vec2 floorAt, bgAt, frameAt;
    /// The collect dialog writes its amount in full up to this.
    Coins fullUpTo = 0;
};

class WildBarFamily : public ThemeModel7 {
public:
    static constexpr int kRows = 4;
    static constexpr double kArt = 0.625;
    /// One cell of the bar's picture, 240 art units at the symbols' scale.
    static constexpr double kCellHeight = 75;
    static constexpr double kScatterSeconds = 2.9, kSlideSeconds = 1.5;

    /// A reel's wild bar in the current result.
    struct Bar {
        /// Wild cells in the window.
        int count = 0;
        /// It runs out of the window at the top, else at the bottom.
        bool cutAtTop = false;
        /// Its lowest row in the window.
        int lastRow = 0;
        /// How far it moves to fill its reel; down when below 0.
        double distance = 0;
        /// Its frame and badge are drawn in this spin.
        bool flag = false;
    };

    /// The bar of wild cells on one reel, from the bottom up; none without wilds.
    static std::optional<Bar> measureBar(const SymbolList& reel, const SymbolSet& wilds);

    explicit WildBarFamily(Family family) : family_(std::move(family)) {}

protected:
    const Family family_;
    /// By reel.
    std::map<int, Bar> bar_data;
    std::map<int, Ref<Node>> freeSpinWildAnimations;

    Symbol wildKey(int reel) const;
    bool isWildKey(Symbol key) const;
    bool hasWilds(int reel) const { return bar_data.contains(reel); }
    bool showsScatter(int reel) const;
    /// The row from which a bar is placed when no cell is given.
    int referenceRow(int reel) const;
    /// The centre of the whole bar, which may lie partly outside the window.
    Vec2 barCentre(int reel) const;
    /// The row that becomes the lowest of the reel once the bar has slid: below the window for a bar cut at the bottom.
    int rowAfterSlide(int reel) const;

    /// The machine's own parts of a bar: what goes on its node besides the animation, in the base game and as it
    /// expands, and the animation's name.
    virtual std::string barAnimation(int reel) const = 0;
    virtual void dressBar(Node& node, int reel) = 0;
    virtual void dressExpandedBar(Node& node, int reel) = 0;
    /// Once a reel has expanded, the others are put in step with it.
    virtual void alignExpandedBars(int expanded) = 0;
    /// The scan of the scatters that the family leaves to the machine.
    virtual void noteScatters() = 0;

    /// Pulses without end, from a size.
    static void pulse(Node& node, Vec2 size);

    /// The first call of a spin goes over the reel's cells, with the machine's dressing; later ones go under them.
    void runBarAction(int reel, WinStage stage);
    void runFreeSpinWildAction(int reel);
    std::optional<double> animateTriggerScatter(CellPos pos, bool removed);
    void playHint(std::string_view clip, CellPos pos);

    void setControl(ThemeControl& control) override;
    void onSpinStop(Value& rets) override;
    void hideFreeSpinNode() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;

private:
    void init() override;
    void theme_deal_show(Value& rets);
    /// A filler key that cannot roll on that reel becomes a plain symbol.
    Symbol fillerKey(Symbol key, int reel);
};

}
