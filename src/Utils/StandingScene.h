#pragma once

#include "Prelude.h"

/// Whether the running scene is ready for a dialog: a machine that is being entered is not, while the view that covers
/// it as it loads is up.
namespace casino::quor {

bool sceneStands();
/// Runs `then` at once when the scene stands, and otherwise as soon as the machine or the scene that follows stands.
void whenSceneStands(Callback<> then);
/// For what was to follow a screen that leaves with its scene: runs `then` after the change, once the scene that
/// follows stands.
void afterSceneChange(Callback<> then);

}
