/*
 * Runs a slot whose jar game, changers, first screen and scatter blinks are handled by the client.
 * The jar and walking features call back into the theme: one to fill in the game's record, the
 * other to open the changers after an update and learn how long to wait. Cells pass through
 * createCellSprite when built and updateCellSprite when they roll or land, and both may swap the
 * symbol before the model draws it. The scatter blinks share one parent node, whose opacity pulses
 * them all.
 */
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel5.h"
#include "Themes_free/features/JarPools.h"
#include "UI/Slot/Star.h"
#include "Utils/Stage.h"
#include "core/Random.h"
#include "core/Runtime.h"

#include <fmt/core.h>

namespace casino::du_zovo_ii {

constexpr int kThemeId = 30024;

/// The twin's jar game: the client draws the picks, and the won pool glows and the others grey more slowly.
const JarLook kJars = [] {
    JarLook look = twelveJarLook();
    look.winAt = look.winSoundAt = 3.2;
    look.hideAt = 6.2;
    look.winFade = look.darken = 0.3;
    return look;
}();

// Copies kJars as it is built, so kJars must stay defined above it: constants in one file are
// initialised in the order they are written.
const JarPools::Look kFrame{.fillStages = {0.05, 0.12, 0.2, 0.3, 0.42, 0.56, 0.7, 0.9},
                            .jarAt = {116, 364},
                            .flightSound = "w7",
                            .overlayBlink = true,
                            .liftsReels = true,
                            .frameZ = 10,
                            .jarBacking = true,
                            .shadowShift = -135,
                            .shadowTipAt = {243.2, 363.96},
                            .closeFrames = 37,
                            .closeFps = 18,
                            .breakShift = {-2.5, 0.5},
                            .resetPicture = "theme_frame/guanzi01.png",
                            .resetScale = 0.3333,
                            .game = kJars};

/// The DuZovo sequel on the fifth model: a changer symbol that turns into the server's symbol once the reels stand,
/// a weighted first screen and rolling reels that favour the high symbols, and scatters that blink together while the
/// feature is within reach.
class ThemeDuZovoII final : public ThemeModel5 {
    static constexpr double kBoardY = 93;
    static constexpr double kReelStep = 0.06, kReelStopGap = 0.05;
    static constexpr double kSpeedUpWait = 1;
    static constexpr int kChangerFrames = 44;
    // The animation takes 44 / 27, about 1.63 seconds, and the wait 42 / 27, about 1.56, so the
    // step goes on two frames before the end.
    static constexpr double kChangerFps = 27, kChangerWait = 42 / 27.0;
    /// Of the first screen: 0 to 9, then "w", "c" and "s".
    static inline const List<double> itemRandomList{50, 50, 30, 30, 20, 20, 20, 20, 20, 20, 80, 120, 50};
    // Names a saved counter; under another key a returning player's next game would count as the
    // first.
    static constexpr const char* kCounterKey = "theme_3018_jackpot_game_cnt";

    void init() override {
        isShowSlowWinEffect = true;
        roundLightIndex = 4;
        up_pic = {"s"};
        big_pic = {0};
        on_pic = {"w", "c"};
        flip_pic = {};
        boardPos = Vec2{115.2, kBoardY};
        theme_musics_add = {"w2", "w3", "w4", "w5", "w6", "w7", "w9", "j1"};
        frameAnimate = {{"wild/%d.png", 54},
                        {"scatter/%d.png", 54},
                        {"changer/%d.png", 54},
                        {"jar_blink/%d.png", 21},
                        {"jar_break/%d.png", 60},
                        {"jar_close/%d.png", 49},
                        {"jackpot_game/jar_coins_fly/%d.png", 28},
                        {"jackpot_game/jar_effect/%d.png", 24},
                        {"jackpot_game/jar_click/%d.png", 33}};
        ThemeModel5::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 83},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "c"}});
        duration = kReelStep;
        stopInterval = kReelStopGap;
        jar.prepare = call([this](Value& record) { adjustGameData(record); });
        walking.answersForHeld = true;
        walking.afterUpdate = call([this](Value& rets) { return changeSymbols(rets); });
    }

    void setControl(ThemeControl& control) override {
        ThemeModel5::setControl(control);
        if (star && !quor::padScaleY()) star->setVisible(false);
        jar.initFrameNodeSelf();
    }

    // The jar game.

    void adjustGameData(Value& record) {
        LoginControl& login = LoginControl::getInstance();
        const Value before = login.getDBWithKey(kCounterKey);
        login.saveDBWithKey(kCounterKey, before ? before.asInt() + 1 : 1);
        // A reference into the record, so it must be read before item_list is replaced below.
        const Value& items = record["item_list"];
        const JarPools::Draw draw = JarPools::drawPicks(items[items.size()].asText(), !before, rng());
        Value picks = Value::list(), left = Value::list();
        for (const std::string& pick : draw.picks)
            picks.push(pick);
        for (const std::string& closed : draw.left)
            left.push(closed);
        record.set("item_list", picks).set("left_item_list", left);
    }

    // The changer.

    /// Every changer cell opens on the server's symbol; the step waits while they do.
    double changeSymbols(Value& rets) {
        const Value symbol = rets["change_to_symbol"];
        if (!symbol) return 0;
        Cells changers;
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retSymbol({reel, place}) == "c") changers.push({reel, place});
        if (changers.empty()) return 0;
        // The symbol is wrapped in a list of one to use the list conversion, and lists count from
        // 1.
        const Symbol key = toSymbols(Value::list({symbol}))[1];
        after(0, [this, changers, key] {
            for (const CellPos pos : changers) {
                addSelfFrameAnimation(
                    addAnimateNode(retCell(pos)),
                    {.pattern = getPic("changer/%d.png"), .count = kChangerFrames, .fps = kChangerFps});
                changeItemKey(pos, key);
            }
            playMusic("w5", true);
        });
        return kChangerWait;
    }

    // What the reels show.

    Symbol getInitialRandomKey(const CellSlot& slot) {
        if (initialItemList.empty())
            for (int reel : range(1, col)) {
                SymbolList column;
                bool scatter = false;
                while (column.size() < row) {
                    // Once a changer is drawn it fills the rest of the column: draws of 3 and then
                    // 12 give 2, c, c.
                    if (!column.empty() && column.back() == "c") {
                        column.push("c");
                        continue;
                    }
                    const int drawn = rng().weighted(itemRandomList);
                    Symbol key = drawn <= 10   ? Symbol(drawn - 1)
                                 : drawn == 11 ? Symbol("w")
                                 : drawn == 12 ? Symbol("c")
                                               : Symbol("s");
                    // The flag is raised only when a scatter is drawn, since the exchange is not
                    // evaluated for other keys; a second scatter on the reel becomes a plain
                    // symbol.
                    if (key == "s" && std::exchange(scatter, true)) key = getNormalKey(reel);
                    column.push(key);
                }
                initialItemList.push(column);
            }
        return initialItemList[slot.col][slot.index];
    }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        // Only the visible cells of the first build take the prepared screen; cells beyond the
        // rows keep the key they came with.
        if (slot.initial && slot.index >= 1 && slot.index <= row) key = getInitialRandomKey(slot);
        return ThemeModel5::createCellSprite(key, slot);
    }

    /// What rolls by leans to the high symbols and the wild.
    Symbol adjustUpdateKey(Symbol key) const {
        struct Bias {
            int chance;
            Symbol to;
        };
        static const std::map<Symbol, Bias> base{
            {5, {30, 0}}, {6, {30, 1}}, {7, {25, 0}}, {8, {25, "w"}}, {9, {25, "w"}}};
        static const std::map<Symbol, Bias> free{{5, {15, 0}}, {6, {15, 0}}, {7, {15, 1}}, {8, {15, 1}}, {9, {15, 1}}};
        const auto& table = inFreeSpins() ? free : base;
        const auto found = table.find(key);
        if (found == table.end() || rng().between(1, 100) > found->second.chance) return key;
        return found->second.to;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // Only cells that roll by are biased; a landing cell must show the result it was given.
        if (slot.index <= CellSlot::kRolling)
            key = adjustUpdateKey(key);
        else if (inFreeSpins() && slot.col < col && key == "w")
            key = getNormalKey(slot.col); // the held wilds stand in for them
        ThemeModel5::updateCellSprite(cell, key, slot);
    }

    // Anticipation.

    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override {
        if (speedUp && !fastStopped && !inFreeSpins()) {
            showFastSpeed(reel);
            playMusic("b1", true);
            return kSpeedUpWait;
        }
        stopMusic("b1");
        return {};
    }

    void playReelStopMusic(int reel, Callback<> landing) override {
        // A landing callback replaces the reel's stop sound, so the two do not play together.
        if (landing) return landing();
        ThemeModel5::playReelStopMusic(reel, landing);
    }

    void cleanItemListCheckCache() override {
        // Emptying blinkNode also ends the pulse, which returns when it finds none.
        blinkSList.clear();
        blinkNode = {};
        ThemeModel5::cleanItemListCheckCache();
    }

    void stopTheItemAllNotify(int reel, Symbol key) override {
        stopMusic("b1");
        ThemeModel5::stopTheItemAllNotify(reel, key);
    }

    void stopAllItemNotifyWithFinalCol(int reel) override {
        after(0.2, [this] { stopMusic("b1"); });
        ThemeModel5::stopAllItemNotifyWithFinalCol(reel);
    }

    // Adds one blink to the shared node and returns a callback that marks it hidden. The sprite
    // fades in by itself, but the parent's cascading opacity decides how bright it is, so blinks
    // added later join in step.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        if (inFreeSpins()) return {};
        if (!blinkNode) {
            blinkNode = addAnimateNode(animateNode());
            blinkNode->setCascadeOpacity(true);
            blinkNode->setOpacity(0);
            // The list is still empty at this first call, so pulse finds nothing shown and looks
            // again 0.1 seconds later, when the sprite added below is in it.
            pulse();
        }
        const Ref<Sprite> blink =
            blinkNode->add<Sprite>({.position = getCellPos(pos)}, getPic("scatter_notify/blink.png"));
        blink->setBlend(Blend::Additive);
        blink->setOpacity(0);
        blink->run(act::sequence(act::delay(0.1), act::fadeIn(0.05)));
        blinkSList.emplace_back(blink, false);
        // An index stays right when the vector grows, where a reference could dangle; the size
        // check covers a callback that comes after the list was cleared.
        const size_t index = blinkSList.size() - 1;
        return call([this, index](bool) {
            if (index < blinkSList.size()) blinkSList[index].second = true;
        });
    }

    /// The blinks pulse together while any is not marked hidden.
    void pulse() {
        if (!blinkNode) return;
        const bool shown = std::ranges::any_of(blinkSList, [](const auto& blink) { return !blink.second; });
        // With every blink hidden the loop goes on idling at short intervals, so a new blink is
        // soon picked up.
        if (!shown) {
            blinkNode->setOpacity(0);
            blinkNode->after(0.1, [this] { pulse(); });
            return;
        }
        // The four parts last 0.3 + 0.2 + 0.3 + 0.2 = 1 second, the same as the delay below; a
        // change to one needs the other, or the pulses would overlap or pause.
        blinkNode->run(act::sequence(act::fadeTo(0.3, 200), act::delay(0.2), act::fadeTo(0.3, 0), act::delay(0.2)));
        blinkNode->after(1, [this] { pulse(); });
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        if (walking.runHeldWild(pos, show)) return;
        ThemeModel5::runWildAction(pos, show);
    }

    List<SymbolList> initialItemList;
    // Each blink with a flag that is true once it counts as hidden.
    std::vector<std::pair<Ref<Sprite>, bool>> blinkSList;
    Ref<Node> blinkNode;
    JarPools jar{*this, kFrame};
    WalkingWilds walking{*this, {.pictureScale = 0.3333, .leaveFade = 0.35}};
};

const RegisterTheme<ThemeDuZovoII> registered{kThemeId};

}
