#pragma once

// A pick of eight boxes before free spins, which reveals the extras that the server has given them: more spins, a
// multiplier of 2 and the three-scatter extra. It pays nothing and sends nothing.

#include "Prelude.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"

namespace casino {

class LayoutNode;
class Theme;

/// The face that a value shows, and what it adds to the shown outcome.
enum class ExtrasFace {
    TwoSpins = 1,
    ThreeSpins,
    FiveSpins,
    ThreeScatters,
    CollectTwoSpins,
    CollectThreeSpins,
    DoubleWin,
};

std::optional<ExtrasFace> extrasFaceOf(int value);
std::string_view extrasFaceNode(ExtrasFace face);

/// What the pick has shown so far; the start dialog reads it.
struct ExtrasOutcome {
    static constexpr int kStartSpins = 5;
    int mum = kStartSpins;
    int mul = 1;
    bool more = false;

    void add(ExtrasFace face);
};

/// The start dialog's screen for an outcome: "node_start", or the variants with a multiplier, the three-scatter extra,
/// or both.
std::string_view extrasStartNode(const std::optional<ExtrasOutcome>& outcome);

struct FreeSpinExtrasLook {
    /// In the machine's theme folder, without its ending.
    std::string layout = "csb/game1";
    /// The background music stops; this starts.
    std::string openSound = "s6";
    /// The layout's shadow is stretched to this size; absent: over the screen.
    std::optional<Vec2> shadowSize = {};
    /// The counters fade in only once the intro has gone; otherwise as it starts.
    bool countersAfterIntro = true;
    /// From the board's opening until the boxes take taps.
    double boxesLive = 2;
    std::string tapSound = {};
    /// Skeleton played once on a picked box's cover, under the theme folder, and its scale and sound.
    std::string clickClip = "spine/dianji2/spine";
    double clickClipScale = 1;
    std::string clickSound = {};
    /// As the three-scatter note first shows: its particles, under the theme folder, and a sound.
    std::string noteParticles = {};
    std::string noteSound = {};
    /// As the boxes left closed open.
    std::string revealSound = {};
    int revealCoverOpacity = 80;
    int revealFaceOpacity = 220;
    int revealGrey = 180;
    bool revealShowsOpen = false;
    /// From the reveal to the closing frames, and to the end.
    double closeAfter = 2, endAfter = 2.3;
};

/// The board. `open` plays the record's `items` in pick order and its `left_items` in box order, and calls `done` once
/// the board has gone.
class FreeSpinExtrasPick {
public:
    static constexpr int kBoxes = 8;

    FreeSpinExtrasPick(Theme& owner, FreeSpinExtrasLook look);

    void open(const Value& record, Callback<> done);

    /// None until a pick has run since the machine opened.
    const std::optional<ExtrasOutcome>& outcome() const { return outcome_; }

private:
    struct Box {
        Ref<Node> node;
        bool opened = false;
    };

    Ref<Node> board() const;
    void showIntro();
    void endIntro();
    void showCounters();
    void refreshCounters();
    void bindBoxes();
    void pick(int box);
    void openPicked(int box, ExtrasFace face);
    void revealLeft();
    void close();

    Theme& theme_;
    const FreeSpinExtrasLook look_;
    std::optional<ExtrasOutcome> outcome_;
    Ref<LayoutNode> layer_;
    List<Box> boxes_;
    List<std::optional<ExtrasFace>> picks_, left_;
    int picked_ = 0;
    bool introOver_ = false;
    Callback<> done_;
};

/// The machine's free-spin dialogs, whose start screen is the variant that the pick's outcome chooses.
class ExtrasFreeSpinDialog final : public BaseFreespinDialog {
public:
    ExtrasFreeSpinDialog(ThemeControl& control, FreeSpinConfig config, std::string_view startNode);

protected:
    void loadControls() override;

private:
    std::string startNode_;
};

}
