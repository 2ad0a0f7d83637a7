#pragma once

#include "Prelude.h"

namespace casino {

/// Shows the download of a feature's packs on its footer button. All three fall silent with the footer.
struct ProgressHooks {
    /// False when the progress shows already.
    Callback<bool()> show = {};
    Callback<void(int percent)> update = {};
    Callback<> remove = {};
};

}
