#pragma once

// The machine's side of the map machines: what the seventh model asks of them and they all answer alike. The reels
// come from one strip table, the play enters and shows the free spins, and the reel that is waited for and the wins
// take the machine's own clips.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/MapMachine.h"

#include <string_view>

namespace casino {

struct MapThemeLook {
    /// Frames a reel that is waited for, for this long.
    std::string_view fastFrameClip;
    double fastFrameTime = 1;
};

class MapTheme : public ThemeModel7, public MapMachineHost {
protected:
    explicit MapTheme(MapThemeLook look) : look_(look) {}

    /// A reel's symbols in the base game or in free spins, and behind the doors of the door free spins.
    virtual SymbolList reelStrip(int reel, bool free, bool door) const = 0;

    std::optional<ReelStrips> getLocalReels() override;
    std::optional<SymbolMatrix> getFreeReel() override;
    EntryAnswer onEnterTheme(Value& reply) override;
    /// The first screen shows no cash.
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    Owned<Node> getPayLineAnimate(int reel) override;
    Owned<Node> getFastSpeedBack(int reel) override;
    void showFreeSpinNode(int spinsLeft, bool slideIn) override;

    /// In a respin only the cash stays bright.
    void dimOutsideCash(ReelCell& cell, Symbol key) const;

private:
    MapThemeLook look_;
};

}
