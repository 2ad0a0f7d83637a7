/*
 * Runs a machine of five reels and four rows that pays by ways and can bring a bonus prize with a
 * page of its own. When a reply comes in, proAdjustRecData adds the bonus symbols to the ways and
 * decides whether the prize stays in the spin's win or goes to the step theme_bonus_game. That
 * step animates the bonus cells and opens the page, and the spin goes on from the callback that
 * the page runs after closing. While the reels stop, checkCanNotify is the common test behind
 * blinks, landing sounds and slower reels. showWays presents the winning ways and starts itself
 * again after the last one.
 */
#include "Model/Amounts.h"
#include "Model/HeldCoins.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "UI/Slot/Footer.h"
#include "UI/common/LayoutNode.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "engine/Actions.h"
#include "engine/Label.h"

#include <fmt/core.h>

namespace casino::raz_ozo_vu_vuv_ozizi {

constexpr int kThemeId = 30026;
constexpr double kFeaturePause = 2.9;
constexpr double kBlinksOutlastReels = 0.2;
constexpr Vec2 kFrameCentre{400, 227};
/// Where the frame's left-hand figure stands from its centre; the right-hand one mirrors it.
constexpr Vec2 kFigureOffset{-330, -40};
/// A prize above this many total bets is paid by the collect dialog; a smaller one stays in the spin's win.
constexpr Coins kDialogAbove = 2;
constexpr double kDialogAfter = 2.7;
constexpr double kWayFrameScale = 0.3333;
constexpr double kOpeningTime = 3, kWayTime = 1.5;
constexpr int kWayFrames = 5;
constexpr int kDialogZ = 100;

/// The bonus prize's page: it shows the prize, and its button flies the coins to the win display and credits them.
class RazOzoVuVuvOziziBonusGame final : public LayoutNode {
public:
    RazOzoVuVuvOziziBonusGame(Theme& theme, Coins prize, const std::string& folder, Callback<> finish)
        : LayoutNode(theme.getPic(folder + "bonus_collect")), data(prize), theme(theme), callback(std::move(finish)) {
        // The server's balance has the prize already: a raise before the collect must not pay it too.
        unpaid_.hold(prize);
    }

    /// The caller has added it to the machine, in front of the reels.
    void show() {
        runTimeLine(enterFrame.first, enterFrame.second);
        // The button gets its handler a quarter of a second after the opening starts, so an
        // earlier press does nothing.
        after(kArmedAfter, [this] { initEvent(); });
    }

private:
    static constexpr double kArmedAfter = 0.25, kCreditAfter = 0.5, kFlightScale = 0.4;

    void loadControls() override {
        root = control("bg");
        btnCollect = control("bg/btn_collect");
        labelCoins = control<Label>("bg/lable_coins");
        labelCoins->setText("$" + FONTS::formatFull(data));
    }

    void initEvent() {
        onRelease("bg/btn_collect", [this] {
            // The first release sets the flag and passes; a later one finds it set and returns, so
            // the coins fly and the prize is credited once.
            if (std::exchange(collected, true)) return;
            quor::playMusic("game2");
            setTouchable("bg/btn_collect", false);
            onEveShowResult();
        });
    }

    void onEveShowResult() {
        const double flight = theme->ctl->footer->onlyflyCoins(btnCollect->worldPosition(), {}, kFlightScale);
        // The credit comes half a second after the flight starts, without waiting for its end. The
        // amount is what unpaid_ still holds, not data, and nothing is added when that is zero.
        after(kCreditAfter, [this] {
            if (const Coins prize = unpaid_.take(); prize > 0) theme->ctl->singleAddWinCoins(prize);
        });
        // Closing begins a second after the flight ends, so the credit at half a second has been
        // made before the page is removed.
        hide(flight + 1);
    }

    using LayoutNode::hide;
    // Waits, plays the closing frames 35 to 55, then removes the page and tells the caller. The
    // using declaration above keeps the base's hide callable beside this overload.
    void hide(double delay) {
        after(delay, [this] {
            const double closing = runTimeLine(exitFrame.first, exitFrame.second);
            after(closing, [this] {
                // The callback is moved to a local first, because removing the page may destroy it
                // together with its members. Nothing after removeFromParent may touch them.
                Callback<> finish = std::move(callback);
                removeFromParent();
                finish();
            });
        });
    }

    Coins data;
    Ref<Theme> theme;
    Callback<> callback;
    std::pair<int, int> enterFrame{0, 25}, exitFrame{35, 55};
    Ref<Node> root, btnCollect;
    Ref<Label> labelCoins;
    bool collected = false;
    HeldCoins unpaid_;
};

/// Ways on 5 x 4 whose scatters count only in an unbroken run from the first reel, and whose bonus symbols count
/// anywhere and bring the server's prize, which a dialog pays when it is large.
class ThemeRazOzoVuVuvOzizi final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s", "b"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        isWayTheme = bonusNotNeedOnLine = true;
        theme_musics_add = {};
        specialPicFileList = {"scatter/scatter.png", "scatter/scatter2.png", "scatter/scatter3.png", "wild/wild.png",
                              "wild/wild2.png",      "bonus/bonus.png",      "bonus/bonus2.png",     "bonus/bonus3.png",
                              "i_0/s1.png",          "i_0/s12.png",          "bonus_collect/bg.png"};
        animatesWilds = false;
        blinkScaleY = 0.7594501718213058;
        framePictures = {{.file = "theme_frame/floor.png", .onScreen = kFrameCentre, .layer = FrameLayer::BehindReels},
                         {.file = "theme_frame/bg_normal.png", .onScreen = kFrameCentre, .heightScale = 0.995}};
        for (std::string_view rim : {"theme_frame/modify_top.png", "theme_frame/modify_buttom.png"})
            framePictures.push_back({.file = std::string(rim), .onScreen = kFrameCentre});
        // The figures past the reels' edges are pictures of their own size, so that the widgets beside the reels see
        // them as the machine's and keep off them.
        framePictures.push_back({.file = "theme_frame/modify_left.png", .onScreen = kFrameCentre + kFigureOffset});
        // With the centre at (400, 227) and the offset (-330, -40), the left figure stands at (70,
        // 187) and this one at (730, 187).
        framePictures.push_back({.file = "theme_frame/modify_right.png",
                                 .onScreen = kFrameCentre + Vec2{-kFigureOffset.x, kFigureOffset.y}});
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 100,
                           .grid = {.col = 5, .row = 4},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "b"},
                           .lineTable = PayLines::filled(100, {1, 1, 1, 1, 1}),
                           .paytablePages = 2});
        roundLightIndex = 7;
        duration = 0.05;
        stopInterval = 0;
        reelStopDur = 0.03;
        reelBackHeight = 14;
        rebackTag = 5;
        openNewScatterEffect();
        // The blinks that can still bring the feature stay lit a moment after the last reel has stopped.
        blinksOutlastLastReel = kBlinksOutlastReels;
        // The step's name is also the key under which the reply holds the prize, so
        // proAdjustRecData cancels the step by erasing that key.
        defineStep("theme_bonus_game", [this](Value& rets) { theme_bonus_game(rets); });
    }

    // The scatters of an unbroken run from the first reel count; bonus symbols count anywhere.

    bool holds(int reel, Symbol key) const { return ctl->specials.of(key).has(reel); }

    // A scatter on reel 3 passes only if reels 1 and 2 hold scatters too; a bonus symbol passes on
    // every reel, and other symbols never do.
    bool checkCanNotify(int reel, Symbol key) const {
        if (key == "b") return true;
        if (key != "s") return false;
        for (int before : range(1, reel))
            if (!holds(before, "s")) return false;
        return true;
    }

    bool checkColPlaySpecialMusic(int reel) const {
        return (holds(reel, "s") && checkCanNotify(reel, "s")) || holds(reel, "b");
    }

    // A reel in the scatter run is enough by itself. Otherwise two reels with bonus symbols are
    // needed, and two bonus symbols on the same reel count once.
    bool checkColSpeedUp(int reel) const {
        if (holds(reel, "s") && checkCanNotify(reel, "s")) return true;
        int bonusReels = 0;
        for (int before : range(1, reel))
            bonusReels += holds(before, "b") ? 1 : 0;
        return bonusReels >= 2;
    }

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        // A scatter outside the run does not blink: its reel's notify effects are stopped and an
        // empty result is returned.
        if (checkCanNotify(pos.col, key)) return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
        ThemeModel7::stopTheItemAllNotify(pos.col, key);
        return {};
    }

    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override {
        // The reel before decides. With a scatter on reel 1, reel 2 waits a second; with none
        // there and no bonus symbols, it takes stopInterval, which init sets to 0. A fast stop
        // cancels the wait.
        return speedUp && !fastStopped && reel > 1 && checkColSpeedUp(reel - 1) ? 1 : stopInterval;
    }

    void playReelStopMusic(int reel, Callback<> landing) override {
        // The landing callback is passed on only for a reel with a counting scatter or a bonus
        // symbol; other reels hand the base an empty one.
        ThemeModel7::playReelStopMusic(reel, checkColPlaySpecialMusic(reel) ? std::move(landing) : Callback<>());
    }

    // A reel among the first three without a scatter breaks the run.
    void adjustWithColNoTheItem(int reel, Symbol key, ItemState state) override {
        ThemeModel7::adjustWithColNoTheItem(reel, key, state);
        // Three scatters are enough for the feature, so a miss on reel 4 or 5 does not spoil a run
        // over reels 1 to 3, and its blinks are left alone.
        if (key == "s" && reel <= 3) ThemeModel7::stopTheItemAllNotify(reel, "s");
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s" && kind != "b") return ThemeModel7::animateItem(kind, pos, play);
        if (!play) return 0;
        const Ref<Node> node = addAnimateNode(retCell(pos));
        addSpineAnimation(node, {.path = getPic(kind == "b" ? "bonus/spine" : "scatter/spine"),
                                 .animation = "animation3",
                                 .scale = cellSpriteScale,
                                 .keep = kind == "s"});
        // A scatter outside the run still gets its node, but hidden, and the same pause is
        // returned, so the timing does not depend on which scatters count.
        node->setVisible(checkCanNotify(pos.col, kind));
        return kFeaturePause;
    }

    // Wins: all cells with the frame 0, then each way with its frame of five, over and over.

    void drawWaysThemeAnimate(const WinWays& ways) override {
        const Cells all = winningCells();
        if (all.empty()) return;
        // The frames are children of this holder and the timers of the show are set on it, which
        // keeps the whole presentation under one node.
        const Ref<Node> holder = animateNode().add<Node>({.name = "ways"});
        showWays(holder, all, ways);
    }

    void showWays(const Ref<Node>& holder, const Cells& all, const WinWays& ways) {
        frameCells(holder, all, 0);
        for (CellPos pos : all)
            if (retCell(pos)->key == "w") {
                // In the opening a wild plays its own effect and is not faded. In the steps for
                // the separate ways, wild cells fade like the others.
                playMusic("w1", true);
                runWildAction(pos, {.allAtOnce = true});
            } else {
                // The steps add up to 60 fortieths, or 1.5 seconds, and run twice, which fills the
                // 3 seconds of kOpeningTime. A way's 3, 12, 5 and 10 likewise give 0.75 twice,
                // which is kWayTime. Change them together.
                fade(pos, {17, 14, 15, 14});
            }
        double at = kOpeningTime;
        for (int index : ways.indices()) {
            holder->after(at, [this, holder, way = ways[index], index] {
                stopMusic("w1");
                // Frame 0 belongs to the opening, so the ways go round 1 to 5: way 5 takes frame 5
                // and way 6 takes frame 1 again.
                frameCells(holder, way, index % kWayFrames == 0 ? kWayFrames : index % kWayFrames);
                for (CellPos pos : way)
                    fade(pos, {3, 12, 5, 10});
            });
            at += kWayTime;
        }
        // With three ways, the steps fall at 3, 4.5 and 6 seconds, and the whole show starts over
        // at 7.5.
        holder->after(at, [this, holder, all, ways] { showWays(holder, all, ways); });
    }

    void frameCells(const Ref<Node>& holder, const Cells& cells, int frame) {
        showAllItem(true);
        // Only the frames of the previous step go; the holder stays, because the timers for the
        // coming steps are set on it.
        holder->removeAllChildren();
        for (CellPos pos : cells)
            holder->add<Sprite>({.position = getCellPos(pos), .scale = kWayFrameScale},
                                getPic(fmt::format("theme_frame/notify_{}.png", frame)));
    }

    /// Twice: out, a pause, in, a pause; in fortieths of a second.
    void fade(CellPos pos, std::array<int, 4> steps) {
        const Ref<ReelCell> cell = retCell(pos);
        const auto fortieths = [](int count) { return count / 40.0; };
        const Action once = act::sequence(act::fadeOut(fortieths(steps[0])), act::delay(fortieths(steps[1])),
                                          act::fadeIn(fortieths(steps[2])), act::delay(fortieths(steps[3])));
        cell->sprite->run(act::repeat(once, 2));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        addSpineAnimation(addAnimateNode(retCell(pos)),
                          {.path = getPic("wild/spine"), .animation = "animation3", .scale = cellSpriteScale});
    }

    // The bonus prize.

    void proAdjustRecData(Value& rets) override {
        ThemeModel7::proAdjustRecData(rets);
        // A reply without a prize counts as 0, and the step's key is then erased, so nothing below
        // runs.
        const Coins prize = replyCoins(rets["theme_bonus_game"], "bonus prize").value_or(0);
        if (prize <= 0) return rets.erase("theme_bonus_game");
        Value cells = Value::list();
        const Value matrix = rets["item_list"];
        for (int reel = 1; reel <= matrix.size(); ++reel)
            for (int place = 1; place <= matrix[reel].size(); ++place)
                if (matrix[reel][place] == Value("b")) cells.push(Value::list({reel, place}));
        if (!cells.empty()) {
            Value ways = rets["win_ways"];
            if (!ways) ways = Value::list();
            // The bonus cells become a way of their own, which lets the ordinary win presentation
            // frame them. It lists every bonus cell on the screen, while length and count are
            // fixed at 3 and 1.
            ways.push(Value::map({{"length", 3}, {"symbol", "b"}, {"win_ways_count", 1}, {"win_pos", cells}}));
            rets.set("win_ways", ways);
        }
        // At a total bet of 100, a prize of 200 is not above the limit, so it stays in total_win
        // and the step is dropped. A prize of 201 is taken out of total_win, because the page
        // credits it; left in, it would be paid twice.
        if (prize > timesCoins(ctl->getCurTotalBet(), kDialogAbove))
            rets.set("total_win", rets["total_win"].asInt64() - prize);
        else
            rets.erase("theme_bonus_game");
    }

    void theme_bonus_game(Value& rets) {
        // Taking the value also removes the key from the reply, so the prize is read for this step
        // once.
        const Coins prize = rets.take("theme_bonus_game").asInt64();
        for (int reel : range(1, col)) {
            const Rows rows = ctl->specials.b.rows(reel);
            if (rows.empty()) continue;
            playMusic("b2", true);
            for (int place : rows)
                animateItem("b", {reel, place}, true);
        }
        after(kDialogAfter, [this, prize] {
            // The spin waits for the player here: handOn is called only from the callback that the
            // page runs once it has closed.
            const Callback<> finish = call([this] {
                ctl->footer->setVisible(true);
                handOn();
            });
            addChild(create<RazOzoVuVuvOziziBonusGame>(*this, prize, "bonus_collect/", finish), kDialogZ)->show();
        });
    }

    // The first rule keeps scatters out of the rolling filler on all five reels; the second lets
    // the first screen have them, at most one to a reel.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 2, 3, 4, 5}, .scope = FillerFilter::Scope::RollingOnly},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

const RegisterTheme<ThemeRazOzoVuVuvOzizi> registered{kThemeId};

}
