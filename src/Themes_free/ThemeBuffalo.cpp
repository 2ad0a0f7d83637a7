#include "Themes_free/features/PlainMachine.h"

#include <fmt/core.h>

namespace casino::buffalo {

constexpr int kThemeId = 10006;

/// Drawn large, but in no symbol class: on the server's strips it may still turn into a diamond.
constexpr int kBigSymbol = 0;

/// Makes everything that rolls by come in runs of four, and a braking reel roll the symbol of its bottom row.
class RunsOfFour final : public ThemeFeature {
    using ThemeFeature::ThemeFeature;

    static constexpr int kRunLength = 4;

    struct Run {
        Symbol key;
        int cnt = 0;
    };
    /// The first screen shows one symbol up to the break row and another above it.
    struct FirstScreen {
        int breakRow = 0;
        Symbol key;
    };

    Symbol filterKey(Symbol key, const CellSlot& slot) override {
        if (slot.initial) return firstScreenKey(key, slot);
        if (slot.index < 0 && key == kBigSymbol) key = rng().between(3, 9);
        key = continueRun(key, slot);

        const auto& braking = theme.ctl->preLoadStatckedItems;
        return slot.index == CellSlot::kRolling && braking.contains(slot.col) ? braking.at(slot.col).key : key;
    }

    void afterSkin(ReelCell& cell, const CellSlot& slot) override {
        const bool big = cell.key == kBigSymbol;
        if (slot.initial)
            cell.setZOrder(big ? 10 - slot.index : 0);
        else if (big && slot.index >= 0)
            cell.setZOrder(slot.isResult() ? 20 - slot.index : 10);
        else
            cell.setZOrder(1);
    }

    Symbol firstScreenKey(Symbol key, const CellSlot& slot) {
        FirstScreen& reel = initialPics[slot.col];
        if (slot.index == 1) reel.breakRow = rng().between(1, theme.row);
        if (slot.index == 1 || slot.index == reel.breakRow + 1) reel.key = key;
        return reel.key;
    }

    Symbol continueRun(Symbol key, const CellSlot& slot) {
        Run& run = stackedItems[slot.col];
        const bool isOpen = run.key && run.cnt < kRunLength;
        if (isOpen && !slot.isResult()) key = run.key;
        const bool goesOn = isOpen && slot.index != 1 && key == run.key;
        run = {key, goesOn ? run.cnt + 1 : 1};
        return key;
    }

    std::map<int, Run> stackedItems;
    std::map<int, FirstScreen> initialPics;
};

/// Four rows on which every symbol rolls by in stacks.
class ThemeBuffalo final : public Theme {
    void init() override {
        isStacked = isShowWinNotify = true;
        notifyResIndex = 2;
        scanRules = {.allScatters = true, .allWilds = true, .seesBonus = false};
        flip_pic = {};
        frameAnimate = {{"freespin/horse/%d.png", 36}, {"freespin/light/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 40,
                     .grid = kFourRows,
                     .frameOffset = {53, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    void initPics() override {
        Theme::initPics();
        pics["d"] = fmt::format("common/5X{}_d.png", row);
    }

    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        return key == kBigSymbol ? ItemAnimation() : Theme::getItemAnimate(key, pos, show);
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        addExtraItems(animateNode(), pos, playCellEffect(*this, pos, {.pattern = "wild/%d.png", .pause = 3}).duration);
    }

    bool addExtraItem(Node& parent, CellPos pos, double seconds) override {
        if (retSymbol(pos) != kBigSymbol) return false;
        copySymbol(*this, parent, pos, 10 - pos.row, seconds);
        return true;
    }

    void addExtraItems(Node& parent, CellPos pos, double seconds) override {
        for (int other : range(1, row))
            if (other != pos.row) addExtraItem(parent, {pos.col, other}, seconds);
    }

    RunsOfFour runs{*this};
    SymbolEffects effects{
        *this, {.scatter = {{.pattern = "scatter2/%d.png", .pause = 3, .above = Copy::Big, .below = Copy::Big}}}};
    FreeSpinLook look{
        *this,
        {.swapsSides = true,
         .loops = {
             {.pattern = "freespin/horse/%d.png", .on = FreeSpinLook::Host::Screen, .z = 3, .blend = Blend::Normal},
             {.pattern = "freespin/light/%d.png", .on = FreeSpinLook::Host::Screen, .z = 4, .blend = Blend::Normal}}}};
};

const RegisterTheme<ThemeBuffalo> registered{kThemeId};

}
