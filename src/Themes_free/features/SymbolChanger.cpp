/*
 * Registers the step named in the rules and, when it runs, opens each changer cell of the result
 * on the symbol that the step's value names. The matrix is written cell by cell in the same pass,
 * so reels and result agree by the time the machine is handed on. An empty step name registers
 * nothing.
 */
#include "Themes_free/features/SymbolChanger.h"

#include "Model/Theme/Machine.h"

namespace casino {

void SymbolChanger::onInit() {
    if (rules_.step.empty()) return;
    theme.defineStep(rules_.step, [this](Value& rets) { handleThemeKnightChanger(rets); });
}

void SymbolChanger::handleThemeKnightChanger(Value& rets) {
    const Symbol target = Symbol::fromValue(rets.take(rules_.step));
    double longest = 0;
    // A target that is absent or has no picture leaves the cells as they are, and the step lasts
    // just the pause.
    if (target && theme.pics.contains(target)) {
        Value matrix = rets["item_list"];
        for (int reel : range(1, theme.col))
            for (int row : range(1, theme.row))
                if (theme.retSymbol({reel, row}) == rules_.changer) {
                    // All cells open at once, so the longest change counts and not the sum: by
                    // default 1.5 + 0.25 = 1.75 seconds for one cell or for ten.
                    longest = std::max(longest, runChangerAction({reel, row}, target));
                    if (Value column = matrix[reel]) column.set(row, target.toValue());
                }
    }
    theme.handOn(longest + rules_.pauseAfter);
}

double SymbolChanger::runChangerAction(CellPos pos, Symbol target) {
    theme.playMusic(rules_.sound, rules_.soundOncePerSpin);
    const Ref<ReelCell> cell = theme.retCell(pos);
    addSelfFrameAnimation(theme.addAnimateNode(cell),
                          {.pattern = theme.getPic(rules_.frames), .count = rules_.frameCount, .fps = rules_.fps});
    cell->sprite->setPicture(theme.pictureOf(target));
    cell->sprite->setScale(rules_.startScale * rules_.fullScale);
    cell->sprite->run(act::scaleTo(rules_.growTime, rules_.fullScale));
    return rules_.changeTime;
}

}
