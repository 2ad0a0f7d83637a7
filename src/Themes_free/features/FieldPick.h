#pragma once

// A field of rows of buried vegetables, played row by row: each pull shows a number of bets, the mole (nothing) or the
// pumpkin (every number of the row). The server fixes the pulls and the rest of each row; the total times the bet is
// paid.

#include "Controllers/Bonus/BonusGame.h"
#include "Model/Numbers.h"

namespace casino {

class LayoutNode;

/// What a value of the field means.
enum class FieldValue { Bets, Mole, Pumpkin };
FieldValue fieldValueOf(Coins value);

/// One pull of the record's `haveClicked`.
struct FieldPull {
    Coins pickNum = 0;
    List<Coins> leftItem;
    int col = 0;
};

/// The total of the pulls: each number, and for a pumpkin every number of its row.
Coins fieldTotal(const List<FieldPull>& pulls);
/// "12 x 250.00 = 3.00K".
std::string fieldWinString(Coins total, Coins bet);

struct FieldPickLook {
    /// The field's loop is the theme's background music rather than a looping effect.
    bool loopIsMusic = false;
    /// The dialogs' shadows stretched over any screen.
    bool stretchesShadows = false;
    /// The layout's decoration and total raised and enlarged for this art.
    bool adjustsLayout = false;
    /// The coins fly from a point raised with the screen's centring.
    bool raisesFlight = false;
    /// Log lines at the field's entry and at a mole or a pumpkin.
    bool logs = false;
};

class FieldPick : public BonusGame {
public:
    static constexpr int kRows = 4, kCols = 7;

    FieldPick(const BonusGameContext& context, FieldPickLook look);

    void enterBonusGame() override;
    void resumeBonusGame() override;

    Coins total() const { return fieldTotal(pulls_); }
    int activeRow() const { return pulls_.size() + 1; }

protected:
    void init() override;

private:
    struct Cell {
        Ref<Node> node;
        int row = 0, col = 0;
        bool clicked = true;
        std::optional<Coins> value;
        bool popped = false, lifted = false, played = false;
    };
    enum class Entry { Enter, Reset };

    Cell& cell(int row, int col) { return cells_[(row - 1) * kCols + col]; }
    Ref<Node> rowRoot(int row) const;
    Coins bet() const { return replyCoins(data["bet"], "the field's bet").value_or(0); }
    Coins coins() const { return roundCoins(static_cast<double>(total()) * static_cast<double>(bet())); }
    void save();
    void clipRecord();
    void readPulls();
    void writePulls();
    void bindCell(Cell& each);
    void show();
    void hide(double delay);
    void enterStartStage();
    void enterGameScene(Entry mode);
    void enterGiftSelectStage();
    void updatePlayRootView(bool final);
    void revealRow(int row);
    void updateItemLabelAction(Cell& each, Coins value, const FieldPull& pull, double lift);
    void addItemAction(Cell& each);
    void clickItemEvent(Cell& each);
    void clickChangeData(int col);
    void playPullClips(Cell& each, Coins value);
    void collectStage();
    void stopLoop();
    void tint(const Ref<Node>& node, std::optional<Color> from, Color to);
    Ref<Node> vegetable(const Cell& each) const;

    const FieldPickLook look_;
    Ref<LayoutNode> layer_;
    Ref<LayoutNode> startDialog_, collectDialog_;
    List<Cell> cells_;
    List<FieldPull> pulls_;
    List<Ref<Node>> banners_;
    bool locked_ = false;
    bool startLeft_ = false, fieldEntered_ = false, collected_ = false;
};

}
