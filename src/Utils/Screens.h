#pragma once

#include "Prelude.h"

namespace casino {

class Header;
class LayoutNode;

namespace quor {

bool isInLobby();
bool isInTheme();
bool isInEggPick();

/// The header bar of the running scene; empty in a scene that has none.
Ref<Header> getHeader();
/// "lobby" or "theme", as the header has it; empty without a header.
std::string getCurSceneName();
/// Switches the header's way back to the lobby.
void setThemeLobbyTouchEnable(bool on);

/// Pops a dialog in at the centre of the current scene, over a mask.
void showDialog(LayoutNode& dialog);
/// Pops it out and removes it. Gives the seconds that takes; nothing when it is closing already.
std::optional<double> closeDialog(LayoutNode& dialog);

/// Opens a web, mail or store link. Where nothing can open it, as on a desktop without a browser or mail program,
/// the player is told so rather than left with a button that seems to do nothing.
void openLink(std::string_view link);

void keepScreenAwake(bool on);
/// Schedules a local notification `delay` seconds from now.
void newAddNotification(std::string_view title, std::string_view text, double delay);

}
}
