/*
 * Puts small test machines under different spin controllers and checks how machine and controller
 * share the work: buttons, bets, win sounds, experience and the entry to a room. The machines are
 * registered under ids and described by recipes, and a case enters one through the rig, forces
 * results and plays them out. Some machines record the calls they get or hold them back, so that
 * the case can inspect them or let them go on later. Balances are set on the server's account
 * before the entry, because the VIP room derives its bets from them.
 */
#include "Controllers/Progress/TournamentControl.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControlBibei.h"
#include "ThemeControls/ThemeControlVip.h"
#include "UI/Slot/TourPlayScene.h"
#include "engine/audio/Audio.h"
#include "harness/Client.h"
#include "server/GameServer.h"
#include "src/ThemeControls/SpinRig.h"

#include <fmt/core.h>

namespace casino {
namespace {

using tools::json;

constexpr int kSharesOfBalance = 90221, kHasItsSay = 90222, kKingGold = 10084;

// The blocks describe one machine apiece, and the later two take their layout from 3001. Their
// numbers must match the constants above, under which the classes are registered.
constexpr const char* kRecipes = R"(
machine: 3001
title: Variants
grid: 5x3
faces: 🍒 🍋
---
machine: 90221
like: 3001
---
machine: 90222
like: 3001
)";

class Small : public Theme {
protected:
    // The 50 lines matter to the bet cases: a bet is an amount for one line, so a spin costs 50
    // times as much.
    void init() override { Theme::init({.count = 10, .lines = 50}); }
};

class OwnButtons final : public Small, public BibeiMachine {
public:
    // Static, because the last entry is read after the machine's scene has been replaced. A new
    // machine empties it in init.
    static inline std::vector<std::string> heard;

private:
    void init() override {
        heard.clear();
        ctrVersion = ControlVersion::VA;
        Small::init();
    }
    void outLobby() override { heard.emplace_back("out"); }
    // The jackpot case looks for its picture below this node by name, so the name must stay the
    // same in both places.
    Ref<Node> getBigWinParent() override { return add<Node>({.z = 20, .name = "bigWinParent"}); }
    void changeToStopBtn() override { heard.emplace_back("stop"); }
    void changeToSpinBtn() override { heard.emplace_back("spin"); }
    void setSpinBtnStatus(bool enabled) override { heard.emplace_back(enabled ? "on" : "off"); }
};

class SharesOfBalance final : public Small {
    Owned<ThemeControl> createControl() override { return create<ThemeControlVip>(*this); }
};

/// Overrides each hook through which the controller asks a machine.
class HasItsSay final : public Small {
public:
    bool spinAllowed = true;
    bool givesExp = true;
    double soundRatio = 3;
    std::vector<BetChange> betChanges;
    std::vector<Callback<>> heldBetChanges;
    int presentations = 0;

private:
    bool allowSpinButton() const override { return spinAllowed; }
    // The change is only stored, not made: the bet stays as it was until a case runs the stored
    // callback.
    void guardBetChange(BetChange kind, Callback<> proceed) override {
        betChanges.push_back(kind);
        heldBetChanges.push_back(std::move(proceed));
    }
    double winSoundRatio() const override { return soundRatio; }
    bool spinGivesExp() const override { return givesExp; }
    void beforeDrawAnimate() override {
        ++presentations;
        Small::beforeDrawAnimate();
    }
};

const RegisterTheme<OwnButtons> ownButtons{ThemeControlBibei::kThemeId};
const RegisterTheme<SharesOfBalance> sharesOfBalance{kSharesOfBalance};
const RegisterTheme<HasItsSay> hasItsSay{kHasItsSay};

class ControlVariantsTest : public SpinRig {
protected:
    void SetUp() override { addRecipes(kRecipes); }

    ThemeControlBibei& enterBibei() {
        enterBare(ThemeControlBibei::kThemeId);
        // The cast to a reference throws if the machine came up with another controller, so a case
        // cannot go on with the wrong one.
        return dynamic_cast<ThemeControlBibei&>(ctl());
    }
};

TEST_F(ControlVariantsTest, ALevelUpBringsTheFixedBetsWhoseIndexNeverLeavesTheList) {
    ThemeControlBibei& control = enterBibei();
    control.changeBet(control.unlockBets.size());
    // The index has to lie past the shorter fixed list, or the change of list below would have
    // nothing to correct.
    ASSERT_GT(control.bet, 6);
    control.updateUnlockBets({});
    EXPECT_EQ(control.getCurBet(), Bet::of(1'000'000));
    // The index is held at both ends: a change upwards leaves it at 6, and a step down from the
    // bottom still gives the first bet, 2000.
    control.changeBet();
    EXPECT_EQ(control.bet, 6);
    control.changeBet(0);
    control.stepBet(-1);
    EXPECT_EQ(control.getCurBet(), Bet::of(2000));
}

TEST_F(ControlVariantsTest, AMachinesOwnButtonSpinsStopsEarlyAndHearsTheOlderFooter) {
    game.options.sets = {"first_generation"};
    ThemeControlBibei& control = enterBibei();
    game.force("win");
    // The first touch starts the spin and the second comes before the reply, so it must not count
    // as an early stop. The third, 0.3 seconds later, does.
    control.touchSpinBtn(TouchPhase::Ended);
    control.touchSpinBtn(TouchPhase::Ended);
    EXPECT_FALSE(control.isFastStopped); // there is no result to stop on yet
    game.wait(0.3);
    control.touchSpinBtn(TouchPhase::Ended);
    EXPECT_TRUE(control.isFastStopped);

    game.force("lose");
    control.enableAuto(true);
    game.waitUntil([&] { return !control.spinning; });
    EXPECT_EQ(board(), control.getRetMatrix());
    EXPECT_NEAR(secondsUntil([&] { return control.spinning; }), 0.9, 0.06); // although it has won
    control.touchSpinBtn(TouchPhase::Began);
    game.playOut();
    expectSettled();

    // Running an empty scene makes the machine leave, which is what adds "out" to the record.
    create<Scene>()->run();
    game.wait(0.1);
    EXPECT_THAT(OwnButtons::heard, testing::IsSupersetOf({"stop", "spin", "on", "off", "out"}));
}

TEST_F(ControlVariantsTest, AMachineWithItsOwnButtonsHostsItsJackpotWhichPaysOnce) {
    enterBibei();
    // The win itself is 0, so the jackpot alone is paid. While its picture is up the account
    // already has the coins and the screen does not; both must agree once it has played out.
    game.force(json(R"({"jackpot": "100x", "win": 0})"));
    game.spin();
    game.waitFor("bigWinParent/zituo");
    EXPECT_LT(game.coins(), game.account().coins());
    game.playOut();
    expectSettled();
}

TEST_F(ControlVariantsTest, AMachineHasItsSayOnTheSpinButtonBetsWinSoundsAndExperience) {
    auto& machine = enterBare<HasItsSay>(kHasItsSay);
    ThemeControl& control = ctl();
    game.playOut();
    machine.spinAllowed = false;
    control.touchSpinBtnEnded();
    EXPECT_FALSE(control.spinning);

    const int before = control.bet;
    ASSERT_GT(control.unlockBets.size(), before);
    control.changeBet(before + 1);
    control.triggerMaxBet();
    EXPECT_EQ(control.bet, before) << "both wait for the machine";
    EXPECT_THAT(machine.betChanges, testing::ElementsAre(BetChange::Index, BetChange::Max));
    // Only the first stored change is run, so the bet moves up by one and the change to the
    // largest bet goes on waiting.
    machine.heldBetChanges[0].take()();
    EXPECT_EQ(control.bet, before + 1);

    machine.spinAllowed = true;
    machine.givesExp = false;
    // Sounds started earlier are dropped first, so the result holds those of this one spin.
    // Experience is compared before the win is played out.
    const auto sounds = [&](double ratio) {
        machine.soundRatio = ratio;
        audio().takeStarted();
        const std::int64_t exp = User::getInstance().exp;
        game.force("win");
        game.spin();
        EXPECT_EQ(User::getInstance().exp, exp) << "the spin gave no experience";
        game.playOut();
        return audio().takeStarted();
    };
    using testing::Contains, testing::EndsWith, testing::Not;
    // The machine's ratio sets how large a win must be for the bigger sound: at a million the same
    // win stays at n6, and at 0 it reaches n7.
    EXPECT_THAT(sounds(1e6), AllOf(Contains(EndsWith("n6.mp3")), Not(Contains(EndsWith("n7.mp3")))));
    EXPECT_THAT(sounds(0), Contains(EndsWith("n7.mp3")));
    EXPECT_EQ(machine.presentations, 2);
    expectSettled();
}

TEST_F(ControlVariantsTest, VipBetsGoOnTheWireWithTheirTenthsAndFollowTheBalanceAtEachChange) {
    game.account().addCoins(12'345 - game.account().coins());
    enterBare(kSharesOfBalance);
    ThemeControl& control = ctl();
    // The room's bets are shares of the balance over 50 lines: 12,345 / 50 = 246.9, of which 0.02
    // gives 4.9 and 0.45 gives 110 after rounding down. A bet of 1 lies below the first and gets
    // index 1; 5000 lies above the last and gets 6.
    for (auto [bet, index] : {std::pair{10, 2}, {110, 6}, {5000, 6}, {1, 1}})
        EXPECT_EQ(control.getBetIndex(Bet::of(bet)), index) << bet;

    control.changeBet(6);
    // Going on from the last bet leads round to the first, 4.9. The spin then costs 50 x 4.9 =
    // 245.
    control.changeBet();
    play();
    const Value request = game.sent("batch_spin")[1];
    EXPECT_EQ(request["bet"], 4.9);
    EXPECT_EQ(request["bet_string"], "4.9");
    EXPECT_EQ(game.coins(), 12'345 - 245);
    expectSettled();

    User::getInstance().setCoins(1'000'000);
    // At a million coins 9000 would be the largest share, but this call leaves the old list in
    // place. The next change of bet rebuilds it, and its first bet is 0.02 x 1,000,000 / 50 = 400.
    control.updateUnlockBets({Bet::of(9000)});
    EXPECT_EQ(control.unlockBets.back(), Bet::of(110));
    control.changeBet(1);
    EXPECT_EQ(control.getCurBet(), Bet::of(400));
}

// The bet is JSON text, so that a case can also send forms such as 1e300.
struct RoundBet {
    const char* bet;
    double kept;
};

// GoogleTest finds this by its name and shows the bet in place of the raw bytes.
void PrintTo(const RoundBet& each, std::ostream* out) {
    *out << each.bet;
}

/// At a balance of 1e15 on 50 lines the room's shares run from 4e11 to 9e12 a line, past the bound that a reply's bet
/// meets at common balances. A round that the entry brings back keeps the bet that the room offered it, while a bet
/// past the largest share on one line (0.45 x 1e15) is a damaged one, and the round goes on at the first bet.
class VipRoundAtAHugeBalance : public ControlVariantsTest, public testing::WithParamInterface<RoundBet> {};

TEST_P(VipRoundAtAHugeBalance, KeepsTheBetThatTheRoomOffered) {
    game.account().addCoins(1'000'000'000'000'000 - game.account().coins());
    game.startBare();
    // The reply must be patched before the room is opened, since the entry brings the round back.
    // Its three free spins then start without a touch.
    game.patch("enter_theme", json(fmt::format(R"({{"free_spins": 3, "bet": {}, "lines": 50}})", GetParam().bet)));
    game.open(kSharesOfBalance);
    game.waitUntil([] { return ctl().spinning; });
    EXPECT_EQ(ctl().unlockBets.back(), Bet::of(9'000'000'000'000));
    EXPECT_EQ(ctl().getCurBet(), Bet::of(GetParam().kept));
}

// The bound is 450,000,000,000,000, so 460,000,000,000,000 is refused along with 1e300 and -5. All
// three fall back to the first bet, 0.02 x 10^15 / 50 = 400,000,000,000.
INSTANTIATE_TEST_SUITE_P(, VipRoundAtAHugeBalance,
                         testing::Values(RoundBet{"9000000000000", 9'000'000'000'000},
                                         RoundBet{"2000000000000", 2'000'000'000'000},
                                         RoundBet{"460000000000000", 400'000'000'000},
                                         RoundBet{"1e300", 400'000'000'000}, RoundBet{"-5", 400'000'000'000}));

TEST_F(ControlVariantsTest, ATournamentSceneLeavesTheEntryToItsOwnController) {
    game.enter(kKingGold);
    // Reading the sent requests also removes them, so the check below sees only what the
    // tournament scene sends.
    game.sent("enter_theme");
    // A tournament of the stand-in's schedule, on one of its machines.
    const int machine = 10003;
    game.install(tools::client::machinePack(machine));
    // Whole division gives the number of the current ten minutes, and the last digits pick the
    // tournament: a time of 6000 gives 1001.
    const std::int64_t tournament = game.server().now() / 600 * 100 + 1;
    create<TourPlayScene>(Value::map({{"theme_id", machine}, {"tournament_id", tournament}}))->run();
    game.waitUntil([] { return ctl().unlockBets.size() == 1; });
    EXPECT_TRUE(game.sent("enter_theme").empty());
    EXPECT_EQ(game.sent("enter_tournament_theme").size(), 1);
    ASSERT_TRUE(dynamic_cast<TournamentControl*>(&ctl()));

    game.playOut();
    play("win");
    expectSettled();
}

}
}
