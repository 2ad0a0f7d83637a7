#pragma once

#include "Model/Theme/Effects.h"
#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// Which neighbours are drawn again over an effect, since on the reel they lie over its cell. "Big" are the machine's
/// `big_pic`, through `Theme::addExtraItem`; "up" are its `up_pic`, which cover those. A run goes on downward.
enum class Copy { None, Big, Up, BigOrUp, BigRun, UpRun, BigThenUpRun };

/// A run of frames at a reel cell.
struct CellEffect {
    enum class Place {
        OverReels, ///< on the effect node
        OnCell,    ///< moves with the cell, and lies under what covers it
    };

    /// In the machine's folder.
    std::string pattern;
    int count = 36;
    double fps = 12;
    Place place = Place::OverReels;
    /// What the pause before the next automatic spin becomes.
    std::optional<double> pause = {};
    /// For how long the cell's own picture is hidden.
    std::optional<double> hidesSymbol = {};
    Copy above = Copy::None;
    Copy below = Copy::None;
    Vec2 offset = {};
    Vec2 anchor = anchors::center;
    int z = 0;
    FrameEnd end = FrameEnd::Remove;
    Blend blend = Blend::Normal;
};

Playing<Sprite> playCellEffect(Theme& theme, CellPos pos, const CellEffect& effect);
/// Draws the result's symbol at `from`, or the run that starts there, on the effect node for a time.
void copyOverEffect(Theme& theme, CellPos from, Copy what, double seconds);
/// A still copy of one symbol of the result, whatever its class.
void copySymbol(Theme& theme, Node& parent, CellPos pos, int z, double seconds);

}
