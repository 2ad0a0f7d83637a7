/*
 * Shows wilds that carry multiples of the line bet. On the stop of a spin the result's multiples
 * are stored by cell in wild_multiples, with a mark on those that are part of a win. Cells drawn
 * from the result look themselves up there and turn from a plain wild into a labelled one, and the
 * win animation uses the same map to choose its art and sound. A step queued in the reply then
 * starts the loops of the unmarked ones. The scatter's animations and the timed effects on the
 * free-spin dialogs stand apart from that map.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/FourRowLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "core/Runtime.h"
#include "engine/Easing.h"
#include "engine/Label.h"

namespace casino::doduz_udorova {

constexpr int kThemeId = 40025;

/// Four rows of fifty lines with wilds in stacks of six. A wild that the result gives a multiple shows the line bet
/// times it; after the celebrations every such wild that won nothing starts its loop.
class ThemeDoduzUdOrova final : public ThemeModel7 {
    static constexpr std::string_view kAfterWin = "theme_deal_delay_after_win";
    static constexpr int kStack = 6;
    static constexpr double kArt = 0.625, kReelDrop = 2.5, kScatterSeconds = 2.9;
    /// A filler or unvalued multiplier wild shows one of these, times the line bet.
    static constexpr int kRandomStep = 50, kRandomSteps = 5;
    // The label is drawn at 0.3125 * 1.88 = 0.5875 of its font size. With ofLineBet set, the face
    // is given a multiple and not an amount of coins.
    static constexpr CashStyle kLabel{
        .font = "ziti123.fnt", .labelScale = 0.3125 * 1.88, .labelOffset = {1, -3}, .ofLineBet = true};

    /// A wild that the result values: its multiple, and whether it is on a win.
    struct Multiple {
        int multiple = 0;
        bool won = false;
    };

    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w", "w2"};
        specials_rate = {{"s", 50}};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        // A stack of six is taller than the four rows, so a single one can fill a reel.
        addStack("w", kStack);
        addStack("w2", kStack);
        cellSpriteScale = 0.3125;
        baseMusic = "s4";
        theme_musics_add = {"w1", "w2", "s1", "s4"};
        specialPicFileList = {"scatter/scatter.png",      "wild/wild.png",        "wild2/wild2.png",
                              "tishi/tishi.png",          "fs/biaoti/biaoti.png", "fs/freespin/free spin.png",
                              "fs/xingxing/xingxing.png", "fs/youwin/you win.png"};
        showsFastSpeed = oneScatterAReelAtFirst = blinksWinners = true;
        blinksScatters = false;
        framePictures = {{"theme_frame/floor.png", {400, 237.5}, FrameLayer::BehindReels},
                         {"theme_frame/bg_normal.png", {400, 225}},
                         {"theme_frame/frame.png", {400, 237.5}}};
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {.col = 5, .row = 4, .cellw = 109.5, .cellh = 75},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "w2", "s"},
                           .lineTable = fourRowLines()});
        // These follow ThemeModel7::init, so nothing that it sets can replace them.
        roundLightIndex = 7;
        reelStopDur = 0.04;
        openNewScatterEffect();
        // The three dialogs share one scene and differ in the frames they play on entry; they
        // leave on the same frames, 130 to 140, in 0.2 s.
        freeSpinConfig = {
            .gen_path = getPic("theme_free_spin/"),
            .csb_file = getPic("theme_free_spin/MainScene"),
            .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {130, 140}, .outTime = 0.2},
            .more = FreeSpinFrames{.in = {0, 55}, .inTime = 1, .out = {130, 140}, .outTime = 0.2, .closeTime = 3},
            .collect = FreeSpinFrames{.in = {0, 105}, .inTime = 1.75, .out = {130, 140}, .outTime = 0.2}};
        // The name is also the key that onSpinStop puts into the reply, which is how the step gets
        // its turn after a spin.
        defineStep(kAfterWin, [this](Value& rets) { theme_deal_delay_after_win(rets); });
    }

    void setControl(ThemeControl& control) override {
        // Set before the base call, so the control is attached with the board already lowered by
        // 2.5.
        boardPos = boardPosition() - Vec2{0, kReelDrop};
        ThemeModel7::setControl(control);
    }

    // The label code below takes the face of a cell through CashCell::faceOf, so the cells have to
    // be of this type.
    Owned<ReelCell> makeCell() override { return create<CashCell>(*this, kLabel); }

    // The multiples.

    void onSpinStop(Value& rets) override {
        ThemeModel7::onSpinStop(rets);
        rets.set(kAfterWin, true);
        // Cleared on each stop, also when the reply has no multiples, so no cell can pick up a
        // value from the spin before.
        wild_multiples.clear();
        const Value& sent = rets["wild_multiples"];
        // A multiple off the board is a bad reply's: no wild takes it.
        bool offBoard = false;
        // Reels and rows are both counted from 1, to match CellPos. Zero or less means that the
        // cell has no multiple and leaves no entry.
        for (int reel : range(1, sent.size()))
            for (int row : range(1, sent[reel].size()))
                if (const int multiple = sent[reel][row].asInt(); multiple > 0) {
                    if (isInWindow({reel, row}))
                        wild_multiples[{reel, row}] = {.multiple = multiple};
                    else
                        offBoard = true;
                }
        if (offBoard) platform::logLine(platform::LogLevel::Warning, "bad reply: a wild multiple off the board");
        for (const CellPos pos : toCells(rets["win_pos_list"]))
            if (wild_multiples.contains(pos)) wild_multiples[pos].won = true;
    }

    void theme_deal_delay_after_win(Value& rets) {
        // Removes the key that onSpinStop set, so the reply no longer asks for the step.
        rets.erase(kAfterWin);
        // Wilds on a win are left out, as they have been animated with it. For the others the
        // Forever stage makes the animation loop and stay.
        for (const auto& [pos, entry] : wild_multiples)
            if (!entry.won) runWildAction(pos, {.stage = WinStage::Forever});
        // Hands on without a wait, so the loops run on behind whatever comes next.
        handOn();
    }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        Owned<ReelCell> cell = ThemeModel7::createCellSprite(key, slot);
        // A newly made labelled wild has no value yet, so it starts with a random one.
        if (cell->key == "w2") showLabelString(*cell, {});
        return cell;
    }

    // Swaps the key before the base class draws the cell, so that picture and label agree. A
    // result cell with "w" and a stored multiple of 100 is drawn as "w2" with 100 times the line
    // bet; without an entry it stays a plain "w". A cell that arrives as "w2" gets a random label.
    // The map has to be filled before the result's cells are drawn.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        std::optional<int> multiple;
        bool shown = key == "w2";
        if (slot.isResult() && key == "w" && !slot.matrix) {
            if (const auto found = wild_multiples.find({slot.col, slot.index}); found != wild_multiples.end()) {
                key = "w2";
                multiple = found->second.multiple;
                shown = true;
            }
        }
        ThemeModel7::updateCellSprite(cell, key, slot);
        if (shown)
            showLabelString(cell, multiple);
        else
            CashCell::faceOf(cell).hide();
    }

    /// Without a multiple, a new random one.
    void showLabelString(ReelCell& cell, std::optional<int> multiple) {
        // A draw of 3 gives a multiple of 150; the highest is 5 * 50 = 250.
        CashCell::faceOf(cell).show(multiple.value_or(kRandomStep * rng().between(1, kRandomSteps)));
    }

    // The wins.

    void runWildAction(CellPos pos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return;
        const bool valued = wild_multiples.contains(pos);
        playMusic(valued ? "w2" : "w1", true);
        // The z is the negative row, so the animation in row 1, at -1, lies over the one in row 4,
        // at -4.
        const Ref<Node> node = animateNode().add<Node>({.position = getCellPos(pos), .z = -pos.row});
        // Outside the Forever stage the animation plays once and isn't kept.
        addSpineAnimation(node, {.path = getPic(valued ? "wild2/wild2" : "wild/wild"),
                                 .scale = kArt,
                                 .keep = show.stage == WinStage::Forever,
                                 .loop = show.stage == WinStage::Forever});
        // The label is read from the cell on the board, so the copy shows the value that the
        // player already sees there.
        if (valued) pulseLabelCopy(*node, *CashCell::faceOf(*retCell(pos)).label);
    }

    void pulseLabelCopy(Node& node, const Label& label) {
        // The copy sits at z 1 beside the animation, which would otherwise cover the number. It
        // takes position, scale, text and font from the cell's label, which itself is left alone.
        const auto copy = node.add<Label>({.position = label.position(), .scale = label.scaleX(), .z = 1}, label.text(),
                                          label.font());
        const double size = copy->scaleX();
        // The targets are absolute scales reckoned from the starting size, so repeats don't drift:
        // a label at 0.5875 peaks at about 0.646 in each round.
        const auto to = [size](double seconds, double factor, platform::Easing easing) {
            return act::scaleTo(seconds, size * factor).ease(easing);
        };
        // One round lasts 3 s and ends at factor 1, where the next begins, so the loop has no
        // jump.
        copy->run(act::forever(to(0.4, 1.1, ease::sineOut), to(0.8, 0.98, ease::sineIn), to(0.267, 1, ease::sineIn),
                               to(0.467, 1.1, ease::sineOut), to(0.733, 0.98, ease::sineIn),
                               to(0.333, 1, ease::sineIn)));
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Nothing is played, so the caller is told of no time to wait.
        if (!play) return 0;
        // The still symbol is hidden because the animation is kept in its place.
        hideTheItem(pos);
        addSpineAnimation(
            animateNode(),
            {.path = getPic("scatter/scatter"), .position = getCellPos(pos), .scale = kArt, .keep = true});
        playMusic("s1", true);
        return kScatterSeconds;
    }

    // The landing hint stands in for the scatter until the next spin.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        hideTheItem(pos);
        addSpineAnimation(animateNode(),
                          {.path = getPic("tishi/tishi"), .position = getCellPos(pos), .scale = kArt, .keep = true});
        // Theme's version is called by name, which passes over whatever ThemeModel7 may do in its
        // own.
        Theme::playTheItemNotifyEffect(key, pos, state);
        return {};
    }

    // The free-spin dialogs, with effects of their own on the dialog's clock.

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        const Ref<BaseFreespinDialog> dialog =
            showFreeSpinDialog({.count = data.freespin, .click_event = data.event}, FreeSpinKind::Start);
        // If no dialog comes up the effects are skipped, but the answer is Break all the same.
        if (const Ref<Node> start = dialog ? dialog->startRoot.node : Ref<Node>()) {
            playDialogClip(start, "fs/biaoti/spine", 0.45, {1, 1});
            playDialogClip(start, "fs/youwin/spine", 2.0 / 3, {0.88, 0.94});
            playDialogClip(start, "fs/freespin/spine", 7.0 / 6, {0.89, 0.95});
            playDialogGlow(start, 17.0 / 12);
        }
        return DialogAnswer::Break;
    }

    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        const Ref<BaseFreespinDialog> dialog = showFreeSpinDialog(
            {.coins = data.coins, .sum_count = data.sum_count, .click_event = data.event}, FreeSpinKind::Collect);
        if (const Ref<Node> collect = dialog ? dialog->collectRoot.node : Ref<Node>()) {
            playSparkle(collect, "biaoti", 0.75, 1);
            playSparkle(collect, "youwin", 11.0 / 12, 0.6);
            playSparkle(collect, "freespins", 19.0 / 12, 0.9);
            playDialogGlow(collect, 1.75);
        }
        return DialogAnswer::Break;
    }

    // The path is copied into a string because the view might not outlast the delay. The parent is
    // tested again when the time comes, as the dialog may be gone by then.
    void playDialogClip(Ref<Node> parent, std::string_view path, double after, Vec2 scale) {
        laterCallBack(after, call([this, parent, path = std::string(path), scale] {
                          if (!parent) return;
                          const auto clip = addSpineAnimation(parent, {.path = getPic(path), .keep = true});
                          // Scaled after creation, since width and height differ, as in 0.88 by
                          // 0.94.
                          clip->setScale(scale.x, scale.y);
                      }));
    }

    // The name must belong to a node below the collect root, because its parent is used straight
    // away. The place is worked out now, in the root's coordinates, and not when the sparkle
    // starts, so later movement of the named node isn't followed.
    void playSparkle(Ref<Node> collect, std::string_view name, double after, double scale) {
        const Ref<Node> named = collect->descendant(name);
        const Vec2 at = pointIn(*collect, *named->parent(), named->position()) + Vec2{0, 5};
        laterCallBack(after, call([this, collect, at, scale] {
                          if (!collect) return;
                          addSpineAnimation(collect,
                                            {.path = getPic("fs/xingxing/spine"), .position = at, .scale = scale});
                      }));
    }

    void playDialogGlow(Ref<Node> parent, double after) {
        constexpr int kGlowOpacity = 190;
        laterCallBack(after, call([this, parent] {
                          if (!parent) return;
                          const auto glow = parent->add<Sprite>({}, getPic("fs/start/guang.png"));
                          glow->setBlend(Blend::Additive);
                          // Starts fully transparent, so the glow doesn't flash before it rises to
                          // 190 of 255 in 0.7 s and fades in 0.3 s.
                          glow->setOpacity(0);
                          glow->run(act::sequence(act::fadeTo(0.7, kGlowOpacity), act::fadeOut(0.3)));
                      }));
    }

    std::map<CellPos, Multiple> wild_multiples;
};

const RegisterTheme<ThemeDoduzUdOrova> registered{kThemeId};

}
