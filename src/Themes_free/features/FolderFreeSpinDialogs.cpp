/*
 * Opens the start and collect dialogs of free spins with pictures from the machine's own folders,
 * and answers Shown once show returns.
 */
#include "Themes_free/features/FolderFreeSpinDialogs.h"

#include "Model/Theme/Machine.h"
#include "UI/Dialog_effect/FreespinDialogs.h"

namespace casino {

DialogAnswer showFolderFreeSpinStart(Theme& theme, const FreeSpinData& data) {
    // The start dialog also gets three numbered frame sets; the collect dialog gets its folder
    // alone.
    const CelebrationArt art{theme.getPic("freespinStart/"),
                             {{"effect_1/%d.png", 21}, {"effect_2/%d.png", 24}, {"effect_3/%d.png", 12, 18}}};
    create<FreespinStartDiaolg_1>(*theme.ctl, data, art)->show();
    return DialogAnswer::Shown;
}

DialogAnswer showFolderFreeSpinCollect(Theme& theme, const FreeSpinData& data) {
    create<FreespinCollectDiaolg_1>(*theme.ctl, data, CelebrationArt{theme.getPic("freespinCollect/")})->show();
    return DialogAnswer::Shown;
}

}
