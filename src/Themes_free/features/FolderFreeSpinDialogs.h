#pragma once

#include "Model/Theme/FreeSpinTypes.h"

namespace casino {

class Theme;

/// The free spins' start and collect dialogs of the fifth family, with the art of the machine's own folders
/// "freespinStart/" and "freespinCollect/". Each dialog lets the controller go on when it is over.
DialogAnswer showFolderFreeSpinStart(Theme& theme, const FreeSpinData& data);
DialogAnswer showFolderFreeSpinCollect(Theme& theme, const FreeSpinData& data);

}
