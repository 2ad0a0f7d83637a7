#pragma once

// A bonus game played in stages. Each stage reveals the next values of the server's lists, whatever the player picks,
// saves the record under its own stage name, and a restart resumes at the stage that the record names.

#include "Controllers/Bonus/BonusGame.h"

namespace platform {
class Control;
}

namespace casino {

class LayoutNode;

/// The panel that shows the total and pays it.
struct StagedPickCollect {
    /// Under the bonus folder, without its ending.
    std::string layout = "bonus_collect";
    std::string button = "bg/btn_collect";
    int lastFrame = 35;
    /// After the opening, until the button takes taps.
    double armedAfter = 35 / 60.0;
    /// Where the coins fly from: the button's place in the scene moved by this, and raised by the screen's offset.
    Vec2 flightShift = {};
    bool raisedByScreenOffset = true;
    /// Between the factors of the sum line.
    std::string times = " X ";
};

struct StagedPickLook {
    /// The node's own layout, under the bonus folder.
    std::string root = "bonus_root";
    StagedPickCollect collect;
    /// The stage in which a used-up `items` ends the game; empty: in any stage.
    std::string itemsStage;
    /// Fields that a record lacks take these.
    Value defaults = Value::map();
    /// The root fades in as the game shows.
    bool fadesIn = true;
    /// The back key does nothing while the game shows.
    bool blocksBackKey = false;
    /// Off: the root takes no touch until a stage calls `claimTouches`, so that a panel beneath it can be tapped.
    bool claimsTouches = true;
    /// The header, and on tablets the footer, rise over the game while it shows.
    bool raisesFooter = false;
    std::string music = "s0", collectSound = "s3", pressSound = "game2";
    /// After the game shows, outside free spins; the fade as it goes.
    double musicAfter = 1, hideFade = 0.3;
    /// The game joins the header's own layer, under the raised header, rather than the scene.
    bool onHeaderLayer = false;
};

/// The paid total: win × multiple × bet, for a game whose record has a multiple.
struct StagedSum {
    Coins win = 0;
    std::optional<Coins> multiple;
    Coins bet = 0;

    /// None for a record whose numbers are out of all proportion: it can pay nothing of its own.
    Coins total() const;
    /// "120 X 2 X 5.00K = 1.20M".
    std::string text(std::string_view times) const;
};

/// How a thing that can be picked answers a touch.
struct PickTouch {
    /// The node that shrinks while pressed; by default the touched one.
    Ref<Node> pressed = {};
    double pressScale = 0.97;
    /// The shared click as a press begins; none for a thing that presses silently.
    std::string pressSound = "game2";
    /// Of the machine, played as a pick is made; none for a stage that plays its own.
    std::string pickSound;
    /// The pick is made wherever the press ends, for a thing that moves away under the finger.
    bool endsAnywhere = false;
    /// As a press begins; as it ends without a pick.
    Callback<> onPress = {}, onLetGo = {};
};

/// The record's stage field is `stateStage`; a stage's own fields are the record's, so that lists shrink in place.
class StagedPick : public BonusGame {
public:
    StagedPick(const BonusGameContext& context, StagedPickLook look);

    void enterBonusGame() override;
    void resumeBonusGame() override;

    const Value& record() const { return data; }
    std::string stage() const { return data["stateStage"].asText(); }
    Coins totalWin() const { return totalWin_; }

protected:
    void init() override;
    /// Binds the root layout's nodes; the record is in place by now.
    virtual void initLayout() {}
    virtual void enterFirstStage() = 0;
    /// The stage that a saved `stateStage` names.
    virtual void resumeStage(const std::string& stateStage) = 0;

    std::string art(std::string_view name) const { return genPath + std::string(name); }
    bool inFreeSpins() const;
    void setStage(std::string_view name);
    /// Names the stage in the record and saves it, as a stage's data is set up.
    void beginStage(std::string_view name);
    /// Hands the values of a list of the record, in order, to the choices from 1 to `choices` that were not taken.
    void revealOthers(int choices, const Callback<bool(int)>& taken, std::string_view list,
                      const Callback<void(int, Coins)>& show) const;
    /// Removes the first element of a list of the record and gives it; none once the list is used up.
    std::optional<Value> takeFirst(std::string_view list);
    void appendTo(std::string_view list, Value item);
    /// Sets `end_game` once `items` is used up in the stage that ends the game, then saves.
    void saveBonus();
    /// Adds the game to the scene, over the machine and under the raised header.
    void show();
    /// Fades the root, then hands on the total and removes the game. Gives the seconds until the total is handed.
    double hide(double delay = 0);
    /// What `hide` hands on, for a game that pays without the collect panel.
    void setTotalWin(Coins win) { totalWin_ = win; }
    /// The total of the record as it stands, for the collect panel.
    virtual StagedSum initCollectData() const = 0;
    /// The collect panel with that total; its button pays, and then the game closes.
    void enterCollectStage();
    /// After the pay: the music stops, and the game hides.
    void enterCollectNextStage();
    /// Makes a node pickable while `isOpen` holds; `pick` runs when a press ends inside it.
    void bindPick(const Ref<Node>& target, const PickTouch& rules, Callback<bool()> isOpen, Callback<> pick);
    /// A stage's panel from a file of the bonus folder, on the root, or on another parent. Unless it `claims`, it
    /// leaves the touches that its controls do not take to what lies beneath.
    Ref<LayoutNode> addPanel(std::string_view file, int z = 0, Ref<Node> parent = {}, bool claims = true);
    /// From now on the root takes every touch that its stages leave.
    void claimTouches();

    const StagedPickLook look_;
    Ref<LayoutNode> root_;
    Ref<LayoutNode> collectPanel_;

private:
    void collect(const Ref<Control>& button);

    Owned<LayoutNode> unshown_;
    Coins totalWin_ = 0;
    bool collected_ = false;
    bool hiding_ = false;
};

}
