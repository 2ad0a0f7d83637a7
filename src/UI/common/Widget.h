#pragma once

#include "Prelude.h"
#include "engine/Progress.h"
#include "engine/widgets/Button.h"

namespace casino::Widget {

/// The background of the plain dialog.
inline constexpr Color LayerColor = Color::black(200);

/// A bar that fills from the left.
Owned<Progress> newProgress(std::string_view picture, double scaleX = 1);
/// A bar that fills from the bottom.
Owned<Progress> VerticalProgress(std::string_view picture, double scaleY = 1);
/// A button without a sound.
Owned<Button> newButton(Callback<> onClick, std::string_view normal, std::string_view pressed = {},
                        std::string_view disabled = {});

}
