#pragma once

#include "Model/Theme/NewColumnModel.h"

namespace casino {

/// When a feature symbol is worth waiting for.
struct SpecialItemRule {
    /// The cells that start the feature.
    int minCnt = 3;
    /// How many each reel can give.
    List<int> colSet = {1, 1, 1, 1, 1};
    /// The rows that count; absent, every row.
    std::optional<int> firstRow = {}, lastRow = {};
};

/// The body of the fifth, sixth and seventh model: large symbol art scaled down in narrower cells, the slow win
/// presentation, and anticipation by rule. It is instantiated once for each of the three, in its own source file.
template <class Base>
class AnticipatingModel : public Base {
public:
    double cellSpriteScale = 0.3333;
    std::map<Symbol, SpecialItemRule> specialItemConfig = {{"s", {}}};
    /// The reels that have had their one scatter among the first cells, for machines that keep count.
    List<int> initialPics;

    /// A machine that keeps this gets effects that are fitted to its cells.
    void initCellSize() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    void updateCellSprite_2(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void playNotifyPro(Symbol kind, CellPos pos) override;

    bool checkSpeedUp(int reel) const override;
    int getSpeedup(int reel) const override;
    void cleanItemListCheckCache() override;
    void playTheItemColNotify(int reel, Symbol key, const Cells& cells, ItemState state) override;
    void stopTheItemAllNotify(int reel, Symbol key) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;
    /// What those two do, after a delay of the machine's choice.
    void hideNotifyEffects(Symbol key, double delay);
    void hideAllNotifyEffects(double delay);

    ~AnticipatingModel() override;

protected:
    AnticipatingModel();

    using Base::init;
    void init(ThemeSpec numbers);
    void scaleCell(ReelCell& cell) const;

    /// By key and reel.
    std::map<Symbol, std::map<int, List<HideSelf>>> notifyEffectList;

private:
    void buildItemStates(Symbol key, const SpecialItemRule& rule) const;
};

}
