/*
 * Gives reels their new column style and plays picture sequences over wild and feature cells. The
 * frame rate is derived from the frame count, so a sequence fills the same three seconds however
 * many pictures a machine has: 36 frames run at 12 fps.
 */
#include "Model/Theme/NewColumnModel.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"

namespace casino {

NewColumnModel::NewColumnModel() {
    newSpinCol = true;
}

bool NewColumnModel::checkColEnterStop(const SymbolList& result, int reel) {
    // Named explicitly to bypass any version in ThemeModel1.
    return Theme::checkColEnterStop(result, reel);
}

SymbolList NewColumnModel::nearestCompletionBelow(const SymbolList& result, int reel, int leadIn) {
    // A lead-in of 4 leaves room for 3 cells, so a completion of 5 loses its first two; the end of
    // the list is kept.
    const int room = leadIn > 1 ? leadIn - 1 : leadIn;
    SymbolList below = completionBelow(result, reel);
    while (below.size() > room)
        below.popFront();
    return below;
}

void NewColumnModel::runWildAction(CellPos pos, const WinShow& show) {
    Theme::runWildAction(pos, show);
    // A skipped win still gets the base handling, but no frames.
    if (show.stage == WinStage::Skip) return;
    addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"),
                           .count = symbolFrames,
                           .fps = symbolFrames / kSymbolSeconds,
                           .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
}

double NewColumnModel::playFeatureFrames(Symbol kind, CellPos pos, bool unshrink) {
    const std::string folder = getPic(kind == "s" ? "scatter/" : kind == "b" ? "bonus/" : "jackpot_a/");
    const Ref<Sprite> symbol = retCell(pos)->sprite;
    const auto keepLastFrame = [symbol, unshrink, lastFrame = fmt::format("{}{}.png", folder, symbolFrames)] {
        // Only a symbol drawn at half size or less is enlarged.
        if (unshrink && symbol->scale() <= 0.5) symbol->setScale(1);
        symbol->setPicture(lastFrame);
    };
    addSelfFrameAnimation(animateNode(), {.pattern = folder + "%d.png",
                                          .count = symbolFrames,
                                          .fps = symbolFrames / kSymbolSeconds,
                                          .position = getCellPos(pos),
                                          .done = symbol->call(keepLastFrame)});
    return kSymbolSeconds;
}

}
