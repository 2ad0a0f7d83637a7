#include "Themes_free/features/StagedPick.h"
#include "Themes_free/RavoReDazuv/RavoReDazuv.h"
#include "Themes_free/ZadidIzoduz/ZadidIzoduz.h"
#include "Themes_free/ZavuVaziZeza/ZavuVaziZeza.h"
#include "Themes_free/features/PickBonusLines.h"
#include "UI/Header/Header.h"
#include "Utils/Stage.h"
#include "dataconfig/PayLines.h"
#include "engine/Engine.h"
#include "harness/GameTest.h"
#include "harness/Tapper.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

#include <limits>

namespace casino {
namespace {

using tools::json;

TEST(StagedPickRules, TheSumLineNamesEachFactor) {
    const struct {
        StagedSum sum;
        std::string_view times;
        std::string text;
    } cases[] = {
        {{.win = 120, .multiple = 2, .bet = 5000}, " X ", "120 X 2 X 5.00K = 1.20M"},
        {{.win = 25, .multiple = 3, .bet = 1000}, " x ", "25 x 3 x 1.00K = 75.00K"},
        {{.win = 25, .bet = 1000}, " X ", "25 X 1.00K = 25.00K"},
    };
    for (const auto& [sum, times, text] : cases)
        EXPECT_EQ(sum.text(times), text);
}

TEST(StagedPickRules, AnOverflowingRecordPaysNothingOfItsOwn) {
    EXPECT_EQ((StagedSum{.win = 200'000'000'000'000'048, .multiple = 1, .bet = 1'000'000}.total()), 0);
    EXPECT_EQ((StagedSum{.win = -5, .multiple = 1, .bet = 1'000}.total()), 0);
    EXPECT_EQ((StagedSum{.win = 15, .multiple = 3, .bet = 1'000}.total()), 45'000);
}

// The three twins share one table of 99 lines; the seasons machine has the shared one and a line of its own.
TEST(StagedPickRules, TheLineTablesDifferFromTheSharedOneWhereTheirMachinesSay) {
    const PayLines twins = pickBonusLines();
    const PayLines seasons = zadid_izoduz::zadidLines();
    ASSERT_EQ(twins.size(), 99);
    ASSERT_EQ(seasons.size(), 100);
    EXPECT_EQ(seasons[100], (PayLine{1, 0, 0, 2, 2}));
    const auto shared = quor::PAYTABLES(3);
    List<int> differ;
    for (int line = 1; line <= 50; ++line) {
        const auto& rows = shared[line - 1];
        if (twins[line] != PayLine{rows[0], rows[1], rows[2], rows[3], rows[4]}) differ.push(line);
    }
    EXPECT_EQ(differ, (List<int>{39, 40, 49, 50}));
    EXPECT_EQ(twins[51], (PayLine{2, 2, 2, 2, 1}));
    EXPECT_EQ(twins[99], (PayLine{1, 1, 1, 2, 0}));
    EXPECT_EQ(pickBonusLines(35).size(), 35);
}

TEST(StagedPickRules, TheBoxTotalIsTheSameBeforeAndAfterPicks) {
    const Value fresh = json(R"({"items": [5, -1, -2, 10, -2], "bet": 1000})");
    const StagedSum first = ravo_re_dazuv::ravoTotal(fresh);
    EXPECT_EQ(first.win, 15);
    EXPECT_EQ(first.multiple, 3);
    // Three picks later: 5 taken, a -1 and a -2 revealed.
    const Value resumed = json(R"({"items": [10, -2], "win": 5, "multiple": 2, "bet": 1000})");
    EXPECT_EQ(ravo_re_dazuv::ravoTotal(resumed).total(), first.total());
    EXPECT_EQ(first.total(), 45'000);
}

TEST(StagedPickRules, CardPicturesRankTheDistinctValues) {
    const Value ranks = zavu_vazi_zeza::cardRanks(json("[10, 5, 10]"), json("[20]"));
    EXPECT_EQ(ranks["v_5"].asInt(), 1);
    EXPECT_EQ(ranks["v_10"].asInt(), 2);
    EXPECT_EQ(ranks["v_20"].asInt(), 3);
    EXPECT_EQ(ranks.size(), 3);
}

TEST(StagedPickRules, OnlyTheFirstFourSymbolsHaveSeasonWilds) {
    const struct {
        Symbol key;
        Symbol season;
    } cases[] = {{0, "w0"}, {1, "w1"}, {2, "w2"},  {3, "w3"}, {4, {}},
                 {9, {}},   {"w", {}}, {"ww", {}}, {"s", {}}, {"b", {}}};
    for (const auto& [key, season] : cases)
        EXPECT_EQ(zadid_izoduz::seasonWildOf(key), season) << key.toValue().toJson();
    EXPECT_TRUE(zadid_izoduz::givesExtraPicks(0));
    EXPECT_TRUE(zadid_izoduz::givesExtraPicks(-2));
    EXPECT_FALSE(zadid_izoduz::givesExtraPicks(1));
}

using StagedPickMachines = PlainMachineRig;

// What may roll by outside the result differs between the four machines; "." is any plain symbol.
TEST_F(StagedPickMachines, EachKeepsItsWildsAndScattersOffItsOwnReels) {
    const struct {
        int machine;
        Symbol key;
        int reel;
        Symbol shown;
    } cases[] = {
        {40003, "w", 1, "."},  {40003, "w", 3, "w"},  {40003, "s", 5, "."}, {40003, "b", 1, "b"},
        {40001, "w", 5, "."},  {40001, "w", 2, "w"},  {40001, "s", 5, "s"}, {40002, "w", 2, "w2"},
        {40002, "w2", 3, "w"}, {40002, "w2", 1, "."}, {40002, "w", 3, "w"}, {40011, "w", 4, "."},
        {40011, "w", 5, "w"},  {40011, "s", 2, "."},  {40011, "s", 3, "s"}, {40011, "b", 1, "b"},
    };
    for (const auto& [machine, key, reel, shown] : cases) {
        open(machine);
        const Symbol seen = dressed(key, {.col = reel, .index = CellSlot::kRolling}).key;
        if (shown == ".")
            EXPECT_TRUE(seen.isNumber()) << machine << " " << key.toValue().toJson() << " on reel " << reel;
        else
            EXPECT_EQ(seen, shown) << machine << " " << key.toValue().toJson() << " on reel " << reel;
        // The server's result shows as it is sent.
        EXPECT_EQ(dressed(key, {.col = reel, .index = 1}).key, key) << machine;
    }
}

TEST_F(StagedPickMachines, AWildOnTheLastReelTurnsTheFirstFourSymbolsIntoSeasonWilds) {
    open(zadid_izoduz::kThemeId);
    take("0 4 s / 1 2 b / 3 9 5 / 7 7 7 / 2 w 8");
    EXPECT_NEAR(runStep("theme_deal_show"), 2.06, 0.05);
    EXPECT_EQ(theme->retSymbol({.col = 5, .row = 2}), Symbol("ww"));
    EXPECT_EQ(theme->retSymbol({.col = 5, .row = 1}), Symbol("w2"));
    EXPECT_EQ(theme->retSymbol({.col = 1, .row = 1}), Symbol("w0"));
    EXPECT_EQ(theme->retSymbol({.col = 2, .row = 2}), Symbol("w2"));
    EXPECT_EQ(theme->retSymbol({.col = 3, .row = 1}), Symbol("w3"));
    EXPECT_EQ(theme->retSymbol({.col = 1, .row = 2}), Symbol(4));
    EXPECT_EQ(theme->retSymbol({.col = 1, .row = 3}), Symbol("s"));
    EXPECT_EQ(ctl->rets["item_list"][1][1], Value("w0"));

    take("0 4 s / 1 2 b / 3 9 5 / 7 7 7 / 2 8 8");
    EXPECT_NEAR(runStep("theme_deal_show"), 0.01, 0.02);
    EXPECT_EQ(theme->retSymbol({.col = 1, .row = 1}), Symbol(0));
}

using StagedPickPlay = tools::GameTest;

// Each game shows under the raised header, so that the balance stays in sight and in reach, and its title stands
// clear below the header, on a phone and on a wide one that grows the sleigh's sky.
class StagedPickUnderTheHeader : public tools::GameTest, public testing::WithParamInterface<bool> {};

TEST_P(StagedPickUnderTheHeader, EachGameKeepsItsTitleClearOfTheHeader) {
    if (GetParam()) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = {2340, 1080};
    }
    for (const int id : {40003, 40001, 40002, 40011}) {
        SCOPED_TRACE(id);
        game.enter(id);
        game.force("bonus");
        game.spin();
        game.tapper().begin(game.elapsed());
        const double end = game.elapsed() + 60;
        while (!game.sees("title")) {
            ASSERT_LT(game.elapsed(), end) << game.describeScreen();
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            game.wait(0.1);
        }
        EXPECT_TRUE(tools::isWithinReach(game.find("Header_Node/setting")));
        EXPECT_LE(game.find("title")->worldBox().top(), quor::winSize().height - Header::kHeight);
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, StagedPickUnderTheHeader, testing::Bool());

// A tablet's side bar stands on the machine over its reels and leaves its arrow there once it slides away. The treasure
// chests' start, which lies on the machine, and their board, lifted on a tablet, are both drawn over the arrow.
TEST_F(StagedPickPlay, OnATabletTheTreasureChestsCoverTheSideBarsArrow) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    // Whether a picture of the game, rather than the header, the footer or the bar, is drawn over the arrow's middle.
    const auto arrowCovered = [&] {
        const std::vector<VisibleNode> drawn = engine().visibleNodes();
        const auto arrow = std::find_if(drawn.begin(), drawn.end(),
                                        [](const VisibleNode& node) { return node.node->name() == "btn_show"; });
        if (arrow == drawn.end()) return true;
        const Vec2 centre = arrow->box.center();
        return std::any_of(arrow + 1, drawn.end(), [&](const VisibleNode& node) {
            for (const std::string_view other : {"padBar", "footer", "Header_Node"})
                if (node.path.find(other) != std::string::npos) return false;
            return !node.info.picture.empty() && node.box.contains(centre);
        });
    };
    game.enter(40001);
    game.force("bonus");
    game.spin();
    game.waitFor("btn_start");
    game.wait(0.5);
    ASSERT_TRUE(game.sees("padBar/btn_show"));
    EXPECT_FALSE(tools::isWithinReach(game.find("padBar/btn_show"))) << game.describeScreen();
    EXPECT_TRUE(arrowCovered());
    game.tap("btn_start");
    game.wait(1);
    ASSERT_TRUE(game.sees("root_boxs"));
    EXPECT_FALSE(tools::isWithinReach(game.find("padBar/btn_show"))) << game.describeScreen();
    EXPECT_TRUE(arrowCovered());
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A record with no gift left when the gifts begin goes straight to its total, instead of throwing gifts for ever.
TEST_F(StagedPickPlay, TheSleighWithNoGiftGoesToItsTotal) {
    game.enter(40003);
    game.force(json(R"({"place": "3 b", "bonus": {"picks": [2], "left_picks": [1, 1, 1, 1, 1], "pick": 0,
                        "items": [], "multiple": 1}})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(1);
    game.tap("btn_start");
    game.wait(1.5);
    game.tap("btn_node_3/btn_pic");
    game.wait(12);
    EXPECT_TRUE(game.sees("btn_collect"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A falling gift is caught when the press ends, wherever the finger has gone by then.
TEST_F(StagedPickPlay, AGiftIsCaughtWhereverThePressEnds) {
    const struct {
        const char* letGo;
        Vec2 shift;
    } cases[] = {{"on the gift", {0, 0}}, {"far from it", {-300, 150}}};
    for (const auto& [letGo, shift] : cases) {
        game.enter(40003);
        game.force(json(R"({"place": "3 b", "bonus": {"picks": [2], "left_picks": [1, 2, 4, 5, 1], "pick": 0,
                            "items": [4, 6], "multiple": 1}})"));
        game.spin();
        game.waitFor("btn_start");
        game.wait(1);
        game.tap("btn_start");
        game.wait(1.5);
        game.tap("btn_node_2/btn_pic");
        // The first gift, once it has grown and begun to fall.
        const auto firstGift = [&]() -> std::optional<Vec2> {
            for (const Value& node : game.tree())
                if (node["picture"].asText().find("bonus_game/res/box_") != std::string::npos) {
                    const Value& box = node["box"];
                    return Vec2{box[1].asDouble() + box[3].asDouble() / 2, box[2].asDouble() + box[4].asDouble() / 2};
                }
            return std::nullopt;
        };
        game.waitUntil([&] { return firstGift().has_value(); });
        game.wait(0.5);
        const std::optional<Vec2> gift = firstGift();
        ASSERT_TRUE(gift) << letGo;
        ASSERT_EQ(game.text("cnt_root/label_cnt"), "2") << letGo;
        game.press(*gift);
        game.move(*gift + shift);
        game.release();
        EXPECT_EQ(game.text("cnt_root/label_cnt"), "1") << letGo;
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins()) << letGo;
    }
}

// On a tablet the sleigh's sky covers the design area from edge to edge, so that no reel shows through above it.
TEST_F(StagedPickPlay, OnATabletTheSleighsSkyCoversTheMachine) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(40003);
    game.force(json(R"({"place": "3 b", "bonus": {"picks": [2], "left_picks": [1, 2, 4, 5, 1], "pick": 0,
                        "items": [4, 6], "multiple": 1}})"));
    game.spin();
    game.waitFor("btn_start");
    const Rect sky = game.find("bg_root")->worldBox();
    // The design area of 800 x 450 stands in the middle of the taller screen.
    EXPECT_LE(sky.x, 0);
    EXPECT_GE(sky.right(), quor::winSize().width);
    EXPECT_LE(sky.y, quor::winFixY());
    EXPECT_GE(sky.top(), quor::winFixY() + 450);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// On a phone wider than the design the sleigh bonus is grown a little, and stays centred on the screen.
TEST_F(StagedPickPlay, OnAWidePhoneTheGrownSleighStaysCentred) {
    // The edition that lays screens out by the screen's shape widens the design on a phone of 19.5:9.
    game.options.edition = "orvane-ios";
    game.options.frameSize = {2340, 1080};
    game.enter(40003);
    game.force(json(R"({"place": "3 b", "bonus": {"picks": [2], "left_picks": [1, 2, 4, 5, 1], "pick": 0,
                        "items": [4, 6], "multiple": 1}})"));
    game.spin();
    game.waitFor("btn_start");
    ASSERT_GT(quor::winFixX(), 0);
    const Rect sky = game.find("bg_root")->worldBox();
    EXPECT_NEAR(sky.width, 880, 1);
    EXPECT_NEAR(sky.x, quor::winSize().width - sky.right(), 1);
    // Its painted sky reaches past the design area, so that no sliver of the machine shows at either side.
    const Ref<Node> backdrop = game.find("bg_root")->children().front();
    ASSERT_TRUE(dynamic_cast<const Sprite*>(backdrop.get()));
    EXPECT_LE(backdrop->worldBox().x, 0);
    EXPECT_GE(backdrop->worldBox().right(), quor::winSize().width);
    EXPECT_NEAR(sky.y, quor::winSize().height - sky.top(), 1);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A kill during the reveal of the six buttons resumes at the gifts, with the pick's gifts already counted.
TEST_F(StagedPickPlay, AResumedSleighGoesStraightToItsGifts) {
    game.enter(40003);
    game.force(json(R"({"place": "3 b", "bonus": {"picks": [3], "left_picks": [1, 2, 4, 5, 1], "pick": 1,
                        "items": [4, 6, 5, 2], "multiple": 2}})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(1);
    game.tap("btn_start");
    game.wait(1.5);
    game.tap("btn_node_5/btn_pic");
    game.wait(1);
    const Value saved = game.db("bonus_game_data40003");
    EXPECT_EQ(saved["stateStage"].asText(), "giftSelect");
    EXPECT_EQ(saved["pick"].asInt(), 4);
    EXPECT_TRUE(saved["picks"].empty());

    game.resumeSaved(40003);
    game.waitFor("cnt_root/label_cnt");
    EXPECT_FALSE(game.sees("btn_start"));
    EXPECT_EQ(game.text("cnt_root/label_cnt"), "4");
    EXPECT_EQ(game.text("win_root/label_win"), "0");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A pick of 0 shows the extra-picks picture, and after a kill the same item still does.
TEST_F(StagedPickPlay, AResumedItemBoardShowsAZeroAsExtraPicks) {
    game.enter(40011);
    game.force("zero_bonus");
    game.spin();
    game.waitFor("btn_node_2/item_pic");
    game.wait(0.5);
    game.tap("btn_node_2/item_pic");
    game.wait(3.6);
    game.tap("btn_node_1/item_pic");
    game.wait(1);
    game.tap("btn_node_2/item_pic");
    game.wait(2.5);
    EXPECT_TRUE(game.sees("btn_node_2/addpick"));

    game.resumeSaved(40011);
    game.waitFor("btn_node_1/label_value");
    game.wait(1.5);
    EXPECT_EQ(game.text("btn_node_1/label_value"), "6");
    EXPECT_TRUE(game.sees("btn_node_2/addpick"));
    EXPECT_FALSE(game.sees("btn_node_2/label_value"));
    EXPECT_EQ(game.text("label_win"), "6");
    game.tap("btn_node_5/item_pic");
    game.wait(1);
    EXPECT_EQ(game.text("btn_node_5/label_value"), "9");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A kill right after the partner is picked resumes at the cards, with the saved multiplier and no second draw.
TEST_F(StagedPickPlay, AResumedCardGameKeepsItsPartnerAndMultiplier) {
    game.enter(zavu_vazi_zeza::kThemeId);
    game.force(json(R"({"place": "3 b", "bonus": {"multiples": [3], "left_multiples": [2, 4, 5, 1], "multiple": 1,
                        "items": [5, 10, 5, 5], "left_items": [20], "bonus_value": 20}})"));
    game.spin();
    game.waitFor("btn_pic_4/btn_area");
    game.tap("btn_pic_4/btn_area");
    game.wait(1);
    game.resumeSaved(zavu_vazi_zeza::kThemeId);
    game.waitFor("card_1");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("btn_pic_4"));
    for (int card : {1, 2, 3}) {
        game.tap(fmt::format("card_{}", card));
        game.wait(2);
    }
    EXPECT_EQ(game.text("card_2/item_num_1"), "10");
    game.tap("card_4");
    game.wait(6);
    EXPECT_EQ(game.text("label_win_string"), "20 x 3 x 700.00K = 42.00M");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Three boxes are saved; after a kill they show their results, and the next box reveals the fourth of the list.
TEST_F(StagedPickPlay, AResumedBoxPickGoesOnWithTheList) {
    game.enter(ravo_re_dazuv::kThemeId);
    game.force(json(R"({"place": "3 b", "bonus": {"pick": 5, "multiple": 1, "items": [4, -2, 7, 9, 3],
                        "left_items": ["19 of 1..9"]}})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(0.5);
    game.tap("btn_start");
    game.wait(0.5);
    for (int box : {1, 2, 3}) {
        game.tap(fmt::format("root_boxs/box_{}", box));
        game.wait(2.2);
    }
    game.resumeSaved(ravo_re_dazuv::kThemeId);
    game.waitFor("root_boxs/box_4");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("root_boxs/box_1"));
    EXPECT_EQ(game.text("root_win_labels/label_1"), "4");
    EXPECT_TRUE(game.sees("root_mul_labels/label_2"));
    EXPECT_EQ(game.text("label_coins"), "11");
    EXPECT_EQ(game.text("label_mul"), "2");
    game.tap("root_boxs/box_4");
    game.wait(1);
    EXPECT_EQ(game.text("root_win_labels/label_4"), "9");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
