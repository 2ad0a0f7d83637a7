/*
 * Sets up a five-reel machine on ThemeModel1 and a few helper features. Jackpot deals, dialogs and
 * tips are passed on to LuckyJackpot, while the filler filter, the speed-up rule and the scatter
 * copies are configured as members. setControl adds the frame after the shared setup, and the
 * jackpot takes its panel out of that frame, so the frame has to come first. The theme itself
 * decides which symbols animate and plays the wild and scatter sequences.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/CellWinFrames.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/LuckyJackpot.h"
#include "Themes_free/features/ScatterCopies.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/layout/Layout.h"

namespace casino::zevevuz_ovid {

constexpr int kThemeId = 10087;
constexpr Vec2 kBoard{117, 77};
constexpr Vec2 kDesignCentre{400, 225};
/// Over the reel layer, which clips what it holds to the window.
constexpr int kFrameZ = 1;
constexpr int kBackgroundZ = -2;
constexpr int kSymbolFrames = 36;
constexpr double kScatterLength = 3;

/// Five reels of three rows with a bar two cells tall, and the lucky jackpot of three to nine jackpot symbols.
class ThemeZevevuzOvid final : public ThemeModel1 {
    void init() override {
        up_pic = retain_pic = {"s"};
        // Symbol 0 is the bar, so it has a value for each of its two cells; they lie 13/60 either
        // side of the middle.
        addBar(0, {17.0 / 60, 43.0 / 60});
        boardPos = onScreen(kBoard);
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        speedUpScaleY = 0.75;
        theme_musics_add = {"w2", "w3", "w5", "j1", "j2", "j3"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"i_j/%d.png", 36},
                        {"jackpotDialog/effect/%d.png", 24},
                        {"flyCoin/%d.png", 24}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 114, 83},
                           .frameOffset = {2, 36},
                           .specialKeys = {"w", "s", "d", "j"}});
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = 18;
        theLineSecFrame = 18;
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        initFrameNodeSelf();
    }

    void initFrameNodeSelf() {
        // A second call must not add another frame and background, or move the jackpot's panel to
        // a new node.
        if (frameNode) return;
        frameNode = shakyNode->add<Layout>({.position = onScreen({}), .z = kFrameZ}, getPic("themeFrame/themeFrame"));
        shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kBackgroundZ}, getPic("themeFrame/ditu.png"));
        jackpot.setPanel(frameNode->child("root/jackpot"));
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // Key 0 is the bar, which gets no landing notify.
    bool checkIsPlayNotify(CellPos pos) override { return retCell(pos)->key != 0; }

    // The bar never animates; in the line steps every other cell blinks once, and in the opening only plain ones.
    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        if (key == 0) return {};
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        return key.isNumber() ? ItemAnimation(getItemAnimate_4(key)) : ItemAnimation();
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Calls Theme's version directly and so passes over ThemeModel1's; the wild's frames come
        // from the next call instead.
        Theme::runWildAction(pos, show);
        playCellWinFrames(*this, pos, show, "wild/%d.png", kSymbolFrames);
    }

    // The jackpot.

    void jackpotDealShow(Value& rets) override { jackpot.jackpotDealShow(rets); }
    double runJackpotAction(CellPos pos) override { return jackpot.runJackpotAction(pos); }

    bool checkShowSelfJackpotDialog(Coins win, Callback<> done) override {
        // The callback is moved into the dialog, so nothing here may use it afterwards.
        jackpot.openDialog(win, std::move(done));
        return true;
    }

    void dealThemeJpCmd(const Value& reply) override {
        // The command names its theme; one meant for another machine is dropped.
        if (reply["theme_id"].optInt() == themeid) jackpot.playJackpotTip(reply, frameNode);
    }

    // Landed scatters.

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // A feature's answer wins, even when it is 0, because the test is for a value and not for
        // a length.
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        if (!play) return 0;
        addFrameAnimation(animateNode(),
                          {.pattern = getPic("scatter/%d.png"), .count = kSymbolFrames, .position = getCellPos(pos)});
        copies.hideAll();
        // The cell's own picture is hidden for the same three seconds that are returned, so it
        // does not show under the sequence.
        hideTheItem(pos, kScatterLength);
        return kScatterLength;
    }

    Ref<Layout> frameNode;

    // The first rule keeps filler scatters off the whole first screen; the second keeps them to
    // reels 2 to 4 after that.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 2, 3, 4, 5}, .scope = FillerFilter::Scope::FirstScreen},
                         {.keys = {"s"}, .barredReels = {1, 5}}}};
    // Only reel 4 can be held back, and the scatters that count for it are those on reels 2 and 3.
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    LuckyJackpot jackpot{*this, {.tipWithinPanel = true}};
    ScatterCopies copies{*this};
};

const RegisterTheme<ThemeZevevuzOvid> registered{kThemeId};

}
