#pragma once

// A choice of free-spin options that a scatter award opens: the player picks one, the server hears of it, and the
// option's count of free spins goes into the result for the last step of the spin.

#include "Model/Theme/ThemeFeature.h"
#include "UI/common/LayoutNode.h"

#include <vector>

namespace casino {

struct FrameRange {
    int from = 0;
    int to = 0;

    double seconds() const { return (to - from) / 60.0; }
};

class FreeSpinOptions : public ThemeFeature {
public:
    /// A second form of the screen, with one start button, for a machine whose collect bar is full.
    struct MaxGame {
        /// The panel of the option buttons, hidden in this form, and the panel of this form, hidden in the other.
        std::string choices = "choose";
        std::string panel = "max_fs";
        std::string button = "start_btn";
        /// Hidden until the start, then playing the flash's pictures.
        std::vector<std::string> effects = {"a_1", "a_2", "a_3"};
        int effectFrames = 59;
        /// What the server is told, and the free spins that it gives.
        int value = 4;
        int spins = 5;
    };

    /// Glow pictures over the options, one of which lights up at random now and then.
    struct Glows {
        /// Children of the buttons' panel, by number from 1.
        std::string name = "tip_{}";
        double startAfter = 4;
        double every = 3.4;
        int opacity = 200;
        double fadeIn = 0.8, hold = 0.6, fadeOut = 1;
    };
    /// A looping effect in each option button, whose pictures are numbered by the option.
    struct ButtonEffects {
        /// The sprite in each button, and its pictures in the folder; "{}" is the option's number.
        std::string sprite = "effect";
        std::string pattern = "effect_{}/%d.png";
        int frames = 19;
        double fps = 12;
    };
    struct Rules {
        /// In the machine's folder; the layout is `layout` in it, and under `buttons` the buttons "btn_1" on.
        std::string folder = "freespinGame/";
        std::string layout = "freespinGame.csb";
        std::string buttons = "container/di1";
        /// Free spins by option, the first for "btn_1". The server is told the option's number.
        std::vector<int> spins = {13, 11, 8, 5, 3};
        FrameRange enter = {0, 15};
        FrameRange exit = {50, 65};
        double offsetY = -3;
        /// After the scatters start to animate; also when there is none.
        double scatterWait = 3;
        /// From the choice to the exit frames.
        double closeDelay = 2.1;
        /// The child of each option button that takes the touches; by default the button itself does.
        std::optional<std::string> touchTarget = {};
        /// The option buttons under `buttons`, the first for option 1; empty: "btn_1" on.
        std::vector<std::string> faces = {};
        /// The screen stays hidden this long before its entry.
        double showDelay = 0;
        /// From the start of the entry until the buttons answer; absent: the entry's frame event, or its end.
        std::optional<double> armAfter = {};
        /// Leaves by fading out this long in place of the exit frames.
        std::optional<double> fadeOut = {};
        std::optional<ButtonEffects> buttonEffects = {};
        /// In the folder: the flash over the chosen button, which stays on its last frame. Empty: none.
        std::string flash = "click/%d.png";
        int flashFrames = 18;
        double flashLift = 4;
        double flashShift = 0;
        bool flashLoops = false;
        /// Else the flash stays: it fades once this long has played.
        std::optional<double> flashFadesAfter = {};
        bool flashAdditive = false;
        /// Absent: the frame runs' own rate, and a place among the flash's siblings by the order of its making.
        std::optional<double> flashFps = {};
        double flashScale = 1;
        std::optional<int> flashZ = {};
        /// Empty: none.
        std::string chooseSound = "w2";
        /// Empty: the screen plays no music of its own.
        std::string music = "s0";
        Color dimmed = {200, 200, 200};
        /// The options not taken reach `dimmed` over this long, in so many even steps; 0 steps: a smooth tint.
        double dimTime = 0;
        int dimSteps = 0;
        int screenZ = 3;
        /// The header stays over the screen while it is up.
        bool raisesHeader = false;
        /// The footer comes over the screen too, and the raised ones stand at this order.
        bool raisesFooter = false;
        int raisedZ = 2;
        std::optional<MaxGame> maxGame = {};
        std::optional<Glows> glows = {};
    };

    FreeSpinOptions(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void onInit() override;

    const Rules& rules() const { return rules_; }
    /// Opens the screen again for a choice that the server still offers at entry; `done` follows its close.
    void offerAgain(Callback<> done);

    /// What a scatter of the award plays before the screen opens; by default the machine's own animation. Returns
    /// the seconds it takes.
    Callback<double(CellPos)> animateScatter;
    /// Whether the screen opens in the form of `Rules::maxGame`.
    Callback<bool()> offersMaxGame;
    /// Hears the option taken, by its number from 1.
    Callback<void(int)> chosen;
    /// Sizes and backs the screen as the machine's art needs, before it opens.
    Callback<void(LayoutNode&)> dress;

private:
    void free_spins_game(Value& rets);
    void open(Callback<> done);

    const Rules rules_;
};

/// The five-option screen. It swallows every touch while it is up.
class DuzeveFreeGame final : public LayoutNode {
public:
    DuzeveFreeGame(Theme& owner, const FreeSpinOptions::Rules& rules, bool maxGame, Callback<> done,
                   Callback<void(int)> chosen = {});

    void show();

private:
    void loadControls() override;
    void enter();
    void playButtonEffect(Node& face, int index);
    void initEvent();
    void onEveShowResult(int index);
    void initMaxEvent();
    void darkenTips();
    void setTipListVisible(bool visible);
    void beginPlayBlinkLoop();
    void onEveShowResult_2();
    void onEveExit();
    void dim(Node& face);
    void setRaisedZ(int z);

    Ref<Theme> theme;
    const FreeSpinOptions::Rules& rules_;
    std::string csbPath;
    Callback<> callback;
    Ref<Node> root_;
    std::vector<Ref<Control>> buttons;
    /// What is dimmed of the options not taken: the buttons, or those that hold the touch targets.
    std::vector<Ref<Node>> faces;
    Callback<void(int)> onChosen;
    std::vector<Ref<Node>> tipList;
    bool tipsShown = true;
    Ref<Control> startButton;
    const bool gameType2;
    bool isSelect = false;
    bool armed = false;
};

}
