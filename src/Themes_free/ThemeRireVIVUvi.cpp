/*
 * Sets up a five-reel slot theme that leaves most of its special behaviour to helper features and
 * connects them to the model's hooks. Layout comes first: setControl builds the frame, and the
 * frame's jackpot panel is handed to the jackpot feature, which the later jackpot hooks forward
 * to. Win hooks choose between frame clips, plain blinking and nothing, by symbol and by stage of
 * the win display. Scatter limits and the slow reel are given as data to the members at the end of
 * the class.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel4.h"
#include "Themes_free/features/CellWinFrames.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FolderFreeSpinDialogs.h"
#include "Themes_free/features/LuckyJackpot.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/layout/Layout.h"

namespace casino::rire_vivuvi {

constexpr int kThemeId = 10091;
// Shared by the clips of symbol 0, the wild and the scatter; it has to agree with the counts of 36
// given for them in frameAnimate.
constexpr int kSymbolFrames = 36;
// Seconds for which a scatter's cell is hidden, and also what animateItem reports as its length.
constexpr double kScatterLength = 3;
constexpr double kFrameScale = 1.005;
/// Under the effects, over the reels.
constexpr int kFrameZ = SpinLayer::kEffectsZ - 1;
constexpr int kBackgroundZ = -10;
constexpr double kReelBackRaise = 2;

/// The lucky jackpot's twin on the fourth model: five reels of three rows with a bar two cells tall, and a jackpot of
/// three to nine jackpot symbols whose table stands on the reel frame.
class ThemeRireVIVUvi final : public ThemeModel4 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"j"};
        addBar(0, {0.2778, 0.7222});
        boardPos = onScreen({126, 87});
        isShowWinNotify = isShowSlowWinEffect = scatterFastStop = true;
        notifyResIndex = 2;
        roundLightIndex = 1;
        theme_musics_add = {"w2", "w3", "w5", "j1", "j2", "j3"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"scatter_notify/%d.png", 12},
                        {"i_0/%d.png", 36},
                        {"i_j/%d.png", 36},
                        {"jackpotDialog/effect/%d.png", 24},
                        {"flyCoin/%d.png", 24},
                        {"freespinStart/effect_1/%d.png", 21},
                        {"freespinStart/effect_2/%d.png", 24},
                        {"freespinStart/effect_3/%d.png", 12}};
        ThemeModel4::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 109.1, 76},
                           .frameOffset = {2, 36},
                           .specialKeys = {"w", "s", "d", "j"}});
        fitEffectsToCells();
    }

    // A zero is a value, not an empty optional: each reel is given a delay of 0, whatever its
    // number.
    std::optional<double> getSpinDelay(int) override { return 0; }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        initFrameNodeSelf();
    }

    /// The frame stands in screen places inside the reel layer, so that it lies over the reels and under the effects.
    void initFrameNodeSelf() {
        // Makes repeated calls of setControl harmless: the frame, the background and the jackpot
        // panel are set up once.
        if (frameNode) return;
        frameNode = spinLayer->add<Layout>({.z = kFrameZ}, getPic("themeFrame/themeFrame"));
        frameNode->setScale(kFrameScale);
        // The origin of the design is turned into a screen place, then the reel layer's position
        // is taken off, because the frame is that layer's child.
        frameNode->setPosition(onScreen({}) - spinLayer->position());
        shakyNode->add<Sprite>({.anchor = Vec2{0, 0}, .position = onScreen({}), .z = kBackgroundZ},
                               getPic("themeFrame/ditu.png"));
        // Has to follow the loading of the frame, as the panel is a node inside it.
        jackpot.setPanel(frameNode->child("root/jackpot"));
    }

    void adjustTheme(Value& reply) override {
        for (const Ref<Sprite>& back : spinLayer->reelBack)
            if (back) back->setY(back->y() + kReelBackRaise);
        ThemeModel4::adjustTheme(reply);
    }

    // Landing effects are refused for symbol 0 and the wild; every other key may have one.
    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retCell(pos)->key;
        return key != 0 && key != "w";
    }

    // A reel that is speeding up can't be stopped early. The speedUp member below names reel 4
    // alone, with scatters counted on reels 2 and 3.
    bool checkCanFastStopCol(int reel) override { return !checkSpeedUp(reel); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key == 0) {
            // Symbol 0 is handled before the stage is looked at, so it gets its frames in the Skip
            // stage too, where the others only blink.
            runItemAction(pos, show);
            return {};
        }
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        // Outside the Skip stage, keys that are not numbers get an empty animation here; the wild
        // has its clip in runWildAction.
        return key.isNumber() ? ItemAnimation(getItemAnimate_4(key)) : ItemAnimation();
    }

    void runItemAction(CellPos pos, const WinShow& show) {
        // The sound is left out in the Skip stage, while the frames are requested in each stage.
        if (show.stage != WinStage::Skip) playMusic("w2", true);
        playCellWinFrames(*this, pos, show, "i_0/%d.png", kSymbolFrames);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Goes straight to Theme, past any override in ThemeModel4, and then adds this theme's own
        // frames.
        Theme::runWildAction(pos, show);
        playCellWinFrames(*this, pos, show, "wild/%d.png", kSymbolFrames);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Features are asked first, and a value from them ends the matter. An empty optional means
        // that none took the symbol.
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        if (!play) return 0;
        const std::string pattern = kind == "b" ? "bonus/%d.png" : "scatter/%d.png";
        addFrameAnimation(animateNode(),
                          {.pattern = getPic(pattern), .count = kSymbolFrames, .position = getCellPos(pos)});
        // The still symbol is hidden for the same 3 seconds that are returned, so a caller that
        // waits for the result finds it back in place.
        hideTheItem(pos, kScatterLength);
        return kScatterLength;
    }

    void playNotifyPro(Symbol kind, CellPos pos) override {
        // Only scatters inside the visible window get the clip, which lasts 12 / 16 = 0.75
        // seconds.
        if (kind != "s" || !isInWindow(pos)) return;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("scatter_notify/%d.png"), .count = 12, .fps = 16});
    }

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        return showFolderFreeSpinStart(*this, data);
    }
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        return showFolderFreeSpinCollect(*this, data);
    }

    // The jackpot.

    void jackpotDealShow(Value& rets) override { jackpot.jackpotDealShow(rets); }
    double runJackpotAction(CellPos pos) override { return jackpot.runJackpotAction(pos); }

    bool checkShowSelfJackpotDialog(Coins win, Callback<> done) override {
        // The callback is moved into the dialog, which from then on is responsible for it; this
        // method returns true at once, without waiting for the dialog.
        jackpot.openDialog(win, std::move(done));
        return true;
    }

    void dealThemeJpCmd(const Value& reply) override {
        // Messages that carry another theme's id are ignored.
        if (reply["theme_id"].optInt() == themeid) jackpot.playJackpotTip(reply, frameNode);
    }

    // Null until the first setControl; initFrameNodeSelf takes a set value as the sign that its
    // work is done.
    Ref<Layout> frameNode;

    // No scatter on the first screen; none rolls by on reels 1 and 5.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 2, 3, 4, 5}, .scope = FillerFilter::Scope::FirstScreen},
                         {.keys = {"s"}, .barredReels = {1, 5}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    // Like the other features, it is built together with the theme, before init has run, so its
    // settings can't depend on anything that init fills in.
    LuckyJackpot jackpot{
        *this,
        {.coinField = CoinField{.width = 860, .topLow = 500, .topHigh = 510, .bottom = -80}, .tipWithinPanel = true}};
};

const RegisterTheme<ThemeRireVIVUvi> registered{kThemeId};

}
