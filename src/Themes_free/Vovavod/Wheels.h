#pragma once

// The wheel games of the Vovavod bonus: the seven-sector prize wheel and the three wheels, with the start, collect and
// grand dialogs that both show.

#include "Controllers/Bonus/BonusGame.h"
#include "Themes_free/features/PrizeWheel.h"

namespace platform {
class Control;
}

namespace casino {
class LayoutNode;
}

namespace casino::vovavod {

class ThemeVovavod;

/// The dialogs board of a wheel game, and its flow: start, the game panel, then collect or grand, payment and close.
class WheelGameVovavod : public BonusGame {
public:
    using BonusGame::BonusGame;

    void enterBonusGame() override;
    // The record was stored as ended, so the frame pays the server's coins instead.
    void resumeBonusGame() override {}

protected:
    enum class Ending { Collect, Grand };

    /// The record was stored by the dispatch.
    void init() override {}
    void buildDialogs(std::string_view layout);
    ThemeVovavod& machine() const;
    virtual void enterGame() = 0;
    /// Closes the game panel and opens the dialog that pays.
    void exitGame(Ending ending);
    /// The node that the game draws on, removed at the close.
    Ref<Node> gameLayer;

private:
    void enterStart();
    void exitStart();
    void enterEnding(Ending ending);
    void collect(Ending ending);

    Ref<LayoutNode> board_;
    Ref<Node> start_, ending_;
    bool startArmed_ = false, startExit_ = false, gameExit_ = false, endingArmed_ = false, endingExit_ = false;
};

/// Seven coin sectors and one spin to the record's `items`.
class GameWheelVovavod final : public WheelGameVovavod {
public:
    using WheelGameVovavod::WheelGameVovavod;

    static WheelLook look();
    std::optional<int> getIndex() const { return data["items"].optInt(); }

private:
    void init() override;
    void enterGame() override;
    void onPress();
    void onRest(std::optional<int> stop);

    Ref<LayoutNode> layer_;
    Ref<Node> panel_, disc_;
    Ref<Control> button_;
    Owned<PrizeWheel> wheel_;
};

/// One of the three wheels and how it spins.
struct ThreeWheelSpec {
    int index = 1;
    double timeScale = 1;
    double firstPeg = 2;
};

/// The three wheels, spun one a tap while the record's `items` lasts; the last stop's type chooses the dialog.
class ThreeWheelVovavod final : public WheelGameVovavod {
public:
    using WheelGameVovavod::WheelGameVovavod;

    /// The look of wheel `index` of `sectors`, which rests at five turns less the arc of the stop's first half.
    static WheelLook look(const ThreeWheelSpec& spec, int sectors);
    /// Wheel 3 starts a random number of sectors on, from 1 to half of them, and eight degrees.
    static double startOffset(int index, int sectors, int drawn);
    int selectValue() const { return selectValue_; }

private:
    struct Wheel {
        ThreeWheelSpec spec;
        int itemCount = 0;
        double fixAngle = 360;
        Ref<Node> holder, disc;
        Owned<PrizeWheel> spinner;
    };

    void init() override;
    void enterGame() override;
    void initWheelsSymbol();
    void showKeys();
    void showHint(bool fade);
    void onTap();
    void rotateWheel(Wheel& wheel, int stop);
    void playAnimation(Wheel& wheel);
    void becomeBig(Wheel& wheel);
    Value sectors(int wheel) const { return data["value_list"][wheel]; }

    Ref<LayoutNode> layer_;
    Ref<Node> panel_, pointer_, hint_;
    List<Wheel> wheels_;
    int spun_ = 0;
    int selectValue_ = 0;
    bool isClicked_ = true;
};

}
