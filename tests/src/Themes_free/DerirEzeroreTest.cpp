/*
 * Tests the twin machines kDerir and kZidedav: their frame and prize bars, the jackpot paid for j
 * symbols, the event that draws those symbols as eggs, the pick board before free spins, the news
 * tips and the waits for late reels. The rules tests open a machine on the rig, hand it a board
 * and a reply, call the theme's methods directly and then read nodes, labels and sounds against
 * the game's clock. Timings are written as sums of their stages, so a changed stage can be found
 * in the sum. The last test plays the whole game instead, with a restart in the middle.
 */
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include "Controllers/Events/EventControl.h"
#include "Model/Theme/SpinLayer.h"
#include "UI/common/Slider.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/audio/Audio.h"
#include "engine/layout/Clip.h"

namespace casino {
namespace {

constexpr int kDerir = 40013, kZidedav = 40021;
constexpr Coins kTotalBet = 100'000;
// The first bar's 1,001,000 equals the first pool, 1,000, plus ten total bets of 100,000.
constexpr const char* kPools = R"([1000, 2000, 3000, 4000, 5000])";

class DerirEzeroreRules : public PlainMachineRig {
protected:
    void TearDown() override {
        // The event sits in a shared instance that outlives the test's game, so it is taken off
        // here or the next test would open with eggs.
        EventControl::getInstance().removeEvent(25);
        PlainMachineRig::TearDown();
    }

    // Opens a machine ready for checking its bars. The event is set before the machine opens, the
    // pools are added to the entry reply before adjustTheme reads it, and the bet change comes
    // last, because the bars depend on both pools and bet.
    void openAt(int id, bool eggs = false, const char* entry = "{}") {
        if (eggs) EventControl::getInstance().setEvent(tools::json(R"({"event": 25, "left_time": 3600})"));
        open(id);
        Value reply = tools::json(entry);
        reply.set("theme_jackpot_pool", tools::json(kPools));
        theme->adjustTheme(reply);
        // A single bet is offered, sized so that bet times paylines gives kTotalBet. Dividing as
        // double keeps any fraction.
        ctl->unlockBets = {Bet::of(static_cast<double>(kTotalBet) / ctl->payline)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
    }

    // The twins name their bar labels differently, so the lookup depends on the machine.
    std::string firstBar(int id) const {
        if (id == kZidedav) return theme->spinLayer->descendant<Label>("tip5")->text();
        return theme->spinLayer->descendant("tip_bar_1")->child<Label>("label_value")->text();
    }

    static std::string prizeShown() { return quor::scene()->descendant("coins_bg")->child<Label>("coins")->text(); }

    /// The opacities of the blinks of one symbol's cells, in the order they were made.
    std::vector<int> blinks(std::string_view key) const {
        // A blink has no name of its own to search by and is recognised by the end of its
        // picture's path. A faded blink still counts while its node exists, with opacity 0.
        std::vector<int> opacities;
        const std::string picture = fmt::format("i_{}_b.png", key);
        for (const auto& child : theme->animateNode().children())
            if (const auto sprite = Ref<Node>(child).as<Sprite>();
                sprite && sprite->describe().picture.ends_with(picture))
                opacities.push_back(sprite->opacity());
        return opacities;
    }

    Ref<Node> newsRoot() const { return theme->spinLayer->descendant("tip_notify_node"); }

    /// Every node of a kind under `from`, in the order of the tree.
    template <class T>
    static std::vector<Ref<T>> allOf(const Node& from) {
        // Each match is followed by the matches beneath it, before the next sibling. The starting
        // node itself is not included.
        std::vector<Ref<T>> found;
        for (const auto& child : from.children()) {
            if (const auto match = Ref<Node>(child).as<T>()) found.push_back(match);
            for (const Ref<T>& deeper : allOf<T>(*child))
                found.push_back(deeper);
        }
        return found;
    }

    /// Opens the dialog of a jackpot of nine, and gives the seconds until it has paid.
    double secondsToPay(const std::function<void(double start)>& meanwhile = {}) {
        take("j j j / j j j / j j j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 5000000})");
        // Shared with the callback, because the wait below may give up after 30 s while the dialog
        // still holds the callback.
        auto done = std::make_shared<bool>(false);
        const double start = game.elapsed();
        EXPECT_TRUE(theme->checkShowSelfJackpotDialog(5'000'000, theme->call([done] { *done = true; })));
        // Runs while the dialog is open and receives the starting time, so a caller can act at a
        // chosen moment of the count.
        if (meanwhile) meanwhile(start);
        EXPECT_TRUE(game.tryUntil([done] { return *done; }, 30));
        return game.elapsed() - start;
    }
};

// The frame and its floor stand centred on the reel window, whose cells are larger than the twin's, and each reel's
// light lies over its own reel: the frame's rim then covers no cell.
TEST_F(DerirEzeroreRules, TheFrameAndItsLightsStandOnTheReelWindow) {
    openAt(kDerir);
    // Both corners are converted to world coordinates, so the window can be compared with boxes of
    // nodes that have other parents or scales.
    const Vec2 low = theme->spinLayer->toWorld({}),
               high = theme->spinLayer->toWorld({theme->getWidth(), theme->getHeight()});
    const Rect window{low.x, low.y, high.x - low.x, high.y - low.y};
    for (const char* part : {"theme_bg", "floor_root"}) {
        const Rect box = theme->spinLayer->descendant(part)->children().front()->worldBox();
        EXPECT_NEAR(box.center().x, window.center().x, 1) << part;
        EXPECT_NEAR(box.center().y, window.center().y, 2) << part;
        EXPECT_GE(box.width, window.width) << part;
    }
    for (int reel : range(1, 5)) {
        // Only x matters here, so the cell of row 1 serves for the whole reel.
        const double middle = theme->spinLayer->toWorld(theme->getCellPos({reel, 1})).x;
        const Ref<Node> light = theme->spinLayer->descendant(fmt::format("reel_blink_{}", reel));
        EXPECT_NEAR(light->worldBox().center().x, middle, 1) << reel;
    }
}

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
        // Four j are too few for the dialog: the 500 is moved into total_win, giving 1,500, and
        // the jackpot_win key is dropped so that it is not paid twice. Only kZidedav keeps
        // jackpot_deal_show for its extra step.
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
        // Five j, dealt as three and two, keep their jackpot_win for the dialog. The outcome must
        // be the same with eggs, although the cells then carry the key evt.
        take("j j j / j j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 7000})");
        EXPECT_TRUE(ctl->rets.has("jackpot_win")) << "five are paid by the dialog";
        EventControl::getInstance().removeEvent(25);
    }
}

TEST_F(DerirEzeroreRules, ANineSymbolJackpotCountsSixAndAHalfSecondsAndTheEggsAddOneAndAHalf) {
    // The two totals come to about 13.77 s without eggs and 15.27 s with them. Only the staging
    // differs, 2.5 s against 4 s.
    for (const auto& [eggs, staged] : {std::pair{false, 2.5}, std::pair{true, 4.0}}) {
        SCOPED_TRACE(eggs);
        openAt(kDerir, eggs);
        // Shown after the staging, counting from 1.3 s: 21 Fibonacci numbers and 195 even steps over 1 + 1 + 0.5 x 9 s,
        // each step two frames, so that the 215th, the first above 99 %, shows after 430 frames; then 2.5 s and 0.3 s.
        EXPECT_NEAR(secondsToPay(), staged + 1.3 + 430.0 / 60 + 2.5 + 0.3, 0.1);
        EventControl::getInstance().removeEvent(25);
    }
}

TEST_F(DerirEzeroreRules, ASkipInTheMiddleBandShowsTheWholePrizeAndPaysAfterTheClose) {
    openAt(kDerir);
    const double paid = secondsToPay([this](double start) {
        // The count begins 1.3 s after the 2.5 s staging, so at 4.5 s it has run for 0.7 s and is
        // far from the full prize.
        game.waitUntil([&] { return game.elapsed() - start >= 2.5 + 2; });
        game.tap(Vec2{400, 50});
        game.wait(0.1);
        EXPECT_NE(prizeShown(), "$5,000,000") << "a touch below the band changes nothing";
        game.tap(Vec2{400, 300});
        game.wait(0.1);
        EXPECT_EQ(prizeShown(), "$5,000,000");
    });
    // The 0.2 s stands for the two short waits around the taps. The sum is 7.5 s, well below the
    // 13.77 s of a count left to run.
    EXPECT_NEAR(paid, 2.5 + 2 + 0.2 + 2.5 + 0.3, 0.2);
}

TEST_F(DerirEzeroreRules, ResumedFreeSpinsShowTheBarWithTheirMultiplierAndTheFrameLight) {
    openAt(kDerir, false, R"({"free_spins": 4, "spin_multiplier": 3})");
    const Ref<Node> bar = theme->spinLayer->descendant("tip_freespin");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->child<Label>("label_cnt")->text(), "4");
    const auto badge = Ref<Node>(bar->child("label_win")->children().front()).as<Sprite>();
    EXPECT_TRUE(badge->describe().picture.ends_with("theme_frame/allwin_x3.png"));
    EXPECT_TRUE(theme->spinLayer->descendant("modify_black_frame")->isVisible());
    // The multiplier applies to the whole bar, 3 x 1,001,000, and hiding the free-spin node must
    // take it off again.
    EXPECT_EQ(firstBar(kDerir), "3,003,000");
    theme->hideFreeSpinNode();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(firstBar(kDerir), "1,001,000");
}

TEST_F(DerirEzeroreRules, ScattersThatStopShortOfTheFourthReelWaitTwoSecondsThereAndFadeAtTheLast) {
    openAt(kDerir);
    take("1 / s / s", R"({"win_lines": []})");
    // The reels are stopped by hand, so nothing moves on to reel 4 until the test asks for its
    // delay.
    for (int reel : {1, 2, 3})
        theme->onReelStop(reel);
    game.wait(0.3);
    EXPECT_EQ(blinks("s"), (std::vector<int>{255, 255}));
    // Asking for the delay also starts the floor's blinking, which is why the floor is checked
    // only after this call. It pulses five times at 0.6 s, 3 s in total.
    EXPECT_EQ(theme->getReelStopDelay(4, true, false), 2);
    EXPECT_TRUE(theme->spinLayer->descendant("floor_blink")->isVisible());
    game.wait(5 * 0.6);
    EXPECT_FALSE(theme->spinLayer->descendant("floor_blink")->isVisible()) << "after five pulses";
    theme->onReelStop(4);
    theme->onReelStop(5);
    game.wait(0.2);
    // The blinks are faded, not removed: both sprites are still found, now with opacity 0.
    EXPECT_EQ(blinks("s"), (std::vector<int>{0, 0}));
}

TEST_F(DerirEzeroreRules, TheBoardGoesAsItHandsBackAndThePanelCountsBeforeTheFirstFreeSpin) {
    openAt(kDerir);
    // Three picks of the same kind, 3, end the board, which leaves 17 of its 20 tiles to be
    // revealed at the end.
    take("1 / s / s / s", R"({"win_lines": [], "free_spins_game": {"items": [3, 3, 3],
                               "left_items": [1, 2, 4, 5, 6, 1, 2, 4, 5, 6, 1, 2, 4, 5, 6, 1, 2]}})");
    bool started = false;
    const DialogAnswer answer =
        theme->getFreeSpinStartDialog({.freespin = 10, .event = theme->call([&started] { started = true; })});
    // The answer comes back at once, and the free spins begin only when the event is called, after
    // the board and the panel have finished.
    EXPECT_EQ(answer.kind, DialogAnswer::Break);
    game.wait(2.2 + 0.6);
    for (int tile : {1, 2, 3}) {
        game.tap(fmt::format("item_{}/zuanshi-2x", tile));
        game.wait(0.6);
    }
    // The moment of the third tap, found by taking off the wait that followed it.
    const double third = game.elapsed() - 0.6;
    // The end reveal of 17 tiles, 2.4 s, the 0.3 s shrink; then the panel's 3.4 s and 0.5 s.
    game.waitUntil([&] { return game.elapsed() - third >= 0.8 + 1.7 + 2.4 + 0.3 + 0.1; });
    EXPECT_FALSE(quor::scene()->findDescendant("background-2x")) << "removed as it hands back";
    EXPECT_TRUE(theme->spinLayer->descendant("modify_black_top")->isVisible());
    ASSERT_TRUE(game.tryUntil([&started] { return started; }, 10));
    EXPECT_NEAR(game.elapsed() - third, 0.8 + 1.7 + 2.4 + 0.3 + 3.4 + 0.5, 0.2);
    EXPECT_FALSE(theme->spinLayer->descendant("modify_black_top")->isVisible());
    EXPECT_TRUE(theme->spinLayer->descendant("modify_black_frame")->isVisible());
}

TEST_F(DerirEzeroreRules, NewsOfThisMachineShowsATipEachAndGoesAfterThreeAndAHalfSeconds) {
    openAt(kDerir);
    const auto news = [](int theme) {
        return tools::json(
            fmt::format(R"({{"theme_id": {}, "coins": 90000, "cnt": 6, "player_data": [5, 0, "Ada", ""]}})", theme));
    };
    // News of the twin is ignored, so three messages leave two tips.
    theme->dealThemeJpCmd(news(kZidedav));
    theme->dealThemeJpCmd(news(kDerir));
    theme->dealThemeJpCmd(news(kDerir));
    game.wait(0.2);
    EXPECT_EQ(newsRoot()->children().size(), 2U);
    // At 3.7 s both tips are gone, so they run side by side rather than one after the other.
    game.wait(3.5);
    EXPECT_TRUE(newsRoot()->children().empty());
}

TEST_F(DerirEzeroreRules, TheEggsBreakOpenWithTheirFirstAnimation) {
    // The event's record needs the game's services, which the first opening starts.
    openAt(kDerir);
    openAt(kDerir, true);
    take("j j j / j j", R"({"win_lines": [], "total_win": 0, "jackpot_win": 7000})");
    EXPECT_TRUE(theme->checkShowSelfJackpotDialog(7000, theme->call([] {})));
    int eggs = 0;
    // The clips are there as soon as the call returns, one for each of the five j. The animation's
    // name is checked together with its presence in the clip's file.
    for (const Ref<Clip>& clip : allOf<Clip>(theme->animateNode()))
        if (clip->file().find("s_evt/dan") != std::string::npos) {
            ++eggs;
            EXPECT_EQ(clip->animation(), "animation1");
            EXPECT_TRUE(clip->hasAnimation("animation1"));
        }
    EXPECT_EQ(eggs, 5);
}

TEST_F(DerirEzeroreRules, ThePanelsFreeSpinCountPlaysInFrontOfTheBars) {
    openAt(kDerir);
    take("1 / s / s / s", R"({"win_lines": []})");
    theme->getFreeSpinStartDialog({.freespin = 10, .event = theme->call([] {})});
    game.wait(0.1);
    const Ref<Node> panel = theme->spinLayer->descendant("data_bg");
    const int barsZ = panel->child("tip_bar_1")->zOrder();
    int counts = 0;
    // With 10 free spins the count is the clip playing freespines_10, and exactly one must exist,
    // or the order check could pass without testing anything.
    for (const Ref<Clip>& clip : allOf<Clip>(*panel))
        if (clip->animation() == "freespines_10") {
            ++counts;
            EXPECT_GT(clip->zOrder(), barsZ);
        }
    EXPECT_EQ(counts, 1);
    EXPECT_LT(panel->child("tip_freespin")->zOrder(), panel->child("tip_notify_node")->zOrder());
    EXPECT_LT(panel->child("tip_notify_node")->zOrder(), barsZ) << "idle, free-spin bar, news, bars, effects";
}

TEST_F(DerirEzeroreRules, ANewsTipDrawsTheNameAtTwiceItsSizeAndScrollsOneWiderThanItsArea) {
    openAt(kDerir);
    struct Case {
        const char* name;
        bool scrolls;
    };
    // The short name fits and is a plain label at scale 2. The long one is wider than 152 when
    // doubled, so it sits in a slider whose own area is 76 wide and is drawn at twice that.
    for (const auto& [name, scrolls] : {Case{"Ada", false}, Case{"Maximilian Bartholomew Fitzgerald", true}}) {
        SCOPED_TRACE(name);
        theme->dealThemeJpCmd(tools::json(fmt::format(
            R"({{"theme_id": {}, "coins": 90000, "cnt": 6, "player_data": [5, 0, "{}", ""]}})", kDerir, name)));
        game.wait(0.2);
        const Ref<Node> tip = newsRoot()->children().back();
        const std::vector<Ref<Slider>> sliders = allOf<Slider>(*tip);
        ASSERT_EQ(sliders.size(), scrolls ? 1U : 0U);
        Ref<Label> shown;
        // The tip holds other labels too, so the name is found by its full text.
        for (const Ref<Label>& label : allOf<Label>(*tip))
            if (label->text() == name) shown = label;
        ASSERT_TRUE(shown);
        if (scrolls) {
            // A window 152 wide as drawn, holding the name at twice the size of 16.
            EXPECT_NEAR(sliders[0]->area().width * sliders[0]->scale(), 152, 0.01);
            EXPECT_DOUBLE_EQ(sliders[0]->scale(), 2);
            EXPECT_GT(shown->width() * 2, 152);
        } else {
            EXPECT_DOUBLE_EQ(shown->scale(), 2);
            EXPECT_LE(shown->width() * 2, 152);
        }
        // Lets this tip run out before the next name is sent.
        game.wait(3.5);
    }
}

TEST_F(DerirEzeroreRules, TheFrameMachinesWaitSoundLoopsUntilTheNextReelStops) {
    openAt(kZidedav);
    const auto waitSoundPlays = [] {
        return std::ranges::any_of(audio().playingEffects(),
                                   [](const std::string& path) { return path.ends_with("/b1.mp3"); });
    };
    // Here the wait for reel 4 is 1 s, against 2 s on kDerir. The call also starts the sound, so
    // it is more than a query.
    EXPECT_EQ(theme->getReelStopDelay(4, true, false), 1);
    // Longer than the sound itself.
    game.wait(4);
    EXPECT_TRUE(waitSoundPlays());
    // No delay for reel 5 comes back as an empty optional, and the same call stops the loop.
    // Without it the sound would go on playing.
    EXPECT_EQ(theme->getReelStopDelay(5, false, false), std::nullopt);
    EXPECT_FALSE(waitSoundPlays());
}

// Uses the full game harness instead of the rig, since a restart needs a saved account to resume
// from.
class TwinBoardGame : public tools::GameTest {};

TEST_F(TwinBoardGame, AKillOnTheBoardResumesItsFreeSpinsWithoutIt) {
    for (int id : {kDerir, kZidedav}) {
        SCOPED_TRACE(id);
        game.enter(id);
        game.force("free_spins");
        game.spin();
        game.waitFor("item_1/zuanshi-2x", 40);
        // The restart comes while the board is waiting for its first pick. Its free spins must
        // survive that, though the board does not.
        game.restart();
        game.open(id);
        EXPECT_FALSE(game.tryUntil([&] { return game.sees("item_1/zuanshi-2x"); }, 10))
            << "the board is not offered again";
        game.playOut();
        // After the resumed spins are played out, the coins on screen must match the account, so
        // nothing is lost or paid twice.
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

}
}
