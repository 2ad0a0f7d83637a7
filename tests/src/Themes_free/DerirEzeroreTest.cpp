#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include "Controllers/Events/EventControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {
namespace {

constexpr int kDerir = 40013, kZidedav = 40021;
constexpr Coins kTotalBet = 100'000;
constexpr const char* kPools = R"([1000, 2000, 3000, 4000, 5000])";

class DerirEzeroreRules : public PlainMachineRig {
protected:
    void TearDown() override {
        EventControl::getInstance().removeEvent(25);
        PlainMachineRig::TearDown();
    }

    void openAt(int id, bool eggs = false) {
        if (eggs) EventControl::getInstance().setEvent(tools::json(R"({"event": 25, "left_time": 3600})"));
        open(id);
        Value reply = tools::json("{}");
        reply.set("theme_jackpot_pool", tools::json(kPools));
        theme->adjustTheme(reply);
        ctl->unlockBets = {Bet::of(static_cast<double>(kTotalBet) / ctl->payline)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
    }

    std::string firstBar(int id) const {
        if (id == kZidedav) return theme->spinLayer->descendant<Label>("tip5")->text();
        return theme->spinLayer->descendant("tip_bar_1")->child<Label>("label_value")->text();
    }

    static std::string prizeShown() { return quor::scene()->descendant("coins_bg")->child<Label>("coins")->text(); }

    Ref<Node> newsRoot() const { return theme->spinLayer->descendant("tip_notify_node"); }

    /// Opens the dialog of a jackpot of nine, and gives the seconds until it has paid.
    double secondsToPay(const std::function<void(double start)>& meanwhile = {}) {
        take("j j j / j j j / j j j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 5000000})");
        auto done = std::make_shared<bool>(false);
        const double start = game.elapsed();
        EXPECT_TRUE(theme->checkShowSelfJackpotDialog(5'000'000, theme->call([done] { *done = true; })));
        if (meanwhile) meanwhile(start);
        EXPECT_TRUE(game.tryUntil([done] { return *done; }, 30));
        return game.elapsed() - start;
    }
};

TEST_F(DerirEzeroreRules, TheTwinsDifferInTheSmallJackpotsStepAndInTheBarsSign) {
    struct Case {
        int machine;
        bool symbolStep;
        const char* bar;
    };
    for (const auto& [machine, symbolStep, bar] :
         {Case{kZidedav, true, "$1,001,000"}, Case{kDerir, false, "1,001,000"}}) {
        SCOPED_TRACE(machine);
        openAt(machine);
        EXPECT_EQ(firstBar(machine), bar);
        take("j j / j j", R"({"win_lines": [], "total_win": 1000, "jackpot_win": 500, "jackpot_deal_show": 1})");
        EXPECT_EQ(ctl->rets["total_win"].asInt64(), 1500) << "four are paid with the lines";
        EXPECT_FALSE(ctl->rets.has("jackpot_win"));
        EXPECT_EQ(ctl->rets.has("jackpot_deal_show"), symbolStep);
    }
}

TEST_F(DerirEzeroreRules, WhileTheEventRunsTheJackpotSymbolIsDrawnAsAnEggButCountsAsItself) {
    for (const bool eggs : {false, true}) {
        SCOPED_TRACE(eggs);
        openAt(kDerir, eggs);
        EXPECT_EQ(dressed("j", {.col = 2, .index = 1}).key, eggs ? Symbol("evt") : Symbol("j"));
        take("j j j / j j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 7000})");
        EXPECT_TRUE(ctl->rets.has("jackpot_win")) << "five are paid by the dialog";
        EventControl::getInstance().removeEvent(25);
    }
}

TEST_F(DerirEzeroreRules, ANineSymbolJackpotCountsSixAndAHalfSecondsAndTheEggsAddOneAndAHalf) {
    for (const auto& [eggs, staged] : {std::pair{false, 2.5}, std::pair{true, 4.0}}) {
        SCOPED_TRACE(eggs);
        openAt(kDerir, eggs);
        // Shown after the staging, counting from 1.3 s for 1 + 1 + 0.5 x 9 s, then 2.5 s and 0.3 s.
        EXPECT_NEAR(secondsToPay(), staged + 1.3 + 6.5 + 2.5 + 0.3, 0.3);
        EventControl::getInstance().removeEvent(25);
    }
}

TEST_F(DerirEzeroreRules, ASkipInTheMiddleBandShowsTheWholePrizeAndPaysAfterTheClose) {
    openAt(kDerir);
    const double paid = secondsToPay([this](double start) {
        game.waitUntil([&] { return game.elapsed() - start >= 2.5 + 2; });
        game.tap(Vec2{400, 50});
        game.wait(0.1);
        EXPECT_NE(prizeShown(), "$5,000,000") << "a touch below the band changes nothing";
        game.tap(Vec2{400, 300});
        game.wait(0.1);
        EXPECT_EQ(prizeShown(), "$5,000,000");
    });
    EXPECT_NEAR(paid, 2.5 + 2 + 0.2 + 2.5 + 0.3, 0.2);
}

TEST_F(DerirEzeroreRules, NewsOfThisMachineShowsATipEachAndGoesAfterThreeAndAHalfSeconds) {
    openAt(kDerir);
    const auto news = [](int theme) {
        return tools::json(
            fmt::format(R"({{"theme_id": {}, "coins": 90000, "cnt": 6, "player_data": [5, 0, "Ada", ""]}})", theme));
    };
    theme->dealThemeJpCmd(news(kZidedav));
    theme->dealThemeJpCmd(news(kDerir));
    theme->dealThemeJpCmd(news(kDerir));
    game.wait(0.2);
    EXPECT_EQ(newsRoot()->children().size(), 2U);
    game.wait(3.5);
    EXPECT_TRUE(newsRoot()->children().empty());
}

}
}
