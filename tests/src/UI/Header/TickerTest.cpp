/*
 * Checks the strip of passing messages: how one message is cut into styled segments, which
 * messages the queue keeps and in what order, and when news is dropped. Messages enter through
 * BoradcastManager, directly or by a pushed event, and the tests read the labels that cross the
 * strip.
 */
#include "Controllers/Lobby/BoradcastManager.h"
#include "UI/Header/TickerStrip.h"
#include "UI/Screen.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

class TickerTest : public tools::GameTest {
protected:
    void announce(std::string_view text, int type) {
        game.push("broadcast",
                  Value::map({{"broadcast_msg", fmt::format("{}#255,255,255", text)}, {"broadcast_type", type}}));
    }
    /// The first letters of the messages that pass, in order.
    std::string watchStrip() {
        // Looks once a second for twelve seconds and notes each first letter once, so the messages
        // of a test need different first letters.
        std::string seen;
        for (int second = 0; second < 12; ++second) {
            if (const Ref<Node> strip = game.find("ticker"))
                strip->walk([&](Node& node) {
                    const auto* label = dynamic_cast<Label*>(&node);
                    if (label && seen.find(label->text()[0]) == std::string::npos) seen += label->text()[0];
                });
            game.wait(1);
        }
        return seen;
    }
};

TEST_F(TickerTest, SegmentsFollowEachOtherInTheirOwnStyle) {
    game.options.edition = "ios";
    game.startBare({"res/optionsbroadcast"});
    const auto strip = quor::scene()->add<TickerStrip>("options/boradcastbg.png");
    strip->addAMessage("Won 1,000#255,215,0|L:1|L:2|F:x|stray|now#255,255,255,14|big#1,2,x,20", {});

    const auto items = strip->childByTag(99)->children().front()->children();
    // Of the four parts from L:1 to stray only one leaves an item. A fourth number sets the font
    // size, 14 for "now", but "big" has a broken colour and falls back to 11.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].as<Label>()->text(), "Won 1,000");
    EXPECT_EQ(items[0]->color(), (Color{255, 215, 0}));
    EXPECT_DOUBLE_EQ(items[1]->x(), items[0]->width() + 1);
    EXPECT_NEAR(items[2]->x(), items[1]->boundingBox().right(), 0.001);
    EXPECT_EQ(items[0].as<Label>()->font().size, 11);
    EXPECT_EQ(items[2].as<Label>()->font().size, 14);
    EXPECT_EQ(items[3].as<Label>()->font().size, 11);
    game.wait(13);
    EXPECT_TRUE(strip->isEmpty());
}

TEST_F(TickerTest, TheQueueHoldsThreeAndUrgentNewsGoesFirst) {
    using enum BoradcastManager::Type;
    game.toLobby();
    BoradcastManager& ticker = BoradcastManager::getInstance();
    EXPECT_FALSE(ticker.showBoradcast("x#1,1,1", Normal));
    game.waitUntil([] { return files().exists("options/flag.png"); });

    // Six are offered and three survive: f jumps ahead of a and c, while b, d and e are lost.
    for (const auto& [text, type] :
         {std::pair{"a", Frequent}, {"b", Frequent}, {"c", Normal}, {"d", Normal}, {"e", Normal}, {"f", Urgent}})
        ticker.showBoradcast(fmt::format("{}#255,255,255", text), type);
    EXPECT_EQ(watchStrip(), "fac");
}

TEST_F(TickerTest, NewsIsDroppedInAMachineAndWhileSwitchedOff) {
    game.enter(10084);
    game.install("res/optionsbroadcast");
    announce("a", 3);
    game.toLobby();
    BoradcastManager::getInstance().showBoradcastSetting = 0;
    announce("b", 3);
    BoradcastManager::getInstance().showBoradcastSetting = 1;
    // Type 7 is dropped even with the setting on; d, of type 3, passes.
    announce("c", 7);
    announce("d", 3);
    EXPECT_EQ(watchStrip(), "d");
}

}
}
