/*
 * Raises a winning cell and plays its frames on a node attached to it, looping or once by the
 * stage of the win show. The skipped stage returns before the cell is raised, so its order stays
 * untouched.
 */
#include "Themes_free/features/CellWinFrames.h"

#include "Model/Theme/Machine.h"

namespace casino {

namespace {

constexpr int kRaisedZ = 20;

}

void playCellWinFrames(Theme& theme, CellPos pos, const WinShow& show, std::string_view pattern, int frames) {
    if (show.stage == WinStage::Skip) return;
    const Ref<ReelCell> cell = theme.retCell(pos);
    cell->setZOrder(kRaisedZ);
    const auto played = addFrameAnimation(theme.addAnimateNode(cell),
                                          {.pattern = theme.getPic(pattern),
                                           .count = frames,
                                           .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    played.node->setAnchor({0.5, cell->anthor});
}

}
