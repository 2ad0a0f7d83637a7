#pragma once

#include "Controllers/Bonus/BonusBaseControl.h"
#include "UI/common/LayoutNode.h"
#include "Utils/NumberText.h"

namespace casino {

/// What a pick reveals, when it is not a number of coins.
namespace pick {
inline constexpr const char* kTwoPicks = "2 picks";
/// Ends the game and pays all that is left.
inline constexpr const char* kAll = "all";
inline constexpr const char* kEnd = "end";
}

/// The pick scene of a bonus. The outcomes come with the record, and are revealed in their order whichever item the
/// player takes. A subclass's `loadControls` fills `items` and makes the two counters.
class BonusScene : public LayoutNode {
public:
    /// The font of a value, and the scale at which it is drawn.
    struct ValueFont {
        int id = 4;
        double scale = 1;
    };

    virtual void show();
    /// For a resumed game: the items that were picked, by name, give way to their values.
    virtual void removeCollectedItems(const Value& collected);
    /// Applies the outcome that has just been revealed.
    virtual void onAnimationFinished();
    virtual void onSceneFinished();
    /// Stands an outcome at an item's place, above it. Empty without an outcome.
    Ref<Node> getBonusNumberNode(Node& item, const Value& outcome, std::optional<ValueFont> font = {});
    /// A file in the machine's "bonusgame/" folder.
    std::string art(std::string_view file) const;
    /// The win with a picked prize added: a prize that is no amount adds nothing, and the win stays an amount.
    static Coins withPrize(Coins win, const Value& prize);

    Ref<BonusBaseControl> ctl;
    Coins win = 0;
    /// Of the outcomes that are pictures.
    double picScale = 1;

protected:
    /// `layout` lies in the machine's folder.
    BonusScene(BonusBaseControl& control, std::string_view layout);

    void init() override;
    virtual void initEventHandler();
    /// True when the pick is taken; the item then goes.
    virtual bool onTouchItem(Node& item);
    /// Shows the values on the items that are left, in their order.
    virtual void showAll(const Value& values, bool greyed);
    virtual void setCoinsValue(Coins amount);
    /// What the game reports when its picks run out; a game that multiplies its win says so here.
    virtual Coins paidWin() const { return win; }
    void showPicksLeft();
    void saveBonus();
    /// Shows what is left, reports the win, and after a moment finishes the scene.
    void endGame(bool paidAll);
    /// Fills `items` with the children named "1", "2" and so on, and tags each with its number.
    void takeNumberedItems(Node& parent, int count);
    /// Makes the two counters, in the font that most scenes use.
    void addCounters(const Placement& picksLeft, const Placement& winSoFar);

    Value data;
    int times = 0;
    List<Ref<Node>> items;
    /// The picks left and the win: each a Label or a NumberFont.
    Ref<Node> chances, coins;
    ValueFont valueFont;
    /// Values shrink from more digits than the first, and are shortened from more than the second.
    double fullScaleDigit = 4, maxDigit = 6;
    Color greyedColor = Color::grey(120);
    /// A pick is being revealed.
    bool isTouched = false;

private:
    struct NumberLook {
        NumberStyle style;
        double scale;
    };

    Value nextOutcome() const;
    NumberLook numberLookFor(double value);
    void removeItem(Ref<Node> item);

    /// Decided by the first number, so that all values of a game look alike.
    std::optional<NumberLook> numberLook_;
};

}
