#include "Themes_free/features/PlainMachine.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Sound.h"

#include <fmt/core.h>

namespace casino::moon {

constexpr int kThemeId = 10015;
/// A cell that wins on two lines in a row is not shown again by the end of its first animation.
constexpr int kHidingTag = 1;

/// Announces free spins, without their number, and waits for a tap.
class NinjaFsStartDialog final : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    // The event is stored first, then the opening part of the timeline, frames 0 to 35, runs as
    // the dialog joins the scene.
    void show(const FreeSpinData& data) {
        event = data.event;
        runTimeLine(0, kOpenFrame);
        addToScene();
    }

    // The closing frames, 35 to 70, must finish before the base hides the node, so its call waits
    // for their length plus 0.2 seconds. A call for which beginHiding answers false does nothing,
    // so the closing part is not started twice.
    void hide() override {
        if (beginHiding()) after(runTimeLine(kOpenFrame, kClosedFrame) + 0.2, [this] { LayoutNode::hide(); });
    }

private:
    static constexpr int kOpenFrame = 35, kClosedFrame = 70;

    void loadControls() override {
        root = control("bg");
        onRelease("bg/start", [this] {
            quor::playClickSound();
            hide();
        });
    }
};

/// Gives the symbols that are wild in free spins their wild pictures for as long as those last.
class FreeWilds final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    // Reels count from 1, so only the first is left out. Whether free spins are running is not
    // looked at here; getItemAnimate checks that itself.
    bool isWildOn(int reel, Symbol key) const { return reel > 1 && freeWild_list.contains(key); }

private:
    // Keeps the picture that each key has at the start under a second key, before usePictures puts
    // the wild one in its place; afterSkin needs it for the first reel.
    void onInit() override {
        for (Symbol key : freeWild_list)
            theme.specialPics[plainKeyOf(key)] = theme.pictureOf(key);
    }

    void enterFreeSpin() override { usePictures("_w"); }
    void hideFreeSpinNode() override { usePictures(""); }

    // The picture table holds one picture a key for all reels, so the first reel is corrected cell
    // by cell. In free spins symbol 0 keeps i_0_w.png on reel 2 but gets its plain picture on reel
    // 1.
    void afterSkin(ReelCell& cell, const CellSlot& slot) override {
        if (freeWild_list.contains(cell.key) && !isWildOn(slot.col, cell.key))
            cell.sprite->setPicture(theme.pictureOf(plainKeyOf(cell.key)));
    }

    // With the suffix "_w" key 1 takes i_1_w.png, and with an empty one i_1.png.
    void usePictures(std::string_view suffix) {
        for (Symbol key : freeWild_list)
            theme.pics[key] = theme.getPic(fmt::format("i_{}{}.png", key.text(), suffix));
    }

    static Symbol plainKeyOf(Symbol key) { return fmt::format("{}_n", key.text()); }

    // A key added here needs a plain and a "_w" picture as well as frames under i_<key>_w, since
    // those names are built from the key.
    const SymbolSet freeWild_list{0, 1};
};

/// Three rows whose two highest symbols are wild during free spins, but for those on the first reel.
class ThemeMoon final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        big_pic = {"s", "w"};
        flip_pic = {};
        frameAnimate = {{"wild/%d.png", 36},  {"scatter/%d.png", 36},       {"i_0_w/%d.png", 36},
                        {"i_1_w/%d.png", 36}, {"freespin/moon/%d.png", 24}, {"freespin/sun/%d.png", 24}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {47, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        create<NinjaFsStartDialog>(getPic("freespinStart/freespin"))->show(data);
        return DialogAnswer::Shown;
    }

    void runWildAction(CellPos pos, const WinShow&) override { runItemAction("wild/%d.png", pos, 0.2); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Outside free spins, and on the first reel, these symbols animate like ordinary ones.
        if (!inFreeSpins() || !freeWilds.isWildOn(pos.col, key)) return Theme::getItemAnimate(key, pos, show);
        playMusic("w2", true);
        runItemAction(fmt::format("i_{}_w/%d.png", key.text()), pos, 0);
        return {};
    }

    /// The frames take the place of the whole cell.
    void runItemAction(const std::string& pattern, CellPos pos, double hideAfter) {
        // The effect's own duration decides when the cell returns, so both end together.
        const double seconds =
            playCellEffect(*this, pos, {.pattern = pattern, .pause = 2.9, .below = Copy::BigRun}).duration;
        // Stopping the earlier tagged sequence keeps its late show or hide from falling into this
        // one. If the effect lasts 3 seconds, a wild's cell is hidden from 0.2 to 3, while a delay
        // of 0 hides it at once.
        ReelCell& cell = *retCell(pos);
        cell.stopActionsByTag(kHidingTag);
        cell.setVisible(hideAfter > 0);
        cell.run(act::sequence(act::delay(hideAfter), act::hide(), act::delay(seconds - hideAfter), act::show()),
                 kHidingTag);
    }

    // Cells may still be hidden by runItemAction when the whole board is shown again, so each is
    // made visible.
    void showAllItem(bool drawing) override {
        Theme::showAllItem(drawing);
        for (int reel : range(1, col))
            for (int place : range(1, row))
                retCell({reel, place})->setVisible(true);
    }

    FillerFilter filter{*this,
                        {{.keys = {"s", "w"}, .notAboveWindow = true},
                         {.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1}}}};
    FreeWilds freeWilds{*this};
    DrawOrder order{*this, {.bands = {{{"s", "w"}, 20}}, .firstScreenDrop = 10}};
    BelowItems belowItems{*this, {.z = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .bonusPattern = "bonus/%d.png",
                           .resetsPause = true}};
    FreeSpinLook look{*this,
                      {.swapsSides = true,
                       .loops = {{.pattern = "freespin/sun/%d.png",
                                  .count = 24,
                                  .on = FreeSpinLook::Host::LeftPicture,
                                  .at = anchors::right,
                                  .offset = {-15, -3},
                                  .anchor = anchors::right},
                                 {.pattern = "freespin/moon/%d.png",
                                  .count = 24,
                                  .on = FreeSpinLook::Host::RightPicture,
                                  .at = anchors::left,
                                  .offset = {19, -3},
                                  .anchor = anchors::left}}}};
};

const RegisterTheme<ThemeMoon> registered{kThemeId};

}
