/*
 * Runs a slot machine whose result can be held back while the player opens covers. A reply with
 * theme_feature_data enters through stopControl; the dog's jump, the streaks, the covers, the
 * picks and the wilds then follow on timers, and the stored callback lets the reels go at the end.
 * dogFeatureList, pickIndex and pickCellList carry the state from one timed step to the next, and
 * a new spin clears the two lists. The bonus step passes the server's table to GreatBoltBonusGame
 * and hands on when that panel finishes. The jackpot labels are worked out again at each change of
 * bet.
 */
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel3.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/GreatBolt/GreatBoltBonusGame.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "Utils/Motion.h"
#include "Utils/NumberText.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Panel.h"

#include <cmath>
#include <numbers>

namespace casino::great_bolt {

constexpr int kThemeId = 30017;
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kFloorZ = -2, kFrameZ = 3, kDogZ = 4;
constexpr int kLines = 40;

// The frame's dogs.
constexpr int kIdleFrames = 36;
constexpr double kIdleFps = 12;
constexpr int kJumpFrames = 6;
constexpr double kJumpFps = 12, kDogFade = 0.05, kDogReset = 0.2, kJumpAnswer = 1.5;

// The strike.
constexpr Vec2 kTopPoints[] = {{99, 374}, {215, 374}, {328, 374}, {441, 374}, {556, 374}};
constexpr Vec2 kStrikeOffset{-10, -20}, kStreakTarget{900, -50};
constexpr double kStreakLength = 497, kStreakWidth = 0.3;
constexpr int kStreakFrames = 3, kTopDogFrames = 13, kStrikeFrames = 12;
constexpr double kStreakFps = 24, kStrikeFps = 12, kMusicAfterStrike = 1;
// Seven of the strike's twelve frames at 12 a second, so the covers appear about 0.58 s after the
// streaks, while the strike still plays.
constexpr double kCoversAfter = 7.0 / 12;
constexpr Vec2 kCoverSize{114, 83};
constexpr int kMaskOpacity = 200;
constexpr double kMaskFade = 0.3, kPressedScale = 0.95;
constexpr int kBreakFrames = 9;
constexpr double kBreakFps = 12, kRevealAfter = 0.2, kOthersDarken = 0.3, kDarkenTime = 0.2, kOthersReveal = 0.1;
constexpr double kNextColumnAfter = 1.3, kWildsAfterLast = 0.5, kGoAfterWilds = 1;
constexpr int kPictures = 3;
// The tease.
constexpr double kJumpInShown = 0.5;

// The win display.
constexpr int kWildFrames = 36;
constexpr double kWildFps = 12;

// Where the video chest stands above the jackpots' column, the jackpots stand lower and a little smaller, between the
// dog and the chest.
constexpr Vec2 kJackpotsUnderTheChest{706, 236.5};
constexpr double kJackpotScaleUnderTheChest = 0.82;

// The jackpot tip.
constexpr Vec2 kTipAt{330, 320};
constexpr double kTipScale = 0.5, kTipShown = 5, kTipFade = 0.5;
constexpr int kTipZ = 100;

// The bonus.
constexpr double kBonusOpensAfter = 2.4;

// The jackpots.
constexpr int kMostJackpotMultiple = 1'000'000;

/// One struck column of a strike: the picture that its tapped cover shows, and the rows that turn wild.
struct Strike {
    int col = 0;
    int picture = 1;
    // Counted from 1. Empty if the server names no row on the board; the column is then still
    // picked but gains no wild.
    List<int> rows;
};

/// A cover over a cell of a struck column, which a tap opens.
struct Cover {
    // Parent of the other three nodes, so removing it takes the whole cover away.
    Ref<Panel> panel;
    Ref<Sprite> picture, label;
    // Darkens the cover before its column's turn, and again afterwards if another cell was picked.
    Ref<Panel> mask;
};

/// Five reels of three rows and forty lines, on the third model. A dog in the frame may strike columns while the
/// reels still turn: one covered cell of each is picked, and the cells the server named become held wilds before the
/// reels stop. Three bonus symbols open a panel of two wheels.
class ThemeGreatBolt final : public ThemeModel3 {
    void init() override {
        up_pic = {"s", "b"};
        big_pic = {"w"};
        // Its board, frame and floor are drawn for the phone's screen, which a taller one shows in its middle.
        boardPos = onScreen({42.5, 75});
        isShowWinNotify = isShowSlowWinEffect = scatterFastStop = true;
        notifyResIndex = 1;
        roundLightIndex = 1;
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        theme_musics_add = {"w2", "w3", "w4", "b2", "w5", "w6"};
        ThemeModel3::init({.id = kThemeId,
                           .count = 10,
                           .lines = kLines,
                           .grid = {5, 3, 114, 83},
                           .specialKeys = {"w", "s", "d", "b"}});
        defineStep("theme_bonus_game", [this](Value& rets) { theme_bonus_game(rets); });
    }

    void initCellSize() override {
        ThemeModel3::initCellSize();
        // The shared effects are drawn for cells 110 high.
        speedUpScaleX = notifyScaleX = winCellScaleX = 1;
        // 83 / 110 = 0.75: an effect 110 high shrinks to the height of a cell here, while its
        // width stays.
        speedUpScaleY = notifyScaleY = winCellScaleY = 83.0 / 110;
    }

    void setControl(ThemeControl& control) override {
        ThemeModel3::setControl(control);
        if (star) star->setVisible(false);
        initFrameNodeSelf();
    }

    /// A point of the phone's screen, on the reels.
    Vec2 onReels(Vec2 screenPoint) const { return onScreen(screenPoint) - spinLayer->position(); }

    // The frame.

    void initFrameNodeSelf() {
        floorBg = shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kFloorZ},
                                         getPic("theme_frame/floor1.png"));
        // Placed at the origin of the phone's screen, so that the layout's children keep screen
        // coordinates although spinLayer has a position of its own.
        frameNode =
            spinLayer->add<Layout>({.position = onReels({0, 0}), .z = kFrameZ}, getPic("theme_frame/theme_frame.csb"));
        frontBg = frameNode->child<Sprite>("bg");
        frontBg->setPicture(getPic("theme_frame/back1.png"));
        normalDog = frontBg->child<Sprite>("dog_effect_1");
        playSelfFrameAnimation(*normalDog, {.pattern = getPic("theme_frame/dog_effect_1/%d.png"),
                                            .count = kIdleFrames,
                                            .fps = kIdleFps,
                                            .end = FrameEnd::Loop});
        jumpDog = frontBg->child<Sprite>("dog_effect_2");
        jackpotRoot = frontBg->child("root_jackpot");
        if (AdsTreasureBoxControl::standsIn(*this)) {
            jackpotRoot->setPosition(kJackpotsUnderTheChest);
            jackpotRoot->setScale(kJackpotScaleUnderTheChest);
        }
        // dealAboutBetChange fills these labels by place, so this order of grand, major and minor
        // must match jackpotConfig.
        for (const char* name : {"bg_grand", "bg_major", "bg_minor"})
            jackpotList.push(jackpotRoot->child(name)->child<Label>("coins"));
        // The jackpots stand over the frame's right edge, where a tablet's side bar would cover them.
        if (padBar) padBar->keepClear(jackpotRoot);
        resetDog(false);
    }

    void playJump(std::string_view sound, std::string_view frames) {
        playMusic(sound);
        playSelfFrameAnimation(
            *jumpDog, {.pattern = getPic(frames), .count = kJumpFrames, .fps = kJumpFps, .end = FrameEnd::Hold});
    }
    void playJumpOut() { playJump("w2", "theme_frame/dog_effect_3/%d.png"); }
    void playJumpIn() { playJump("w3", "theme_frame/dog_effect_5/%d.png"); }

    // Gives the 1.5 s for the caller to wait. The six frames take only 0.5 s of it, and the dog
    // holds the last one for the rest.
    double dogJumpOut() {
        normalDog->run(act::fadeOut(kDogFade));
        jumpDog->setVisible(true);
        jumpDog->setOpacity(0);
        jumpDog->run(act::fadeIn(kDogFade));
        playJumpOut();
        return kJumpAnswer;
    }

    // Used when no column is struck. The frames take 6 / 12 = 0.5 s, the same as kJumpInShown, so
    // the idle dog comes back just as they end.
    double dogJumpIn() {
        jumpDog->stopAllActions();
        jumpDog->setOpacity(255);
        playJumpIn();
        after(kJumpInShown, [this] {
            normalDog->setOpacity(255);
            jumpDog->setOpacity(0);
        });
        return kJumpInShown;
    }

    // Puts the frame's dogs back as they stand between spins and forgets the last strike's covers
    // and held wilds. A dog on a column fades and then removes itself, so its entry can be dropped
    // at once.
    void resetDog(bool fadeIn) {
        normalDog->stopAllActions();
        normalDog->setVisible(true);
        if (fadeIn) {
            normalDog->run(act::fadeIn(kDogReset));
        } else {
            normalDog->setOpacity(255);
        }
        jumpDog->setVisible(false);
        for (const auto& [col, dog] : topDogList)
            if (dog) dog->run(act::sequence(act::fadeOut(kDogReset), act::removeSelf()));
        topDogList.clear();
        pickCellList.clear();
        wildHoldList.clear();
    }

    // The strike, which holds the result back until the picks are made.

    bool checkCanSetStopBtn(const Value& nextResult) override { return !nextResult.has("theme_feature_data"); }

    // Without a strike go runs at once. With one it is kept while the reels turn, so each path
    // through the feature has to call it in the end, or the spin would not finish.
    void stopControl(Value& rets, Callback<> go) override {
        if (!rets.has("theme_feature_data")) return go();
        enterAndInitDogFeature(rets, go);
    }

    // An empty list, or one whose entries are all passed over, is a tease: the dog jumps out,
    // waits a further 0.3 to 0.6 s and jumps in, so go comes after 2.3 to 2.6 s. With strikes the
    // streaks start at 1.5 s, the covers come at about 2.08 s, and go waits for finishPick.
    void enterAndInitDogFeature(Value& rets, Callback<> go) {
        dogFeatureList.clear();
        // Pushed one by one, because readStrike looks in the list for a column already taken.
        for (const Value& entry : rets["theme_feature_data"])
            if (const std::optional<Strike> strike = readStrike(entry)) dogFeatureList.push(*strike);
        const double out = dogJumpOut();
        if (dogFeatureList.empty()) {
            const double extra = rng().between(30, 60) / 100.0;
            after(out + extra, [this, go] { after(dogJumpIn(), go); });
            return;
        }
        Value matrix = rets["item_list"];
        after(out, [this] { strikeColumns(); });
        after(out + kCoversAfter, [this, matrix, go] {
            for (const Strike& strike : dogFeatureList)
                addCovers(strike.col);
            pendingGo = go;
            pendingMatrix = matrix;
            beginPick(1);
        });
    }

    /// A strike on a column that is not on the board, or with a picture that the covers lack, is passed over, and so
    /// is a row off the board.
    std::optional<Strike> readStrike(const Value& entry) const {
        // An entry holds the column, the picture and the rows: 3, 2 and {1, 3} strike column 3,
        // show picture 2 and turn rows 1 and 3 wild. A missing picture counts as 1, but one out of
        // range drops the entry.
        const std::optional<int> reel = replyInt(entry[1], 1, col, "strike column");
        const std::optional<int> picture =
            entry[2] ? replyInt(entry[2], 1, kPictures, "strike picture") : std::optional(1);
        if (!reel || !picture) return std::nullopt;
        // The first strike on a column wins. A second would lay new covers over the first ones and
        // replace them in pickCellList, so finishPick could no longer remove the first.
        if (std::ranges::any_of(dogFeatureList, [&](const Strike& other) { return other.col == *reel; }))
            return std::nullopt;
        Strike strike{.col = *reel, .picture = *picture};
        for (const Value& place : entry[3])
            if (const std::optional<int> struck = replyInt(place, 1, row, "strike row")) strike.rows.push(*struck);
        return strike;
    }

    void strikeColumns() {
        for (const Strike& strike : dogFeatureList) {
            const Vec2 top = kTopPoints[strike.col - 1];
            const Vec2 from = top + kStrikeOffset;
            const auto streak = addFrameAnimation(spinLayer, {.pattern = getPic("theme_frame/dog_effect_4/%d.png"),
                                                              .count = kStreakFrames,
                                                              .fps = kStreakFps,
                                                              .position = onReels(from)});
            streak.node->setZOrder(kDogZ);
            // Anchored at the middle of its left edge, so that the streak turns and stretches
            // about its starting point. From column 1 it starts at (89, 354), 811 left of the
            // target and 404 above it: it turns by about 26 degrees and is stretched to 906 / 497
            // = 1.82 of its length.
            streak.node->setAnchor({0, 0.5});
            streak.node->setRotation(getRotateSelf(from));
            streak.node->setScale(quor::getDistance(from, kStreakTarget) / kStreakLength, kStreakWidth);

            const auto dog = addFrameAnimation(spinLayer, {.pattern = getPic("theme_frame/dog_effect_2/%d.png"),
                                                           .count = kTopDogFrames,
                                                           .fps = kStreakFps,
                                                           .position = onReels(top),
                                                           .end = FrameEnd::Hold});
            dog.node->setZOrder(kDogZ);
            topDogList[strike.col] = dog.node;
            playStrikeEffect(strike.col);
        }
        // A dog stays on its column's top until the next spin, where the first one meets the left-hand column.
        keepLeftWidgetsClearOfShownPanels(*this);
        playMusic("w4", true);
        if (!inFreeSpins()) after(kMusicAfterStrike, [this] { playMusic("s0", false, true); });
    }

    /// Clockwise, toward a point past the lower right corner of the screen.
    static double getRotateSelf(Vec2 from) {
        // kStreakTarget lies to the right of each starting point, so the divisor is positive and a
        // plain arctangent suffices. From column 5, at (546, 354), it is atan(404 / 354), about 49
        // degrees.
        return std::atan((from.y - kStreakTarget.y) / (kStreakTarget.x - from.x)) * 180 / std::numbers::pi;
    }

    // Centred on row 2, the middle of three. It plays twice on a column: as the streak strikes,
    // and before the wilds appear.
    void playStrikeEffect(int col) {
        addFrameAnimation(animateNode(), {.pattern = getPic("pick/effect_2/%d.png"),
                                          .count = kStrikeFrames,
                                          .fps = kStrikeFps,
                                          .position = getCellPos({col, 2}),
                                          .blend = Blend::Additive});
    }

    void addCovers(int col) {
        for (int place : range(1, row)) {
            Cover cover;
            // The panel is placed by its lower left corner, hence the half size taken from the
            // cell's centre. Inside it the picture, label and mask lie at 0, 1 and 2, and
            // pickCover's burst goes above them at 3.
            cover.panel = animateNode().add<Panel>(
                {.position = getCellPos({col, place}) - kCoverSize / 2, .z = -1, .name = "pick_cover"},
                Size{kCoverSize.x, kCoverSize.y});
            cover.picture = cover.panel->add<Sprite>({.position = kCoverSize / 2}, getPic("pick/i_p_bg.png"));
            cover.label = cover.panel->add<Sprite>({.position = kCoverSize / 2, .z = 1}, getPic("pick/i_p_p.png"));
            cover.mask = cover.panel->add<Panel>({.z = 2}, Size{kCoverSize.x, kCoverSize.y});
            cover.mask->setFill({0, 0, 0, 255});
            cover.mask->setOpacity(kMaskOpacity);
            cover.panel->onTouch(call([this, col, place](TouchPhase phase) { touchCover(col, place, phase); }));
            pickCellList[col][place] = cover;
        }
    }

    // Opens the strikes one at a time, counting from 1: the column's masks fade and its covers
    // take touches. Past the last strike it goes to finishPick, so pickCover can simply ask for
    // the next number.
    void beginPick(int index) {
        pickIndex = index;
        if (index > dogFeatureList.size()) return finishPick();
        const int col = dogFeatureList[index].col;
        for (auto& [place, cover] : pickCellList[col]) {
            cover.mask->run(act::fadeOut(kMaskFade));
            cover.panel->setTouchEnabled(true);
        }
    }

    void touchCover(int col, int place, TouchPhase phase) {
        // Only the column whose turn it is answers. The first test guards the lookup, as pickIndex
        // stands one past the end once all are picked.
        if (pickIndex > dogFeatureList.size() || dogFeatureList[pickIndex].col != col) return;
        Cover& cover = pickCellList[col][place];
        if (phase == TouchPhase::Began) cover.label->setScale(kPressedScale);
        if (phase == TouchPhase::Cancelled || phase == TouchPhase::Ended) cover.label->setScale(1);
        if (phase == TouchPhase::Ended) pickCover(col, place);
    }

    // The picked cover shows the server's picture whichever cell is tapped, and the wilds do not
    // depend on the tap either. The column's covers stop taking touches first, so that a second
    // tap cannot pick again.
    void pickCover(int col, int place) {
        const Strike& strike = dogFeatureList[pickIndex];
        for (auto& [other, cover] : pickCellList[col])
            cover.panel->setTouchEnabled(false);
        const Cover& picked = pickCellList[col][place];
        playMusic("w5");
        const auto burst = addFrameAnimation(picked.panel, {.pattern = getPic("pick/break/%d.png"),
                                                            .count = kBreakFrames,
                                                            .fps = kBreakFps,
                                                            .position = kCoverSize / 2,
                                                            .blend = Blend::Additive});
        burst.node->setZOrder(3);
        after(kRevealAfter, [this, col, place, picture = strike.picture] {
            pickCellList[col][place].label->setPicture(pickPicture(picture));
        });
        // The two pictures not won, for the two cells not picked: with picture 2 they are 1 and 3,
        // in either order.
        List<int> others;
        for (int picture = 1; picture <= kPictures; ++picture)
            if (picture != strike.picture) others.push(picture);
        // Needs two entries, which holds while kPictures is 3 and readStrike keeps the picture
        // within it.
        if (rng().chance(0.5)) std::swap(others[1], others[2]);
        int next = 1;
        // The other cells darken from 0.3 to 0.5 s and show their pictures at 0.6 s, after the
        // picked cover's at 0.2 s and before the next column's turn at 1.3 s.
        for (auto& [other, cover] : pickCellList[col]) {
            if (other == place) continue;
            const Ref<Panel> mask = cover.mask;
            const Ref<Sprite> label = cover.label;
            const int shown = others.valueOr(next++, 1);
            after(
                kOthersDarken,
                [this, mask, label, shown] {
                    mask->run(act::fadeTo(kDarkenTime, kMaskOpacity));
                    after(
                        kDarkenTime + kOthersReveal, [this, label, shown] { label->setPicture(pickPicture(shown)); },
                        label);
                },
                mask);
        }
        after(kNextColumnAfter, [this] { beginPick(pickIndex + 1); });
    }

    std::string pickPicture(int index) const { return getPic(fmt::format("pick/i_p_{}.png", index)); }

    // Plays the strike again, turns the struck cells wild 0.5 s later and lets the reels go a
    // second after that. A struck cell's cover becomes its held wild: the panel stays, with the
    // wild's picture and without mask and label.
    void finishPick() {
        for (const Strike& strike : dogFeatureList)
            playStrikeEffect(strike.col);
        after(kWildsAfterLast, [this] {
            for (const Strike& strike : dogFeatureList)
                for (int place : strike.rows) {
                    auto& column = pickCellList[strike.col];
                    const auto found = column.find(place);
                    // A row named twice has already left the map.
                    if (found == column.end()) continue;
                    Cover& cover = found->second;
                    cover.panel->setVisible(true);
                    cover.mask->setVisible(false);
                    cover.label->setVisible(false);
                    cover.picture->setPicture(getPic("i_w.png"));
                    wildHoldList[{strike.col, place}] = cover.picture;
                    // Taken out of the column so that the loop below does not remove its panel.
                    // The cover reference ends here and must not be used further down.
                    column.erase(found);
                    if (Value cells = pendingMatrix[strike.col]; cells[place]) cells.set(place, "w");
                }
            for (auto& [col, column] : pickCellList)
                for (auto& [place, cover] : column)
                    if (cover.panel) cover.panel->removeFromParent();
            pickCellList.clear();
            after(kGoAfterWilds, [this] {
                // Emptied before the call, so that go runs once and pendingGo is free again by the
                // time it runs.
                if (Callback<> go = std::exchange(pendingGo, {})) go();
            });
        });
    }

    // Anticipation: reel 4 waits for two scatters, or two bonus symbols, on reels 2 and 3.

    bool checkCanFastStopCol(int reel) override { return !checkSpeedUp(reel); }

    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retCell(pos)->key;
        return !(key == 0 || key == 1 || key == 2 || key == 3 || key == "w");
    }

    // The win display.

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        return ItemAnimation(getItemAnimate_4(key));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        const bool loops = show.stage == WinStage::Forever;
        const FrameAnimation frames{.pattern = getPic("wild/%d.png"),
                                    .count = kWildFrames,
                                    .fps = kWildFps,
                                    .end = loops ? FrameEnd::Loop : FrameEnd::Remove};
        // A held wild lies over the cell, so the frames play on its own sprite. Outside the
        // looping stage they remove that sprite at their end, so its entry goes too, and later
        // calls use the cell's own animation.
        if (const auto held = wildHoldList.find({pos.col, pos.row}); held != wildHoldList.end() && held->second) {
            playSelfFrameAnimation(*held->second, frames);
            if (!loops) wildHoldList.erase(held);
            return;
        }
        addFrameAnimation(addAnimateNode(retCell(pos)), frames);
    }

    // Free spins.

    void enterFreeSpin() override {
        // The flag changes the pictures once in a series, however often this is called;
        // hideFreeSpinNode clears it for the next.
        if (!std::exchange(isEnteredFree, true)) {
            frontBg->setPicture(getPic("theme_frame/back2.png"));
            floorBg->setPicture(getPic("theme_frame/floor2.png"));
        }
        ThemeModel3::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        frontBg->setPicture(getPic("theme_frame/back1.png"));
        floorBg->setPicture(getPic("theme_frame/floor1.png"));
        ThemeModel3::hideFreeSpinNode();
    }

    // Spins.

    void onSpinStart() override {
        ThemeModel3::onSpinStart();
        dogFeatureList.clear();
        resetDog(true);
        // Only a fully shown tip is faded here; one already fading goes on to remove itself.
        if (frametip && frametip->opacity() == 255) {
            frametip->stopAllActions();
            frametip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
        }
    }

    void onSpinStop(Value& rets) override {
        ThemeModel3::onSpinStop(rets);
        // Ends the track that strikeColumns starts a second after its strike outside free spins.
        if (!inFreeSpins()) stopMusic("s0");
    }

    // The jackpots, which follow the bet.

    void adjustTheme(Value& reply) override {
        ThemeModel3::adjustTheme(reply);
        const Value data = reply["theme_data"];
        jackpotConfig = {jackpotMultiple(data["grand_mul"]), jackpotMultiple(data["major_mul"]),
                         jackpotMultiple(data["minor_mul"])};
        // After jackpotConfig is set, since the labels are the bet times those multiples.
        dealAboutBetChange();
        if (!inFreeSpins()) showFrameTip();
        for (const char* name : {"bg_grand", "bg_minor", "bg_major"})
            theme_addTouchEvent(jackpotRoot->child<Control>(name));
    }

    /// A jackpot is a multiple of the total bet; one past any bet's reach shows as none.
    static Coins jackpotMultiple(const Value& multiple) {
        return replyInt(multiple, 0, kMostJackpotMultiple, "jackpot multiple").value_or(0);
    }

    void theme_addTouchEvent(const Ref<Control>& widget) {
        widget->setTouchEnabled(true);
        widget->setSwallowsTouches(false);
        widget->onTouch(call([this](TouchPhase phase) {
            if (phase == TouchPhase::Ended) showFrameTip();
        }));
    }

    void dealAboutBetChange() override {
        ThemeModel3::dealAboutBetChange();
        // There is nothing to write to before the frame is built or the control is set;
        // adjustTheme calls this again.
        if (jackpotList.empty() || !ctl) return;
        // A bet of 100 a line gives 4000 over 40 lines, so a multiple of 500 shows 2,000,000.
        // jackpotList counts from 1 and jackpotConfig from 0, hence the shifted numbers below.
        const Coins totalBet = ctl->getCurBet().times(kLines);
        // Grand, major, minor.
        jackpotList[1]->setText("$" + FONTS::formatFull(timesCoins(totalBet, jackpotConfig[0])));
        jackpotList[2]->setText("$" + FONTS::format(timesCoins(totalBet, jackpotConfig[1])));
        jackpotList[3]->setText("$" + FONTS::format(timesCoins(totalBet, jackpotConfig[2])));
    }

    void showFrameTip() {
        const std::string picture = getPic("theme_frame/tips.png");
        if (!Picture::exists(picture)) return;
        if (!frametip) frametip = add<Sprite>({.position = onScreen(kTipAt), .scale = kTipScale, .z = kTipZ}, picture);
        // A tap while the tip is up restarts its 5 s: the running fade is stopped first and the
        // opacity set back.
        frametip->stopAllActions();
        frametip->setOpacity(255);
        frametip->run(act::sequence(act::delay(kTipShown), act::fadeOut(kTipFade), act::removeSelf()));
    }

    // The bonus.

    void theme_bonus_game(Value& rets) {
        const Value table = rets["theme_bonus_game"];
        rets.erase("theme_bonus_game");
        playMusic("b2", true);
        for (int reel : range(1, col))
            for (int place : ctl->specials.b.rows(reel))
                playFeatureFrames("b", {reel, place}, true);
        // The wheels stop on any count and multiplier, and show 0 for one that they lack.
        const BonusTable data{.bet = replyCoins(table["bet"], "bonus bet").value_or(0),
                              .cnt = table["cnt"].asInt(),
                              .mul = table["mul"].asInt(),
                              .pool = replyCoins(table["pool"], "bonus pool").value_or(0)};
        // Leaves 2.4 s for the bonus symbols to play before the panel opens. The table is captured
        // by value, because this call has returned by then.
        after(kBonusOpensAfter, [this, data] {
            const Callback<> finish = call([this] {
                if (ctl->footer) ctl->footer->setVisible(true);
                handOn();
            });
            create<GreatBoltBonusGame>(*this, data, "bonus_game/", finish)->show();
        });
    }

    // The strikes of this spin in the order in which they are picked, counted from 1.
    List<Strike> dogFeatureList;
    // The strike being picked; one past the last when all are done.
    int pickIndex = 0;
    Callback<> pendingGo;
    Value pendingMatrix;
    // By column, then row. Covers stay here from addCovers until finishPick, where those of struck
    // cells move to wildHoldList.
    std::map<int, std::map<int, Cover>> pickCellList;
    // The wild pictures left over struck cells, by column and row, until they have played or the
    // next spin starts.
    std::map<std::pair<int, int>, Ref<Sprite>> wildHoldList;
    std::map<int, Ref<Sprite>> topDogList;
    Ref<Sprite> normalDog, jumpDog, frontBg, floorBg, frametip;
    Ref<Layout> frameNode;
    Ref<Node> jackpotRoot;
    List<Ref<Label>> jackpotList;
    // Multiples of the total bet for grand, major and minor; 0 until adjustTheme reads them.
    std::vector<Coins> jackpotConfig = {0, 0, 0};
    bool isEnteredFree = false;

    // The first screen shows a scatter or bonus only on reels 2 to 4, and one a reel.
    FillerFilter filter{
        *this,
        {{.keys = {"s", "b"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}, .orBonusOn = true}};
};

const RegisterTheme<ThemeGreatBolt> registered{kThemeId};

}
