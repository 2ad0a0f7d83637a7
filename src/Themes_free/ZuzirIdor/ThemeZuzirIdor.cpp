#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel2.h"
#include "Themes_free/ZuzirIdor/HorseCollection.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "UI/Slot/Footer.h"

namespace casino::zuzir_idor {

constexpr int kThemeId = 10095;
constexpr int kSymbolFrames = 36, kNotifyFrames = 7;
/// Where the footer's free-spin counter stands, over the bar and when the series is over.
constexpr double kCounterInSeries = 2, kCounterAfter = 8;

/// In free spins every wild runs to a board of twelve stalls as a horse, and each third horse makes another of the top
/// symbols wild for the rest of the series.
class ThemeZuzirIdor final : public ThemeModel2 {
    void init() override {
        up_pic = retain_pic = {"s"};
        big_pic = {"w"};
        isShowAllWinEffect = newFastStop = isShowWinNotify = true;
        roundLightIndex = 2;
        notifyResIndex = 2;
        reelBufferRows = 1;
        keepsCellScales = true;
        theme_musics_add = {"w2", "w3", "w4", "w5"};
        frameAnimate = {{"wild/%d.png", kSymbolFrames},
                        {"scatter/%d.png", kSymbolFrames},
                        {"wild_2/%d.png", kSymbolFrames},
                        {"freespin/enter_3/%d.png", 30},
                        {"wild_to_light/%d.png", 28}};
        framed = copiesInColumn = true;
        backgroundPicture = "background.png";
        ThemeModel2::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {48, 36},
                           .specialKeys = {"w", "s"}});
        frees["w"] = getPic("i_w_f.png");
        // Its spin start does none of the base's work: a tablet's side bar stays out.
        hidePadBarOnSpin = false;
    }

    // The first free spin of a new series brings the board in before the reels start.
    void spinControl(Callback<> start, SpinReason reason) override {
        if (reason == SpinReason::NewFreeSpin) horses.drawBonusBoard(ctl->theme_troy_scatter_count.asInt(), true);
        ThemeModel2::spinControl(std::move(start), reason);
    }

    void adjustFreeReels() override {
        if (ctl->footer) ctl->footer->freeSpinNodeOffsetY = kCounterInSeries;
        ThemeModel2::adjustFreeReels();
    }

    void hideFreeSpinNode() override {
        ThemeModel2::hideFreeSpinNode();
        if (ctl->footer) ctl->footer->freeSpinNodeOffsetY = kCounterAfter;
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        if (!key.isNumber()) return {};
        return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
    }

    Owned<ReelCell> makeCell() override { return create<HorseCell>(); }

    // A wild drawn in free spins is a free-spin one until its cell is drawn again.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        ThemeModel2::updateCellSprite(cell, key, slot);
        if (auto* horse = dynamic_cast<HorseCell*>(&cell)) horse->isFW = slot.free && cell.key == "w";
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        const auto horse = retCell(pos).as<HorseCell>();
        const bool collected = horse && horse->isFW;
        if (collected) playMusic("w2", true);
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic(collected ? "wild_2/%d.png" : "wild/%d.png"),
                               .count = kSymbolFrames,
                               .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    void playNotifyPro(Symbol kind, CellPos pos) override {
        if (kind != "s" || !isInWindow(pos)) return ThemeModel2::playNotifyPro(kind, pos);
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("scatter_notify/%d.png"), .count = kNotifyFrames});
    }

    bool checkNotifyMusicState(int reel) override { return mutesUnchainedScatter(*this, reel); }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"s"}, .barredInFreeSpins = true},
                         {.keys = {"w"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::RollingOnly}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    HorseCollection horses{*this};
};

const RegisterTheme<ThemeZuzirIdor> registered{kThemeId};

}
