#include "Controllers/Lobby/LobbyHaldenControl.h"

#include "shell/Preferences.h"

namespace casino {
namespace {

/// Despite its name it holds an offset in points.
constexpr const char* kOffsetKey = "KEY_HALDEN_THEME_INDEX";

}

void LobbyHaldenControl::init() {
    prePlayPosX_ = preferences().getDouble(kOffsetKey, kNeverScrolled);
}

void LobbyHaldenControl::recordContainerPosX(double offset) {
    prePlayPosX_ = offset;
    preferences().setDouble(kOffsetKey, offset);
}

}
