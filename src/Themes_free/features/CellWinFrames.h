#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// A winning cell's own frames, on a node that moves with the cell, which is raised over its neighbours. They hang
/// at the cell's anchor, so that the cells of one bar play one picture. They loop in the opening with all cells, add
/// nothing in the line steps after it, and otherwise play once.
void playCellWinFrames(Theme& theme, CellPos pos, const WinShow& show, std::string_view pattern, int frames = 36);

}
