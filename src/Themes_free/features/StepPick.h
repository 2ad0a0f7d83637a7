#pragma once

// A pick game on closed boxes whose values raise a multiplier, add coins or give more picks.

#include "Controllers/Bonus/BonusGame.h"

namespace casino {

class LayoutNode;

/// What a box's value does when it is revealed.
enum class StepValue { Multiplier, Coins, Picks };

/// -2 steps the multiplier up, anything above 1 is coins, and every other value (or none) three more picks.
StepValue stepValueOf(std::optional<Coins> value);

/// The value at a position of a list, counted from 1; -1 (three more picks) where the list has none, or coins
/// beyond the largest amount.
Coins stepValueAt(const Value& list, int position);

/// The sum line of the result screen: "150X1000X3=450,000". The bet is written plainly.
std::string stepPickSum(Coins coins, Coins bet, int multiplier);

struct StepPickLook {
    /// In the machine's theme folder, without its ending.
    std::string layout = "bonus_game/scene";
    int boxes = 24;
    int startPicks = 5;
    int picksPerBonus = 3;
    std::string music = "s5";
    std::string openSound = "s2";
    std::string resultSound = "s3";
};

/// The counters of a running game, rebuilt from the saved picks on a resume.
struct StepTally {
    int click_cnt = 0;
    int other_cnt = 0;
    Coins coinSum = 0;
    int multiplier = 1;
    int picksLeft = 0;
};

/// The boxes hold values that the server has fixed in pick order (`items`) and in box order for those left
/// (`left_items`). The game ends when every value of `items` is used, whatever the picks left show.
class StepPick : public BonusGame {
public:
    StepPick(const BonusGameContext& context, StepPickLook look);

    void enterBonusGame() override;
    void resumeBonusGame() override;

    /// The bet a reply gave the game, or 0 for a damaged one.
    Coins bet() const;
    Coins win() const;
    const StepTally& tally() const { return tally_; }

protected:
    void init() override;

private:
    enum class Stage { Start = 1, Gaming = 2, End = 3 };

    int pickCount() const { return data["items"].size(); }
    bool allPicked() const { return tally_.click_cnt >= pickCount(); }
    Ref<Node> box(int number) const;
    /// The saved picks that are boxes of the board, each once and no more than the game has values for.
    List<int> replayableClicks() const;

    void save();
    void toGaming();
    void toEnd();
    void setUpGame();
    void bindBox(int number);
    void showBoxByIdx(int number, bool replaying, bool saves);
    void revealOther(int number);
    void landValue(Node& box, StepValue kind, Coins value);
    void flyToLabel(Node& box, std::string_view label, bool sound);
    void showOtherBox();
    void collect();
    void refreshLabels();

    const StepPickLook look_;
    Ref<LayoutNode> layer_;
    Stage stage_ = Stage::Start;
    StepTally tally_;
    List<int> clicks_;
    bool touchesOn_ = false;
};

}
