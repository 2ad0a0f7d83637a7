/*
 * Runs a five-reel slot theme whose middle reel can land a feature symbol that pays coins, fills
 * the mug bar, spreads wilds or opens a game. When the reels stop, the result is read once into
 * shared state, and fields are added to it that switch on the presentation steps. Those steps then
 * play in turn, and each must hand on, or the spin stops there. The clips shown on the way also
 * record what a cell should play later, which the win presentation looks up. That state is cleared
 * before the next result is read, while the jackpot's count and pool last between spins.
 */
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ThemeModel7.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/JackpotBoxPick.h"
#include "Themes_free/features/PickBonusLines.h"
#include "UI/Slot/Footer.h"
#include "Utils/Effects.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"

namespace casino::zozi_veru {

namespace {

constexpr int kThemeId = 40010;
// Reels count from 1, so this is the middle one.
constexpr int kFeatureReel = 3;
constexpr double kClipScale = 0.625;
constexpr int kBarZ = 1;
// Largest free-spin total written in full.
constexpr Coins kFullUpTo = 10'000'000;
constexpr Vec2 kBarPosition{0, 0};
// The feature symbol's coins: a number of this font that flies to the footer's win.
constexpr int kCoinFont = 5, kCoinLabelZ = 20;
// kFooterWin is in the footer's own coordinates, which is why dealCoins converts its starting
// point to them.
constexpr Vec2 kCoinLabelDrop{0, -20}, kFooterWin{400, 48};

/// What the feature symbol does in a spin, by the result field that chose it.
enum class FeatureKind { None, addCoins = 1, addJackpot = 2, toWild = 3, bsGame = 4, freeSpin = 5, addWild = 6 };

// Filled by dealSpinRet and reset at each stop. A pos.col above 0 means that a feature symbol
// landed, even if no field gave it a type.
struct FeatureSymbol {
    FeatureKind type = FeatureKind::None;
    CellPos pos;
    Value data;
};

/// Which reels may show a special key as the reels pass.
bool allowedOn(Symbol key, int reel) {
    // Applies to passing symbols; dress lets results through before asking.
    if (key == "s") return reel == kFeatureReel;
    if (key == "w") return reel >= 2 && reel <= 4;
    if (key == "c") return reel == 2 || reel == 4;
    return true;
}

// s1 and ws1 share the pictures of s and w. The difference survives in the result matrix, where
// dealSpinRet and getItemAnimate read it.
Symbol drawnAs(Symbol key) {
    if (key == "s1") return "s";
    if (key == "ws1") return "w";
    return key;
}

}

/// The mug bar beside the reels.
class ZoziveruJpBar final : public CollectBar {
public:
    using CollectBar::CollectBar;
};

/// The pick of one mug out of three for the jackpot's multiplier.
class JackPotGameZoziVeru final : public JackpotBoxPick {
public:
    using JackpotBoxPick::JackpotBoxPick;
};

class ThemeZoziVeru final : public ThemeModel7 {
    void init() override {
        up_pic = {"s"};
        on_pic = {"w", "c"};
        cellSpriteScale = 0.31;
        roundLightIndex = 1;
        isNewBonusGame = true;
        freeSpinsDealy = 0;
        // Plain winners blink: twice when all wins show, once in each step of the lines.
        blinksWinners = true;
        baseMusic = "s4";
        theme_musics_add = {"s0", "s4", "s5", "s2", "s3", "b10", "b2",   "b3",
                            "b5", "b6", "b7", "b8", "b9", "w1",  "w_big"};
        specialPicFileList = {"spine/ls/dascatter.png",       "spine/ls/dascatter2.png",  "spine/ls/dascatter3.png",
                              "spine/lw/dawild.png",          "spine/lw/dawild2.png",     "spine/pijiu/pijiu.png",
                              "spine/pijiu2/pijiu2.png",      "spine/s/sactter.png",      "spine/s/sactter2.png",
                              "spine/saoguang/saoguang.png",  "spine/sw/wild.png",        "spine/tls/scatterdawild.png",
                              "spine/tls/scatterdawild2.png", "spine/tlw/wildbianda.png", "spine/tsw/scatterwild.png",
                              "spine/tw/wildchuxian.png"};
        framePictures = {{"theme_frame/floor.png", {400, 225}, FrameLayer::BehindReels},
                         {"theme_frame/kuang.png", {400, 225.2}}};
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {.col = 5, .row = 3, .cellw = 109.4, .cellh = 99.8},
                           .specialKeys = {"w", "s", "c"},
                           .lineTable = pickBonusLines(50)});
        freeSpinConfig = {
            .gen_path = getPic("fsDlg/"),
            .csb_file = getPic("fsDlg/scene"),
            .start = FreeSpinFrames{.in = {0, 235}, .inTime = 3.6, .out = {275, 290}, .outTime = 25.0 / 60},
            .more = FreeSpinFrames{.in = {0, 120}, .inTime = 2, .out = {275, 290}, .outTime = 25.0 / 60},
            .collect = FreeSpinFrames{.in = {0, 270}, .inTime = 4.5, .out = {275, 290}, .outTime = 25.0 / 60}};
        // dealSpinRet switches these steps on by setting fields of the same names. The handlers
        // remove the field before doing their work.
        defineStep("theme_deal_show", [this](Value& rets) {
            rets.erase("theme_deal_show");
            dealShow();
        });
        defineStep("theme_deal_delay_after_win", [this](Value& rets) {
            rets.erase("theme_deal_delay_after_win");
            dealCoins(rets);
        });
        defineStep("jackpot_game", [this](Value& rets) { jackpotGame(rets.take("jackpot_game")); });
        defineStep("bonus_game_ready", [this](Value& rets) {
            rets.erase("bonus_game_ready");
            bonusReady();
        });
    }

    // Keeps the jackpot's target, count and pool from the entry reply; createCollectJackpot builds
    // the bar from them.
    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        jackData = {.max = reply["theme_jackpot_symbol_target"].asInt(),
                    .now = reply["theme_jackpot_symbol_count"].asInt(),
                    .value = reply["theme_jackpot_pool"].asInt64()};
    }

    EntryAnswer onEnterTheme(Value& reply) override {
        if (const Ref<Node> box = AdsTreasureBoxControl::getInstance().adsBox) box->setVisible(false);
        return ThemeModel7::onEnterTheme(reply);
    }

    void createCollectJackpot(int /*target*/, const Value& /*otherData*/) override {
        Owned<ZoziveruJpBar> bar = create<ZoziveruJpBar>(*this, jackData);
        // The reference is taken before ownership moves to the theme's node tree. Later code tests
        // it, since spins may be handled with no bar.
        jpBar = bar;
        bar->setPosition(kBarPosition);
        addChild(std::move(bar), kBarZ);
        // The bar comes with the entry's reply, after the machine has been fitted to a tablet.
        if (padBar) padBar->keepClear(*jpBar);
    }

    // The free-spin total is written in full up to ten million, and short above it.
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        showFreeSpinDialog({.coins = data.coins,
                            .sum_count = data.sum_count,
                            .parseCoins = call([](Coins coins) {
                                return FONTS::format(coins, coins > kFullUpTo ? NumberStyle::Short : NumberStyle::Full);
                            }),
                            .click_event = data.event},
                           FreeSpinKind::Collect);
        return DialogAnswer::Break;
    }

    // Cells

    Symbol dress(Symbol key, const CellSlot& slot) {
        // Chooses what a cell shows. Result symbols change just in name, while passing ones are
        // thinned out and kept to the reels they belong on, so createCellSprite and
        // updateCellSprite both have to go through here.
        key = drawnAs(key);
        if (slot.isResult()) return key;
        // In the opening picture an s is kept just at index 2 of its reel; elsewhere a normal
        // symbol takes its place.
        if (!allowedOn(key, slot.col) || (slot.initial && key == "s" && slot.index != 2)) return getNormalKey(slot.col);
        // In free spins, passing symbols numbered 5 or more are swapped for one from 0 to 4.
        if (slot.free && key.isNumber() && key.number() > 4) return rng().between(0, 4);
        // Lets one passing feature symbol in eight through: calls 1 to 7 give a random plain
        // symbol, the eighth keeps s. The opening picture neither counts nor is thinned.
        if (slot.col == kFeatureReel && key == "s" && !slot.initial && ++passingFeatures_ % 8 != 0)
            return rng().between(0, 8);
        return key;
    }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        return ThemeModel7::createCellSprite(dress(key, slot), slot);
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        ThemeModel7::updateCellSprite(cell, dress(key, slot), slot);
    }

    // A spin

    void onSpinStart() override {
        if (jpBar) jpBar->fadeTips();
        ThemeModel7::onSpinStart();
    }

    // Clears the last spin's state, then reads the new result, then lets the base go on. The base
    // comes last so that the step fields are already set when it takes over.
    void onSpinStop(Value& rets) override {
        sf = {};
        w_list.clear();
        j_list.clear();
        jkfresh = false;
        replace.clear();
        showing_.clear();
        toLongAnimates.clear();
        dealSpinRet(rets);
        ThemeModel7::onSpinStop(rets);
    }

    // Turns the raw result into the theme's state. It notes the special cells, names the feature,
    // switches on the steps that have something to show and updates the jackpot figures.
    void dealSpinRet(Value& rets) {
        const SymbolMatrix matrix = ctl->getRetMatrix();
        const bool won = rets["total_win"].asInt64() > 0;
        std::optional<CellPos> feature;
        for (int reel : matrix.indices())
            for (int row : matrix[reel].indices()) {
                const Symbol key = matrix[reel][row];
                // A ws1 grows just when the spin wins something; otherwise it stays a plain wild.
                if (key == "ws1" && won) w_list.push({reel, row});
                if (key == "c") j_list.push({reel, row});
                if (key == "s1") feature = CellPos{reel, row};
            }
        if (!w_list.empty()) rets.set("theme_deal_show", true);
        // Gathers what the pick needs into one value, so the later step does not depend on the
        // other result fields.
        if (rets.has("wizard_jackpot_mul"))
            rets.set("jackpot_game", Value::map({{"base", rets["theme_jackpot_pool"]},
                                                 {"mul", rets["wizard_jackpot_mul"]},
                                                 {"total", rets["theme_jackpot_coins"]}}));
        if (feature) {
            sf.pos = *feature;
            // If several of these fields are present, the last call below decides type and data,
            // though each one's step is switched on. The step handlers therefore check the type
            // again.
            const auto choose = [&](const char* field, FeatureKind kind, const char* step) {
                if (!rets.has(field)) return;
                sf.type = kind;
                sf.data = rets[field];
                rets.set(step, true);
            };
            choose("wizard_expanding", FeatureKind::toWild, "theme_deal_show");
            choose("bonus_game", FeatureKind::bsGame, "bonus_game_ready");
            choose("wizard_coins", FeatureKind::addCoins, "theme_deal_delay_after_win");
            choose("wizard_surprise", FeatureKind::addWild, "theme_deal_show");
            choose("free_spins", FeatureKind::freeSpin, "theme_deal_show");
        }
        // The pool can change without a new symbol, so it is handled apart from the count.
        if (const auto pool = rets["theme_jackpot_pool"].optInt64()) {
            jackData.value = *pool;
            if (jpBar) jpBar->freshCoins(jackData, true);
        }
        const auto count = rets["theme_jackpot_symbol_count"].optInt();
        // A count equal to the stored one means nothing was collected. From 7 to 8, the new count
        // is kept and jkfresh makes dealShow play the flights and refresh the bar.
        if (count && *count != jackData.now) {
            jackData.now = *count;
            jkfresh = true;
            rets.set("theme_deal_show", true);
            // Overrides a type chosen above, and applies just when the count has changed.
            if (rets.has("wizard_collect") && feature) sf.type = FeatureKind::addJackpot;
        }
    }

    // Called after the flights rather than from dealSpinRet, so the bar does not fill before the
    // symbols reach it.
    void refreshBar() {
        if (!jpBar) return;
        jpBar->freshCnt(jackData);
        jpBar->setPercent(jackData.percent(), true);
    }

    // Plays the collect, feature and growing-wild scenes, adding up in d the seconds before the
    // next step. The type holds one value, so at most one of the three feature scenes adds its 2
    // s; growing wilds follow and add 2 more. A free-spin feature with a winning ws1 grows the
    // wild at 2 s and hands on at 4 s.
    void dealShow() {
        double d = 0;
        if (jkfresh && !j_list.empty() && jpBar) {
            for (const CellPos& pos : j_list)
                jackpot_fly(pos);
            // The flights take 0.5 s, so the bar changes just after they land. This scene adds
            // nothing to d and overlaps what follows.
            after(0.6, [this] { refreshBar(); });
        }
        if (jkfresh && sf.type == FeatureKind::addJackpot) {
            animateItem("s", sf.pos, true);
            after(0.6, [this] {
                // The five particles leave 0.2 s apart and fly for 0.3 s. The last arrives at 0.6
                // + 1 + 0.3 = 1.9 s, inside the 2 s allowed below.
                for (int i : range(1, 5))
                    jackpot_fly(sf.pos, Vec2{0, -30}, 0.2 * i);
                after(1, [this] { refreshBar(); });
            });
            d += 2;
        }
        if (sf.type == FeatureKind::freeSpin) {
            popPicture("theme_frame/free_spins.png");
            d += 2;
        }
        if (sf.type == FeatureKind::addWild) {
            surpriseWilds();
            d += 2;
        }
        if (!w_list.empty() || sf.type == FeatureKind::toWild) {
            // Waits for the feature's scene to finish. The lists are read when it fires, which
            // holds because they are not cleared before the next stop.
            after(d, [this] {
                for (const CellPos& pos : w_list)
                    animateItem("tlw", pos, true);
                if (sf.type == FeatureKind::toWild) animateItem("tls", sf.pos, true);
            });
            d += 2;
        }
        handOn(d);
    }

    // Shows a picture over the feature symbol once its clip has played for 0.6 s. It grows for 0.8
    // s and settles for 0.4 s, done 1.8 s after the call.
    void popPicture(const char* picture) {
        animateItem("s", sf.pos, true);
        // The name is copied into the callback, so the caller's pointer need not outlast the call.
        after(0.6, [this, picture = std::string(picture)] {
            const auto sprite = animateNode().add<Sprite>(
                {.position = getCellPos(sf.pos) + Vec2{0, -40}, .scale = 0.5, .z = 10}, getPic(picture));
            sprite->run(act::sequence(act::scaleTo(0.8, 1), act::scaleTo(0.4, 0.8)));
        });
    }

    // Turns the feature symbol and the cells named by the server into wilds. The clips start at
    // 0.6 s and the symbols change at 2 s, the time dealShow allows for it.
    void surpriseWilds() {
        animateItem("tsw", sf.pos, true);
        Cells cells;
        // The server counts these cells from 0.
        for (const Value& pair : sf.data) {
            // Values outside the grid give no number, and the pair is then left out instead of
            // addressing a cell that does not exist.
            const std::optional<int> reel = replyInt(pair[1], 0, col - 1, "surprise wild reel");
            const std::optional<int> place = replyInt(pair[2], 0, row - 1, "surprise wild row");
            // Cells count from 1 here, so the server's reel 4 and row 0 become reel 5 and row 1.
            if (reel && place) cells.push({*reel + 1, *place + 1});
        }
        after(0.6, [this, cells] {
            for (const CellPos& pos : cells)
                if (!(pos == sf.pos)) {
                    animateItem("tw", pos, true);
                    // Has the win presentation play the wild's own clip here later, although the
                    // server's matrix still holds the old symbol.
                    replace[pos] = "sw";
                }
            playMusic("b3");
            // The keys change after the clips have covered the cells, so the swap is not seen.
            after(1.4, [this, cells] {
                for (const CellPos& pos : cells)
                    changeItemKey(pos, "w");
                changeItemKey(sf.pos, "w");
                replace[sf.pos] = "sw";
                // Runs after the last key has changed, so that it works from the new wilds.
                ctl->genSpecials();
            });
        });
    }

    // Flies the feature's coins to the footer, then credits them. The next step begins 0.6 + 1.8 +
    // 0.5 = 2.9 s after the start.
    void dealCoins(const Value& rets) {
        if (sf.type != FeatureKind::addCoins) return handOn();
        // An amount that cannot be read counts as 0, and the scene still plays and hands on.
        const Coins amount = replyCoins(sf.data, "added coins").value_or(0);
        const Coins spinWin = rets["total_win"].asInt64();
        animateItem("s", sf.pos, true);
        after(0.6, [this, amount, spinWin] {
            // In the footer's layout, over the reels, on its way to the footer's win.
            Footer& footer = *ctl->footer;
            // Goes through world coordinates because the cells and the footer belong to different
            // nodes.
            const Vec2 start = footer.toLocal(animateNode().toWorld(getCellPos(sf.pos) + kCoinLabelDrop));
            const auto label = footer.add<NumberFont>({.position = start, .z = kCoinLabelZ}, kCoinFont, amount,
                                                      NumberStyle::Full, "$");
            // 0.5 s of growth, 1 s of rest and 0.3 s of flight bring the label to the win at 1.8
            // s, when the footer is raised below.
            label->run(act::sequence(act::scaleTo(0.5, 1.8), call([this] { playMusic("b2"); }), act::delay(1),
                                     act::spawn(act::moveTo(0.3, kFooterWin), act::scaleTo(0.3, 0.7))));
            // A second action beside the first: the fade starts 0.1 s before the label arrives and
            // ends 0.1 s after.
            label->run(act::sequence(act::delay(1.7), act::fadeOut(0.2)));
            after(1.8, [this, amount, spinWin, label] {
                // This call raises the displayed win, and the next one credits the player's
                // balance. Both use the same amount, so display and balance stay in step.
                ctl->addWinCoins_onlyFooter(amount, spinWin, true);
                User::getInstance().addCoins(amount);
                after(0.5, [this, label] {
                    if (label) label->removeFromParent();
                    handOn();
                });
            });
        });
    }

    // Hands on after 1 s in either case, while the picture, if there is one, is still growing.
    void bonusReady() {
        if (sf.type == FeatureKind::bsGame) popPicture("theme_frame/bonus.png");
        handOn(1);
    }

    void jackpotGame(const Value& data) {
        after(0.5, [this, data] {
            const JackpotPrize prize{
                .base = data["base"].asInt64(), .mul = data["mul"].asInt(), .total = data["total"].asInt64()};
            // The callback runs when the pick is over. It empties the stored jackpot even without
            // a bar, so a count of 1 on a later spin is seen as a change.
            create<JackPotGameZoziVeru>(*this, prize, call([this] {
                handOn();
                jackData.now = 0;
                jackData.value = 0;
                if (!jpBar) return;
                jpBar->setPercent(0, false);
                jpBar->freshCnt(jackData);
                jpBar->freshCoins(jackData, false);
            }))->show();
        });
    }

    // Sends something from a cell to the bar in one of two ways: without an offset a collected c
    // flies as a picture, with one a particle leaves after the delay. Both are added to the bar's
    // layout, so the cell's position is converted to it first.
    void jackpot_fly(CellPos pos, std::optional<Vec2> offset = {}, double delay = 0) {
        if (!jpBar) return;
        Node& layout = *jpBar->node;
        const Vec2 start = layout.toLocal(animateNode().toWorld(getCellPos(pos)));
        if (!offset) {
            playMusic("b5", true);
            // The cell changes its picture as the flying one leaves, so the symbol seems to lift
            // off.
            if (const Ref<ReelCell> cell = retCell(pos)) cell->sprite->setPicture(getPic("jd.png"));
            const auto flight = layout.add<Sprite>({.position = start, .scale = 0.3215, .z = 2}, getPic("jf.png"));
            flight->run(act::sequence(
                act::spawn(act::scaleTo(0.5, 0.2), act::moveTo(0.5, jpBar->flyPos()), act::rotateTo(0.3, 60)),
                act::removeSelf()));
            return;
        }
        // Only the first particle is close enough to burst on the bar.
        const auto particle =
            layout.add<ParticleBatch>({.position = start + *offset, .scale = 1.5, .z = 2}, getPic("lizi/jkFly.plist"));
        particle->run(act::sequence(act::delay(delay),
                                    act::spawn(act::scaleTo(0.3, 0.7), act::moveTo(0.3, jpBar->flyPos() + Vec2{15, 10}),
                                               act::jumpBy(0.3, {0, 0}, rng().between(-30, 30), 1))));
        // The delay plus the 0.3 s of flight: the first particle is removed after 0.5 s and the
        // fifth after 1.3 s.
        particle->after(delay + 0.3, call([this, particle, burst = delay < 0.3] {
                            if (burst)
                                addSpineAnimation(
                                    particle,
                                    {.path = getPic("spine/fankui/spine"), .position = {0, -15}, .scale = 1.5});
                            particle->remove();
                        }));
    }

    // The win presentation: the feature symbol and the grown wilds show their clips instead of blinking.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // The feature's clip stands over its cell, so the picture is hidden again whenever a
        // winner is animated.
        if (sf.pos.col > 0) hideTheItem(sf.pos);
        const Symbol result = retSymbol(pos);
        const auto swapped = replace.find(pos);
        const bool hasSwap = swapped != replace.end();
        // These two keys get no blink. Their clip starts just when all wins show together, so the
        // line steps do not start it again; a recorded swap goes before the default of lw or s.
        if (result == "s1" || result == "ws1") {
            if (show.allAtOnce) animateItem(hasSwap ? swapped->second : result == "ws1" ? "lw" : "s", pos, true);
            return {};
        }
        // A tall clip covers a whole reel, so showing_ lets it start once per reel even when
        // several of its rows win. An sw covers one cell and is exempt.
        if (show.allAtOnce && hasSwap && (!showing_.contains(pos.col) || swapped->second == "sw")) {
            animateItem(swapped->second, pos, true);
            showing_.insert(pos.col);
            return {};
        }
        return ThemeModel7::getItemAnimate(key, pos, show);
    }

    // Plays the theme's own clips and leaves other kinds to the base. Growing clips also prepare
    // the tall ones: tlw on reel 2 records lw for rows 1 to 3, which getItemAnimate plays later.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        const std::string key = kind.text();
        static const std::set<std::string> kClips = {"s", "tsw", "tw", "sw", "tlw", "tls", "lw", "ls"};
        if (!kClips.contains(key)) return ThemeModel7::animateItem(kind, pos, play);
        const bool whole = key == "lw" || key == "ls";
        // A tall clip is centred on the middle row, whichever row asked for it.
        const CellPos at = whole ? CellPos{pos.col, 2} : pos;
        const bool loops = whole || key == "sw";
        if (key == "tlw" || key == "tls") {
            for (int row : range(1, 3))
                replace[{pos.col, row}] = key == "tlw" ? "lw" : "ls";
            // A newly grown reel may start its tall clip again.
            showing_.erase(pos.col);
        }
        if (key != "sw" && !whole) hideTheItem(pos);
        if (whole) {
            // The looping tall clip takes the place of the growth clips. A growth may already be
            // gone, hence the test.
            for (const Ref<Node>& growth : toLongAnimates[pos.col])
                if (growth) growth->removeFromParent();
            toLongAnimates.erase(pos.col);
        }
        Vec2 position = getCellPos(at);
        const auto clip = addSpineAnimation(animateNode(), {.path = getPic("spine/" + key + "/spine"),
                                                            .position = position,
                                                            .z = key == "s" || key == "tls" || key == "ls" ? 2 : 1,
                                                            .scale = kClipScale,
                                                            .keep = true,
                                                            .loop = loops});
        // Kept so that the tall clip can remove it; left in place, the two would lie on top of
        // each other.
        if (key == "tlw" || key == "tls") {
            toLongAnimates[pos.col].push(clip);
            // A symbol on row 1 or 3 slides to the middle while it grows, arriving after 0.07 +
            // 0.405 = 0.475 s.
            if (pos.row != 2) clip->run(act::sequence(act::delay(0.07), act::moveTo(0.405, getCellPos({pos.col, 2}))));
        }
        // tw is left silent because several can start together; surpriseWilds plays one sound for
        // the group.
        const std::map<std::string, std::string> sounds = {{"s", "s1"},    {"tsw", "s1"},  {"sw", "w1"},
                                                           {"tlw", "b10"}, {"tls", "b10"}, {"lw", "w_big"}};
        if (const auto sound = sounds.find(key); sound != sounds.end()) playMusic(sound->second, true);
        // Asks for no pause of its own; the waiting is counted in dealShow and the other steps.
        return 0;
    }

    FeatureSymbol sf;
    // Cells of the winning ws1 and of the c symbols in this result.
    Cells w_list, j_list;
    bool jkfresh = false;
    // The clip a cell should play in the win presentation in place of the one its result symbol
    // would get.
    std::map<CellPos, Symbol> replace;
    // Reels whose recorded clip has already started in the win presentation.
    std::set<int> showing_;
    // Growth clips by reel, held until a tall clip replaces them.
    std::map<int, List<Ref<Node>>> toLongAnimates;
    // Runs on from spin to spin, so the one-in-eight rhythm does not restart with each.
    int passingFeatures_ = 0;
    // Outlives the spin: set on entry, updated from results and emptied after the jackpot pick.
    JackpotCollection jackData;
    // Refers to the bar without owning it, and is empty until createCollectJackpot has run.
    Ref<CollectBar> jpBar;
};

const RegisterTheme<ThemeZoziVeru> registered{kThemeId};

}
