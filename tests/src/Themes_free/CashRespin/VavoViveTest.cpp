#include "CashRespinRig.h"

#include "Model/User.h"
#include "Themes_free/features/GrandLock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/audio/Audio.h"
#include "harness/Link.h"

namespace casino {
namespace {

using VavoViveTest = CashRespinRig;

const DialogNames kPages{
    .jackpotPage = "Panel_14", .titlePrefix = "tb_", .jackpotLabel = "c__coins", .totalLabel = "c__coins_Copy"};

// The tip that opens at entry lies on the rim between the jackpot plates and the reels: it covers no more than the top
// row's edge, and none of the plates' figures.
TEST_F(VavoViveTest, TheEntryTipLeavesTheTopRowAndTheJackpotFiguresInView) {
    constexpr int kOrvane = 40020;
    constexpr double kMostOfTheRowCovered = 0.2;
    for (const int machine : {kVavoVive, kOrvane}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        const Ref<Node> tip = game.find("tip");
        ASSERT_TRUE(tip);
        Rect ribbon;
        tip->walk([&](const Node& part) {
            if (dynamic_cast<const Sprite*>(&part) && part.worldBox().width > ribbon.width) ribbon = part.worldBox();
        });
        const double windowTop = theme().spinLayer->toWorld({0, theme().getHeight()}).y;
        EXPECT_LE(windowTop - ribbon.y, kMostOfTheRowCovered * theme().getColHeight()) << "of the top row covered";
        for (const char* tier : {"grand", "major", "minor", "mini"}) {
            double figureBottom = std::numeric_limits<double>::max();
            game.find(tier)->parent()->walk([&](const Node& part) {
                if (dynamic_cast<const Label*>(&part) && part.isVisibleInTree() && part.worldBox().width > 0)
                    figureBottom = std::min(figureBottom, part.worldBox().y);
            });
            EXPECT_LE(ribbon.top(), figureBottom) << tier;
        }
        game.leave();
    }
}

// After the intro the first respin shows three; a new coin brings three back, and the next respin shows two.
TEST_F(VavoViveTest, TheCounterShowsThreeAfterTheIntroAndTwoAfterAReset) {
    game.enter(kVavoVive);
    const Value start = board("9 10 11 / 12 / 13 / 14"), more = board("9 10 11 / 12 / 13 / 14 / 9 9");
    const Value respins = Value::list({start, start, more, more, more, more, board("", 9)});
    const Coins staked = spinInto(start, respins, 777);
    game.wait(0.5);
    EXPECT_EQ(countOf("held"), 6) << "the board is held before the intro ends";
    EXPECT_EQ(watchRespins(), (Texts{"3:2345", "2:2345", "1:2345", "2:2345", "1:2345", "0:2345"}));
    EXPECT_EQ(countOf("held"), 8);
    game.waitFor("Panel_15/btn_collect", 60);
    game.wait(0.5);
    game.tap("Panel_15/btn_collect");
    game.wait(0.3);
    EXPECT_TRUE(game.sees("Panel_15/btn_collect")) << "the total's button does nothing in its first second";
    EXPECT_EQ(takePages(kPages), Texts{"total $777"});
    game.playOut();
    EXPECT_EQ(game.coins(), staked + 777);
    EXPECT_TRUE(game.sent("collect_respin_win").empty());
}

// No bet locks the grand: a full board brings what the held coins leave of the total, at the lowest bet and at a high
// one, and never a grand of nothing; the total is paid either way.
TEST_F(VavoViveTest, TheGrandIsOpenAtEveryEntryBet) {
    game.toLobby();
    User::getInstance().level = 20;
    const List<Bet> bets = User::getInstance().unlockBets;
    for (const Bet entered : {bets.front(), bets.back()}) {
        game.patch("enter_theme", Value::map({{"default_bet", entered.value()}}));
        game.enter(kVavoVive);
        game.wait(0.5);
        EXPECT_EQ(ctl().getCurBet(), entered);
        EXPECT_FALSE(game.sees("topBar/button"));
        EXPECT_FALSE(game.sees("grandTip"));
        const Coins cash = 15 * ctl().getCurTotalBet();
        for (const Coins rest : {1000, 0, -1000}) {
            const Coins staked = spinInto(board("", 9), Value::list(), cash + rest);
            const Texts pages =
                rest > 0 ? Texts{page("grand", rest), page("total", cash + rest)} : Texts{page("total", cash + rest)};
            EXPECT_EQ(takePages(kPages), pages) << entered.value() << " " << rest;
            game.playOut();
            EXPECT_EQ(game.coins(), staked + cash + rest);
        }
        game.leave();
    }
}

// A pick's respin outcome comes with the respins' boards; the spin keeps its own win, and its respin is a spin that
// takes no bet, whose game opens without the intro.
TEST_F(VavoViveTest, APickedRespinIsAnUnpaidSpinAndTheSpinKeepsItsWin) {
    game.enter(kVavoVive);
    game.force("pick_respin");
    game.patch("batch_spin", Value::map({{"theme_respin", Value::list({board("", 9)})}, {"total_win", 500}}));
    game.spin();
    const Coins staked = game.coins();
    game.waitFor("zilang", 20);
    EXPECT_FALSE(theme().isRespinning());
    game.wait(1.2);
    game.tap("zilang");
    game.tap("honglang");
    game.waitFor("node_4", 5);
    EXPECT_FALSE(game.sees("node_3")) << "only the tapped wolf's panel";
    game.waitUntil([] { return theme().isRespinning(); }, 10);
    EXPECT_EQ(game.coins(), staked + 500) << "no bet for the respin's spin";
    EXPECT_FALSE(game.sees("respinIntro"));
    EXPECT_EQ(watchRespins().front().substr(0, 2), "2:") << "no intro, and the first respin shows two";
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins() + 500) << "the server knows nothing of the patched win";
}

// The pick's code chooses the free reels: 7 is the wildest set. The first free spin turns on through the wild show.
TEST_F(VavoViveTest, PickedFreeSpinsTakeTheirCountAndReelSet) {
    game.enter(kVavoVive);
    game.force(
        tools::json(R"({"place": "3 s", "free_spins": 10, "send": {"theme_free_spin_game": {"items": [10, 7]}}})"));
    game.spin();
    game.waitFor("honglang", 20);
    EXPECT_TRUE(game.sees("theme/honglang")) << "the pick is on the machine, under the header and the footer";
    game.wait(1.2);
    game.tap("honglang");
    game.waitFor("node_2", 5);
    EXPECT_EQ(game.text("node_2/BitmapFontLabel_12"), "200");
    EXPECT_EQ(game.text("node_2/BitmapFontLabel_11"), "10");
    game.waitUntil([] { return ctl().freespin > 0; }, 10);
    EXPECT_EQ(ctl().freespin, 10);

    game.waitUntil([this] { return game.sees("wildBursts"); }, 20);
    const auto turning = [] { return theme().spinLayer->spins[3]->running; };
    game.wait(7);
    EXPECT_TRUE(turning()) << "the reels wait for the wild show";
    EXPECT_TRUE(game.sees("wildBanner"));
    game.waitUntil([&] { return !turning(); }, 5);

    std::vector<int> lengths;
    for (const SymbolList& strip : ctl().currentReels)
        lengths.push_back(strip.size());
    EXPECT_EQ(lengths, (std::vector<int>{37, 70, 71, 77, 73}));
    for (int reel : range(2, 5)) {
        const int wilds = std::ranges::count(ctl().currentReels[reel], Symbol("w"));
        EXPECT_TRUE(wilds >= 29 && wilds <= 34) << reel << ": " << wilds;
    }
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The pick plays the feature's sound as it opens; the free spins it chose then start without it.
TEST_F(VavoViveTest, FreeSpinsStartWithoutTheFeatureSoundOnceTheWolfIsPicked) {
    game.enter(kVavoVive);
    game.force(
        tools::json(R"({"place": "3 s", "free_spins": 10, "send": {"theme_free_spin_game": {"items": [10, 5]}}})"));
    const std::string feature = theme().getPic("audio/s2.mp3");
    platform::audio().takeStarted();
    game.spin();
    game.waitFor("honglang", 20);
    EXPECT_EQ(std::ranges::count(platform::audio().takeStarted(), feature), 1) << "the pick opens with it";
    game.wait(1.2);
    game.tap("honglang");
    game.waitUntil([this] { return game.sees("wildBursts"); }, 20);
    EXPECT_EQ(std::ranges::count(platform::audio().takeStarted(), feature), 0) << "the start is silent";
    game.playOut();
}

// A kill before the wolf is tapped leaves the respin owed: the next entry plays it at once, with no pick.
TEST_F(VavoViveTest, ARespinOwedAtEntryIsPlayedWithoutAPick) {
    game.enter(kVavoVive);
    game.force("pick_respin");
    game.spin();
    game.waitFor("honglang", 20);
    game.restart();
    game.enter(kVavoVive);
    EXPECT_FALSE(game.sees("tip")) << "the tips stay closed";
    game.playOut();
    EXPECT_TRUE(game.received("batch_spin")["list"][1]["theme_respin"]) << "the entry's spin is the respin";
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(ctl().freespin, 0);
}

// The main strips hold what the machine's reels are made of; the first screen shows no coin and one scatter a reel.
TEST_F(VavoViveTest, TheMainStripsAndTheFirstScreen) {
    game.enter(kVavoVive);
    const SymbolMatrix main = toMatrix(ctl().theme_reels["main_reel"]);
    const int lengths[] = {49, 72, 73, 77, 73};
    for (int reel : range(1, 5)) {
        const SymbolList& strip = main[reel];
        EXPECT_EQ(strip.size(), lengths[reel - 1]) << reel;
        const auto count = [&](auto keep) { return std::ranges::count_if(strip, keep); };
        const auto scatters = count([](Symbol key) { return key == "s"; });
        const auto values = count([](Symbol key) { return key.isNumber() && key.number() >= 9; });
        const auto tags = count([](Symbol key) { return key.isNumber() && key.number() >= 17; });
        const auto wilds = count([](Symbol key) { return key == "w"; });
        EXPECT_TRUE(scatters == 4 || scatters == 5) << reel;
        EXPECT_TRUE(values >= 17 && values <= 20) << reel;
        EXPECT_TRUE(tags >= 2 && tags <= 7) << reel;
        EXPECT_EQ(wilds == 0, reel == 1) << reel;
    }
    for (const auto& column : theme().spinLayer->spins) {
        int scatters = 0;
        for (const auto& cell : column->cells) {
            scatters += cell->key == "s";
            EXPECT_NE(cell->key, "j");
            EXPECT_FALSE(cell->key.isNumber() && cell->key.number() > 8) << cell->key.text();
        }
        EXPECT_LE(scatters, 1) << column->colid;
    }
}

// In free spins the respin's total goes to the balance, not to the round's win, which the footer shows again after it.
TEST_F(VavoViveTest, ARespinInFreeSpinsIsPaidApartFromTheRound) {
    game.enter(kVavoVive);
    game.force(
        tools::json(R"({"place": "3 s", "free_spins": 5, "send": {"theme_free_spin_game": {"items": [5, 5]}}})"));
    game.spin();
    game.waitFor("zilang", 20);
    game.wait(1.2);
    game.tap("zilang");
    // The first free spin.
    game.force("lose");
    game.patch("batch_spin", Value::map({{"item_list", board("9 10 11 / 12 / 13 / 14")},
                                         {"theme_respin", Value::list({board("9 10 11 / 12 / 13 / 14")})},
                                         {"total_win", 900}}));
    const Coins before = game.coins();
    game.waitUntil([] { return theme().isRespinning(); }, 30);
    ASSERT_TRUE(ctl().freewin) << "in free spins";
    const Coins roundWin = *ctl().freewin;
    EXPECT_EQ(takePages(kPages), Texts{"total $900"});
    game.waitUntil([] { return !theme().isRespinning() && theme().respinLayer == nullptr; }, 20);
    game.wait(1);
    EXPECT_EQ(footerWin(), roundWin) << "the round's win is back in the footer";
    EXPECT_EQ(ctl().freewin.value_or(0), roundWin);
    EXPECT_EQ(game.coins(), before + 900);
    game.playOut();
}

// A touch on the bar closes an open tip by its closing frames, and opens a closed one, which closes itself after 15 s.
TEST_F(VavoViveTest, TheBarTogglesItsTip) {
    game.enter(kVavoVive);
    game.wait(1);
    ASSERT_TRUE(game.sees("tip")) << "an entry without an owed spin opens it";
    game.tap("clickArea");
    game.wait(0.15);
    EXPECT_TRUE(game.sees("tip")) << "it plays its closing frames first";
    game.wait(0.3);
    EXPECT_FALSE(game.sees("tip"));
    game.tap("clickArea");
    game.wait(14.5);
    EXPECT_TRUE(game.sees("tip"));
    game.wait(1);
    EXPECT_FALSE(game.sees("tip"));
}

enum class Mishap { Kill, LostAnswer };

struct MidFeature {
    const char* episode;
    /// Tapped once the pick stands, if any.
    const char* wolf;
    /// What stands when it goes wrong.
    const char* when;
    Mishap mishap = Mishap::Kill;
};

// A kill or a lost answer in the midst of each feature pays what it won once, and leaves nothing owed or half-shown.
TEST_F(VavoViveTest, AKillOrALostAnswerInAnyFeaturePaysOnce) {
    const MidFeature cases[] = {
        {"respin", nullptr, "respinning"},
        {"pick_spins", nullptr, "pick"},
        {"pick_spins", "honglang", "wildBursts"},
        {"pick_respin", "zilang", "respinning"},
        {"pick_respin", "honglang", "sent", Mishap::LostAnswer},
    };
    for (const MidFeature& each : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", each.episode, each.when));
        game.enter(kVavoVive);
        game.force(each.episode);
        game.spin();
        if (each.wolf || std::string_view(each.when) == "pick") game.waitFor("honglang", 20);
        if (each.wolf) game.wait(1.2);
        game.sent("batch_spin");
        if (each.wolf) game.tap(each.wolf);
        const std::string_view when = each.when;
        if (when == "respinning") game.waitUntil([] { return theme().isRespinning(); }, 20);
        if (when == "wildBursts") game.waitFor("wildBursts", 20);
        if (each.mishap == Mishap::LostAnswer) {
            game.link().latency = 30;
            game.waitUntil([this] { return !game.sent("batch_spin").empty(); }, 10);
            game.drop();
            game.link().latency = 0;
            // A spin whose answer is lost leads back to the lobby.
            game.wait(5);
            game.enter(kVavoVive);
        } else {
            game.restart();
            game.enter(kVavoVive);
        }
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
        EXPECT_EQ(ctl().freespin, 0);
        EXPECT_FALSE(game.sees("honglang"));
        EXPECT_EQ(countOf("held"), 0);
        EXPECT_TRUE(game.sent("collect_respin_win").empty()) << "every respin here was paid with its spin";
        game.leave();
    }
}

}
}
