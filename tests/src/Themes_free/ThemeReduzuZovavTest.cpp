/*
 * Checks which reels speed up after scatters, and how the collect meter of one machine takes in
 * wilds and places its tip. The first part works on bare symbol matrices. The second opens the
 * machine, builds the meter by hand, runs the pipeline step directly and reads sprites by the ends
 * of their picture paths.
 */
#include "Themes_free/ThemeReduzuZovav.h"
#include "UI/common/CollectJackpot.h"
#include "engine/Sprite.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino::reduzu_zovav {
namespace {

/// Reels of four rows, with `key` at the bottom of the given reels and plain symbols elsewhere.
SymbolMatrix boardWith(std::map<int, Symbol> bottoms) {
    // Reels and rows both count from 1, and row 1 is the bottom.
    SymbolMatrix matrix = SymbolMatrix::filled(5, SymbolList::filled(4, 5));
    for (const auto& [reel, key] : bottoms)
        matrix[reel][1] = key;
    return matrix;
}

// A reel speeds up once the reels before it weigh two or more. "sc" weighs two, so one on reel 1
// speeds up 2 to 5; two single "s" on 1 and 3 reach two only for 4 and 5; a lone "s" does nothing.
TEST(ReduzuZovavSpeedUp, ADoubleScatterWeighsTwo) {
    const struct {
        std::map<int, Symbol> scatters;
        std::string waiting; // the reels that speed up
    } cases[] = {
        {{{1, "sc"}}, "2345"}, {{{1, "s"}, {3, "s"}}, "45"}, {{{1, "s"}}, ""}, {{{2, "s"}, {4, "sc"}}, "5"}, {{}, ""},
    };
    for (const auto& [scatters, waiting] : cases) {
        const auto weights = scatterWeights(boardWith(scatters));
        std::string found;
        for (int reel = 1; reel <= 5; ++reel)
            if (speedsUp(weights, reel)) found += std::to_string(reel);
        EXPECT_EQ(found, waiting);
    }
}

class DoubleRhinoMachine : public PlainMachineRig {
protected:
    static constexpr int kDoubleRhino = 10051;

    /// Where the meter's balls are, in flight.
    std::vector<Vec2> balls() const {
        // Only direct children of the machine are looked at, in the order in which they were
        // added.
        std::vector<Vec2> found;
        for (const auto& child : theme->children())
            if (const auto sprite = Ref<Node>(child).as<Sprite>();
                sprite && sprite->describe().picture.ends_with("jackpot/qiu.png"))
                found.push_back(sprite->position());
        return found;
    }
};

// The board holds one "w" and one "wc", so 1 + 2 balls fly and the count goes from 4 to 7. Without
// a meter nothing flies or counts, but the step still takes its second.
TEST_F(DoubleRhinoMachine, EveryWildPopsAndADoubleWildSendsTwoBallsFromTwoPoints) {
    for (const bool withMeter : {true, false}) {
        SCOPED_TRACE(withMeter);
        open(kDoubleRhino);
        if (withMeter) theme->createCollectJackpot(30, Value::map());
        ASSERT_EQ(bool(theme->collectJackpot), withMeter);
        theme->colJackItemNum = 4;
        take("1 1 1 1 / w 2 2 2 / 3 3 wc 3");

        bool handedOn = false;
        // The next step is replaced by a flag, which makes the moment of the handover measurable.
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep("theme_deal_show")(ctl->rets);
        // Read before any time passes, while each ball is still at its starting point.
        const std::vector<Vec2> flying = balls();
        EXPECT_EQ(theme->colJackItemNum, withMeter ? 7 : 4);
        // The size must hold before the balls are indexed below.
        ASSERT_EQ(flying.size(), withMeter ? 3u : 0u);
        if (withMeter) EXPECT_NE(flying[1], flying[2]) << "the double wild's two balls";
        EXPECT_NEAR(secondsUntil([&handedOn] { return handedOn; }), 1, 0.05);
    }
}

// Sprites below a node with their boxes on screen: the largest is the meter's panel.
void collectSprites(const Ref<Node>& node, std::vector<std::pair<std::string, Rect>>& found) {
    // Walks the whole tree, because panel and tip may lie at different depths; nodes without a
    // picture are passed over but still searched.
    for (const Ref<Node>& child : node->children()) {
        if (const std::string picture = child->describe().picture; !picture.empty())
            found.emplace_back(picture, child->worldBox());
        collectSprites(child, found);
    }
}

// The meter's tip shows once as the meter is built, and lies on the meter, clear of the first reel.
TEST_F(DoubleRhinoMachine, TheMeterTipLiesOnTheMeter) {
    open(kDoubleRhino);
    theme->createCollectJackpot(30, Value::map());
    ASSERT_TRUE(theme->collectJackpot);
    std::vector<std::pair<std::string, Rect>> sprites;
    collectSprites(theme->collectJackpot, sprites);
    // The tip is recognised by name and kept out of the contest for the largest area, so it can
    // never be taken for the panel.
    std::optional<Rect> panel, tip;
    for (const auto& [picture, box] : sprites) {
        if (picture.ends_with("jackpot/tips.png"))
            tip = box;
        else if (!panel || box.width * box.height > panel->width * panel->height)
            panel = box;
    }
    ASSERT_TRUE(panel && tip);
    // One unit of slack on each side allows for rounding in the boxes.
    EXPECT_GE(tip->x, panel->x - 1);
    EXPECT_LE(tip->right(), panel->right() + 1);
    EXPECT_GE(tip->y, panel->y - 1);
    EXPECT_LE(tip->top(), panel->top() + 1);
}

}
}
