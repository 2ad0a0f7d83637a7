#pragma once

#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/CollectBolt.h"
#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino {

class LinkedCashFamily;

/// A worth swells and drops a little, and goes back: quickly, or slowly with a rest between.
void runJackpotAction(Node& target, bool fast);

/// From each cell of reels 1 to 3 to the footer's win, for cells of about 100 x 74.
CollectBolts linkedCashBolts();

/// Only linked symbols count, and lightning runs round them.
class LinkedCashRespin final : public HoldAndSpin {
public:
    struct Look {
        RespinDialog::Config dialog = {.layout = "Dialogs/jp_game",
                                       .jackpot = {.node = "collect_grand",
                                                   .sound = "s8",
                                                   .lastFrame = 107,
                                                   .sparksAfter = 1.7833,
                                                   .sparks = {{"particle/particle_tanban_common", {640, 360}}}},
                                       .total = {.node = "respin_collect",
                                                 .sound = "s3",
                                                 .lastFrame = 124,
                                                 .sparksAfter = 2.0667,
                                                 .sparks = {{"particle/particle_shachen_BG", {640, 400}},
                                                            {"particle/particle_tanban_common", {640, 400}}}}};
        /// The game is saved as it goes; after a restart the player may play it on, or take its win.
        bool saved = false;
        /// The result's `respin_total_win` counts into the total, beside its `total_win`.
        bool addsRespinWin = true;
        Color dimmed = Color::grey(75);
        /// What a held symbol is: this picture over its back, or else its landing clip, which stays.
        std::string_view heldPicture = "i_j.png";
        std::string_view heldSound = "j1";
        /// The worth on a held symbol swells as it lands and as it flies.
        bool heldPulse = false;
        /// Behind a held symbol, and how far below its middle.
        std::string_view heldBack = "j_bg.png";
        double heldBackScale = kArtScale;
        double heldBackDrop = 0;
        /// The lightning along the outline: one clip turned for the sides, or one clip each.
        std::string_view bolt = "thunder/line", sideBolt = {};
        /// The entry scene's sound, and what marks the change to the respin's board.
        std::string_view introSound = "s3";
        std::string_view enterSparks = "particle/respin_enter";
        /// Plays in the entry scene's "root", and particles a second later.
        std::string_view introClip = {};
        std::string_view introSparks = {};
        /// From the start of the intro to the first respin's 1.5 s wait.
        double introLength = 4;
        /// A respin chosen in the start game has a short entry.
        bool shortEntry = true;
        /// Between the reels, and between the rows of the middle reel.
        std::string_view columnLines = "theme_frame/line2.png", rowLines = "theme_frame/line1.png";
        /// The counter on the top bar, its label, and what it shows for one respin left or for more.
        std::string_view counter = "Node_1_Copy", counterLabel = "major_Copy";
        std::string_view singular = "tf_jdtbaitian_Copy_Copy";
        std::string_view pluralPicture = "theme_frame/q_respin2.png", pluralNode = {};
        /// The counter ticks as it is set, not only as a respin starts.
        bool ticksOnEveryCount = false;
        std::string_view switchClip = "respin_switch";
        std::string_view switchSparks = {};
        /// "particle/particle_respin_1" and on, on the counter.
        int counterSparks = 2;
        Vec2 counterSparksAt = {640, 576};
        /// From the last respin to the highlight of the symbols.
        double highlightAfter = 1;
        std::string_view highlightSound = "j2";
        /// The symbols hide behind their highlight until it ends.
        bool highlightHides = false;
        std::string_view boltSound = "w_lightning";
        /// The symbol's clip as its bolt leaves.
        std::string_view flyAnimation = "jiesuan";
        CollectBolts bolts = linkedCashBolts();
        /// On tablets the bolt stands higher and is scaled so, across and up (row 1 apart).
        double tabletLift = 50, tabletScaleX = 0.8, tabletScaleFirstRow = 1.2, tabletScaleY = 1.35;
        /// Where the hit on the footer lands: beside the win, on tablets; or at this height over the middle reel.
        Vec2 tabletHitShift = {25, -70};
        std::optional<double> hitHeight = {};
    };

    LinkedCashRespin(LinkedCashFamily& owner, Look look);

    void attachCounter(Ref<Node> counter);

    /// The start game has announced the respin already, and set its scenery.
    bool skipsEntry = false;

private:
    /// The side of a cell that lies towards the origin: under it, or on its left.
    struct Edge {
        CellPos cell;
        bool vertical = false;

        auto operator<=>(const Edge&) const = default;
    };

    double playIntro() override;
    void playEntryScene();
    void showBoard();
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onCharged(CellPos pos) override;
    void onReelHeld(int reel, bool) override;
    void dealSymbolLinesAnimation();
    Ref<Node> addLightning(const Edge& edge);
    void onRespin() override;
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    void sparkleCounter();
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;
    void onSpinStart() override { skipsEntry = false; }
    bool collectResumedWin() override { return false; }
    /// A saved game keeps its boards, count and bet only: after a restart the grand follows the bet, and the pools
    /// are those of the entry.
    void addToRecord(Value& record) const override;
    void takeFromRecord(const Value&) override {}
    void pulse(CellPos pos, bool fast);

    LinkedCashFamily& slot;
    Look look_;
    Ref<Node> respinNode, singular, plural;
    std::map<CellPos, Ref<Node>> heldNodes;
    std::map<CellPos, Ref<CashFace>> faces;
    /// How many linked cells each edge borders, and the lightning on those that border one.
    std::map<Edge, int> symbolLines;
    std::map<Edge, Ref<Node>> anis;
};

}
