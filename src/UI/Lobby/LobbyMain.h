#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

class LobbyThemeControl;

/// The lobby's area of machines: pages of tiles, or in one game family a carousel. It is bound to the catalogue from
/// its creation until it leaves the screen.
class LobbyMain : public Node {
public:
    /// Of the kind that the edition uses.
    static Owned<LobbyMain> make(LobbyThemeControl& catalogue);
    static Owned<LobbyMain> makePaged(LobbyThemeControl& catalogue);

    virtual void loadTheme() = 0;
    // A view without pages keeps these as they are.
    virtual void reLoadTheme() {}
    virtual int getCurrentPage() const { return 1; }
    virtual void setPage(int page) {}

protected:
    explicit LobbyMain(LobbyThemeControl& catalogue) : ctl(catalogue) {}

    void init() override;
    void onExit() override;

    LobbyThemeControl& ctl;
};

}
