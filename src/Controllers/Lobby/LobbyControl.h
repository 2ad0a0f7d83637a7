#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The lobby and its queue of pop-ups.
// TODO(lobby): not built yet; behaves as a closed feature.
class LobbyControl : public Singleton<LobbyControl> {
public:
    /// Shows a pop-up, which calls `next` when it has closed.
    using PopUp = Callback<void(Callback<> next)>;

    /// Asks for the lobby's data.
    void sendcmd();
    /// Enters the lobby from the scene of that name.
    void initScene(std::string_view leaving = {});
    /// The highest priority is shown first.
    void insertLoginPopDialog(PopUp popUp, int priority) {}
    /// Replaces an earlier pop-up of that key.
    void setLoginPopDialog(std::string_view key, PopUp popUp, int priority) {}
    void showDialog(bool force = false) {}
    void unlockTheme(int themeId) {}
    void unlockThemeStar(int themeId, int stars) {}
    void setSpecialBaseBonus(std::optional<Coins> amount) {}
};

}
