/*
 * Sets up a five-reel, three-row machine and adds one step between the reels stopping and the rest
 * of the result. onSpinStop puts "theme_deal_show" into the result, and the step of that name
 * calls checkWild to look for a wild on the last reel. If one is there, timed callbacks sweep from
 * the last reel to the first and turn symbols 0 to 3 into w0 to w3. Only when the sweep is over
 * does the step call genSpecials and hand on, so the later steps work with the changed symbols.
 * The remaining overrides choose the animations for wins and features.
 */
#include "Themes_free/ZadidIzoduz/ZadidIzoduz.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "dataconfig/PayLines.h"
#include "engine/Sprite.h"

#include <fmt/core.h>

namespace casino::zadid_izoduz {

// Symbol 2 becomes "w2". Text keys and numbers outside 0 to 3 give an empty symbol, which
// changeItem takes as nothing to change.
Symbol seasonWildOf(Symbol key) {
    if (!key.isNumber() || key.number() < 0 || key.number() > 3) return {};
    return Symbol(fmt::format("w{}", key.number()));
}

PayLines zadidLines() {
    return hundredLines();
}

/// The 100-line machine whose wild on the last reel turns symbols 0 to 3 into their season wilds before any win.
class ThemeZadidIzoduz final : public ThemeModel7 {
    // kSequence must outlast the whole sweep. Reel 5 starts at 0.7 and each reel to its left 0.15
    // later, so reel 1 starts at 1.3 and its key changes at 1.6, inside the 2.05. A longer step or
    // fade needs a longer sequence, or the spin would go on before the last symbols have changed.
    static constexpr double kBaseDelay = 0.01, kSequence = 2.05, kCentreAt = 0.3, kFirstChange = 0.7,
                            kChangeStep = 0.15, kChangeFade = 0.3, kFeatureSeconds = 2.5;
    static constexpr double kArt = 0.33, kCentreScale = 0.4;
    static constexpr int kFrameZ = SpinLayer::kEffectsZ + 1;

    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        specials_pic = {"s", "b", "w"};
        specials_rate = {{"s", 50}};
        cellSpriteScale = kArt;
        // The fired wild is a wild of the win too.
        scanRules.wilds = {"w", "ww"};
        // Scatters count on reels 3 to 5 only, so three of them need one on each of those reels;
        // bonus symbols may come on any of the five.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 0, 1, 1, 1}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        theme_musics_add = {"b1", "b4", "b5", "b6", "s5"};
        specialPicFileList = {"bonus/bonus.png",   "scatter/scatter.png", "wild/chun/wild.png",
                              "wild/xia/wild.png", "wild/qiu/wild.png",   "wild/dong/wild.png"};
        // Folder numbers start at 0 but picture numbers at 1: symbol 0 is i_0/s1.png.
        for (int key = 0; key <= 9; ++key)
            specialPicFileList.push_back(fmt::format("i_{}/s{}.png", key, key + 1));
        specialPicFileList.insert(specialPicFileList.end(),
                                  {"change/skeleton.png", "change/skeleton2.png", "change/skeleton22.png",
                                   "wild/bian/bianhua.png", "wild/w0/wild.png", "wild/w1/wild.png", "wild/w2/wild.png",
                                   "wild/w3/wild.png", "wild/ww/pcshengxiao.png", "bonus_game/jingling/chuxian.png",
                                   "bonus_game/deng/skeleton.png", "bonus_game/deng/skeleton2.png",
                                   "bonus_game/res/1-zhong.png", "bonus_game/res/1-beijing.png"});
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 100,
                           .grid = {.col = 5, .row = 3},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "b"},
                           .lineTable = zadidLines(),
                           .paytablePages = 4});
        isNewBonusGame = true;
        roundLightIndex = 7;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        openNewScatterEffect();
        // The step removes its own entry from the result before anything else. With no wild on the
        // last reel it waits just 0.01 seconds; with one it waits 2.06.
        defineStep("theme_deal_show", [this](Value& rets) {
            rets.erase("theme_deal_show");
            const double wait = checkWild(rets, kBaseDelay);
            after(wait, [this] {
                ctl->genSpecials();
                handOn();
            });
        });
    }

    // The season wilds and the fired wild are registered under the same keys that changeItemKey
    // later puts on the reels, so a new key there needs its picture here.
    void initPics() override {
        ThemeModel7::initPics();
        for (int key = 0; key <= 3; ++key)
            specialPics[seasonWildOf(key)] = getPic(fmt::format("w_{}.png", key));
        specialPics["ww"] = getPic("w.png");
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        // The floor goes behind the reels, with its screen position turned into the layer's own
        // coordinates. The frame is placed one level above the effects, so it covers them at the
        // edges.
        spinLayer->add<Sprite>({.position = onScreen({400, 225}) - spinLayer->position(), .scale = kArtScale, .z = -1},
                               getPic("theme_frame/floor.png"));
        addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
    }

    // The entry is added after the base class has handled the stop, and it is set on every spin,
    // wild or not.
    void onSpinStop(Value& rets) override {
        ThemeModel7::onSpinStop(rets);
        rets.set("theme_deal_show", true);
    }

    // The season-wild change.

    double checkWild(Value&, double baseDelay) {
        double longest = 0;
        for (int row = 1; row <= this->row; ++row) {
            const CellPos pos{.col = col, .row = row};
            if (retSymbol(pos) != Symbol("w")) continue;
            playMusic("w2", true);
            changeItemKey(pos, "ww");
            longest = std::max(longest, playWildAnimate(pos));
        }
        return baseDelay + longest;
    }

    double playWildAnimate(CellPos wild) {
        playMusic("b1", true);
        addSpineAnimation(animateNode(),
                          {.path = getPic("change/skeleton2"), .position = getCellPos(wild), .scale = kArt});
        after(kCentreAt, [this] {
            playMusic("b6");
            addSpineAnimation(
                this, {.path = getPic("change/skeleton"), .position = onScreen({400, 225}), .scale = kCentreScale});
        });
        // The symbols are read now and carried into the callbacks, so a delayed change depends on
        // the result as it stood when the sweep was scheduled. Wilds have text keys and pass
        // through unchanged.
        for (int reel = col; reel >= 1; --reel) {
            const double at = kFirstChange + (col - reel) * kChangeStep;
            for (int row = 1; row <= this->row; ++row) {
                const CellPos pos{.col = reel, .row = row};
                const Symbol key = retSymbol(pos);
                after(at, [this, pos, key] { changeItem(pos, key); });
            }
        }
        return kSequence;
    }

    // The clip fades in over the cell first, and the key is swapped once it is fully visible,
    // which hides the moment of the change.
    void changeItem(CellPos pos, Symbol key) {
        const Symbol season = seasonWildOf(key);
        if (!season) return;
        const Ref<Clip> clip = addSpineAnimation(
            animateNode(), {.path = getPic("wild/bian/bianhua"), .position = getCellPos(pos), .scale = kArt});
        clip->setOpacity(0);
        clip->run(act::fadeIn(kChangeFade));
        after(kChangeFade, [this, pos, season] { changeItemKey(pos, season); });
    }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return {};
        std::string path;
        if (key.isNumber())
            path = fmt::format("i_{}/s{}", key.number(), key.number() + 1);
        else if (key.isText() && key.text().size() == 2 && key.text()[0] == 'w' && key.text() != "ww")
            path = fmt::format("wild/{}/wild", key.text());
        if (!path.empty())
            addSpineAnimation(
                addAnimateNode(retCell(pos)),
                {.path = getPic(path), .animation = "animation3", .scale = kArt, .keep = true, .loop = true});
        return {};
    }

    // The base class runs even when the stage is skipped; only the looping clip is left out then.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        addSpineAnimation(addAnimateNode(retCell(pos)),
                          {.path = getPic("wild/ww/skeleton3"), .scale = kArt, .keep = true, .loop = true});
    }

    // Returns the seconds the caller has to allow: 2.5 when the clip plays, 0 when it does not.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!play) return 0;
        addSpineAnimation(addAnimateNode(retCell(pos)),
                          {.path = getPic(kind == "b" ? "bonus/bonus" : "scatter/scatter"),
                           .animation = "animation3",
                           .scale = kArt,
                           .keep = true});
        return kFeatureSeconds;
    }

    // Keeps filler symbols in line with the real results: no scatter on reels 1 and 2, where it
    // does not count, and the wild on reel 5 only, the one reel checkWild looks at.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 2}},
                         {.keys = {"w"}, .barredReels = {1, 2, 3, 4}},
                         {.keys = {"s", "b"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

// Registers the machine under the same id as its bonus game, which ties the two together.
const RegisterTheme<ThemeZadidIzoduz> registered{kThemeId};

}
