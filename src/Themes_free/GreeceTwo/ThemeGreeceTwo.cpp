/*
 * Puts the theme together from shared features and runs its meter. init sets up the board and
 * hands the result to the base theme. createCollectJackpot makes the meter and the frame over the
 * collecting cell, provided there are usable stages. From then on onReelStop looks at that cell
 * when its reel stops, and a symbol of the current stage flashes there and flies to the meter,
 * which draws the new count.
 */
#include "Themes_free/GreeceTwo/GreeceTwoGame.h"
#include "Themes_free/features/HeldWildRows.h"
#include "Themes_free/features/HeldWilds.h"
#include "Themes_free/features/PairSpeedUp.h"

namespace casino::greece_two {

constexpr int kSymbolFrames = 36;
constexpr CellPos kCollectingCell{1, 1};
constexpr const char* kMeterTip = "Collect special symbols\n& win greek Jackpot!";

/// Wilds that are held in free spins, a pick of twelve boxes, and a meter that one corner of the reels fills.
class ThemeGreeceTwo final : public Theme {
    void init() override {
        frameAnimate = {{"wild_normal/%d.png", kSymbolFrames},
                        {"wild/%d.png", 48},
                        {"scatter/%d.png", kSymbolFrames},
                        {"bonus/%d.png", kSymbolFrames}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    // Without stages there is nothing to collect, and so no meter.
    void createCollectJackpot(int, const Value&) override {
        // A second call finds the meter already made and changes nothing.
        if (meter || !LayoutNode::hasLayout(getPic("jackpot/collectJackpot"))) return;
        List<GreeceTwoGame::Stage> stages = GreeceTwoGame::readStages(colJackItemData);
        if (stages.empty()) return;
        const auto game = create<GreeceTwoGame>(*this, getPic("jackpot/"), Vec2{3, 66}, kMeterTip, std::move(stages));
        // Both refer to the same meter; the derived type is kept for collects, which onReelStop
        // asks.
        collectJackpot = meter = game;
        meter->show();
        // In the next frame, by when the meter knows the stage that the tip is to point at.
        after(0, [this] { meter->showTipNode(kMeterTip); });

        jackpotFrame = spinLayer->add<Sprite>(
            {.position = getCellPos(kCollectingCell), .z = 10, .name = "jackpotFrame"}, getPic("jackpot/frame.png"));
        jackpotFrame->addTapListener(call([this] { showTipNode(); }));
    }

    // Only a tap on the frame leads here, so the meter and the frame both exist by now. The bubble
    // points half a cell to the right of the frame's position.
    void showTipNode() {
        meter->showBubble(tipNode, *spinLayer, jackpotFrame->position() + Vec2{cellw / 2, 0}, 7, kMeterTip);
    }

    void onReelStop(int reel) override {
        Theme::onReelStop(reel);
        // The meter is null without stages, and collects is false while no stage has been current,
        // so both cases end here.
        if (reel != kCollectingCell.col || !meter || !meter->collects(retSymbol(kCollectingCell))) return;
        addFrameAnimation(jackpotFrame, {.pattern = getPic("jackpot/from/%d.png"),
                                         .count = 8,
                                         .position = jackpotFrame->size().center(),
                                         .blend = Blend::Additive});
        after(5.0 / 12, [this] {
            playMusic("j2", true);
            // The count goes up as the flight starts, and the meter draws it after the arrival.
            // setItemNum caps it at the total, so surplus symbols do not overfill the last stage.
            meter->collectItem(toLocal(jackpotFrame->toWorld({17, 65})), {22, 22}, ++colJackItemNum, colJackItemMaxNum);
        });
    }

    HeldWildRows board{*this, {.frameOffset = {51, 36}}};
    FreeSpinLook freeSpinLook{*this, {.swapsSides = true, .swapsSeparators = true}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 3}},
                           .bonusPattern = "bonus/%d.png",
                           .resetsPause = true}};
    // The replay covers frames 13 to 48 and so ends on the last one that frameCount allows.
    HeldWilds heldWilds{*this,
                        {.overhang = Vec2{13, 15},
                         .frameCount = 48,
                         .secondPhase = 15,
                         .growSound = "w2",
                         .heldSound = "w3",
                         .firstReplayFrame = 13,
                         .lastReplayFrame = 48,
                         .undisturbedFor = 4,
                         .winSound = "w1",
                         .calmsItsReel = true}};
    PairSpeedUp speedUp{*this};

    // Null until createCollectJackpot has made it, and for good if there is nothing to collect.
    Ref<GreeceTwoGame> meter;
    Ref<Sprite> jackpotFrame;
    Ref<Node> tipNode;
};

const RegisterTheme<ThemeGreeceTwo> registered{kThemeId};

}
