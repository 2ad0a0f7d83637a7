#include "Themes_free/GoldMonkey/ScatterCollection.h"
#include "Themes_free/features/PlainMachine.h"

#include <fmt/core.h>

namespace casino::gold_monkey {

constexpr int kThemeId = 10076;

/// In free spins scatters fill a board, and each third one makes another of the top symbols wild.
class ThemeGoldMonkey final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        reelBufferRows = 1;
        big_pic = {"s"};
        flip_pic = {};
        Theme::init({.id = kThemeId,
                     .count = 9,
                     .lines = 30,
                     .grid = kThreeRows,
                     // The side pictures reach further out and lower than a machine's usual, for a phone on which
                     // the frame and reels are made a little smaller to stand above the free-spin counter.
                     .frameOffset = {80, 56},
                     .specialKeys = {"w", "s"},
                     .payTable = {{0, {0, 0, 50, 300, 1000}},
                                  {1, {0, 0, 40, 200, 300}},
                                  {2, {0, 0, 30, 100, 200}},
                                  {3, {0, 0, 20, 50, 100}},
                                  {4, {0, 0, 10, 30, 75}},
                                  {5, {0, 0, 5, 20, 25}},
                                  {6, {0, 0, 5, 20, 25}},
                                  {7, {0, 0, 5, 20, 25}},
                                  {"s", {0, 0, 5, 10, 25}},
                                  {"w", {0, 0, 50, 300, 1000}},
                                  {"b", {}},
                                  {"d", {}}}});
    }

    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    void modifyThemeReels(Value& reels) override { ScatterCollection::chooseFreeReel(reels, false); }

    // On the middle reels, landing effects and sounds follow only an unbroken chain of scatters from the second reel.
    void playNotifyPro(Symbol kind, CellPos pos) override {
        if ((pos.col == 3 || pos.col == 4) && notifyCounter != pos.col - 2) return;
        ++notifyCounter;
        Theme::playNotifyPro(kind, pos);
    }

    bool checkNotifyMusicState(int reel) override { return mutesUnchainedScatter(*this, reel); }

    void onReelStop(int reel) override {
        if (reel == col) notifyCounter = 0;
        Theme::onReelStop(reel);
    }

    FillerFilter filter{*this, {{.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 20}}, .firstScreenDrop = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .reelsBefore = 2, .baseGameOnly = true}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png"}},
         .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .hidesSymbol = 2.9}},
         .quietRetrigger = true}};
    ScatterCollection collection{*this};
    /// The landing effects shown in this spin.
    int notifyCounter = 0;
};

const RegisterTheme<ThemeGoldMonkey> registered{kThemeId};

}
