#pragma once

#include "Themes_free/features/CollectBolt.h"
#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino {

class LinkedCashFamily;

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
        Color dimmed = Color::grey(75);
        /// Behind a held symbol, and how far below its middle.
        std::string_view heldBack = "j_bg.png";
        double heldBackScale = kArtScale;
        double heldBackDrop = 0;
        /// The lightning along the outline: one clip turned for the sides, or one clip each.
        std::string_view bolt = "thunder/line", sideBolt = {};
        /// The entry scene's sound, and what marks the change to the respin's board.
        std::string_view introSound = "s3";
        std::string_view switchClip = "respin_switch";
        std::string_view switchSparks = {};
        /// "particle/particle_respin_1" and on, on the counter.
        int counterSparks = 2;
        /// From the last respin to the highlight of the symbols.
        double highlightAfter = 1;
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

    LinkedCashFamily& slot;
    Look look_;
    Ref<Node> respinNode, singular, plural;
    /// How many linked cells each edge borders, and the lightning on those that border one.
    std::map<Edge, int> symbolLines;
    std::map<Edge, Ref<Node>> anis;
};

}
