#pragma once

#include "Themes_free/features/SymbolChanger.h"
#include "engine/Canvas.h"

namespace platform {
class Label;
class Layout;
class Sprite;
}

namespace casino {

/// The free spins' board of five slots: a spin's scatter value (`free_spin_scatter`) flies from a scatter into the
/// next free slot, and the board shows what it holds until the free spins end. The component also runs the step
/// "theme_deal_show", which shows in a fixed order the collect, the changers opening on `change_to_symbol` and the
/// cells of `symbol_update_to_wild` turning wild, and the step "theme_win_multiple". The wins are the server's.
class ScatterValueBoard : public ThemeFeature {
public:
    struct Config {
        /// On the machine's layer.
        Vec2 position = {0, 75};
        /// The parts of the step, each from its start.
        double collectLength = 5.3;
        double changerLength = 2;
        double toWildLength = 10.0 / 12;
        /// Of "changer/%d.png".
        int changerFrames = 36;
        double changerFps = 20;
        /// The scale at which the cells show their pictures.
        double symbolScale = 1;
        /// From the value's leaving the scatter to the spark's flight, and where the spark lands beside its slot.
        double sparkWaits = 2;
        Vec2 sparkLands = {};
        /// A slot's value dims to grey between collects; without, it keeps its colour.
        bool greysValues = true;
        /// Of the light on a slot that is filled.
        Blend slotLightBlend = Blend::Normal;
    };

    static constexpr int boardCnt = 5;
    static constexpr std::string_view kBoard = "fsGame";

    ScatterValueBoard(Theme& owner, Config config);
    ~ScatterValueBoard() override;

    void onInit() override;
    void onSetControl() override;
    void adjustTheme(Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    /// What a changer wins as: the result's symbol, or 0 without one.
    Symbol changerKey() const;
    int index() const { return index_; }
    bool isEnteredFree() const { return isEnteredFree_; }

    /// Each gives its delay plus its own length.
    double collectScatter(const Value& value, double delay);
    double playSymbolChange(Symbol symbol, double delay);
    double playToWild(const Cells& cells, double delay);
    void greyBoards();
    /// The board's tip, for a machine whose art has one: shown for 3 s in free spins, or by a tap on its button.
    void showTipNode();
    /// Shows the board and puts back what it held, or empties it.
    void enterFreespin(const Value& data);
    void outFreespin();

protected:
    /// The show of the changed cells; the twin on another model brings its own.
    virtual void showToWild(const Cells& cells);

private:
    struct Slot {
        Ref<Sprite> effect;
        Ref<Label> value;
    };

    void initFsGame();
    void tipEvent();
    void removeTip(double fade);
    void greyValue(int number);
    void theme_deal_show(Value& rets);
    void theme_win_multiple(Value& rets);
    void collectScatterValue(const Value& value, CellPos pos);
    void setStatus(int slot, const Value& value, bool animated);
    /// Empties the slots and shows what an entry inside free spins brought back.
    void resetBoard(const Value& data);
    Slot slot(int number) const;

    const Config config_;
    SymbolChanger changer_;
    Ref<Layout> fsGame_;
    Ref<Label> adjust_;
    double adjustScale_ = 1;
    int index_ = 0;
    Symbol changeToSymbol_;
    bool playScatterTag_ = false;
    bool collecting_ = false;
    bool isEnteredFree_ = false;
    Value firstEnterFreespinData_;
    Ref<Sprite> tipNode_;
    bool showState_ = false;
};

}
