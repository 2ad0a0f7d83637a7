#pragma once

#include "Model/Numbers.h"
#include "UI/Lobby/ThemeTile.h"

namespace platform {
class Sprite;
}

namespace casino {

class LobbyThemeControl;

/// A machine's card in the carousel, centred on its position. Taps reach it through the ring.
class LobbyScrollItem final : public ThemeTile {
public:
    /// `index` is its position in the display list. Without a machine it is a placeholder.
    LobbyScrollItem(LobbyThemeControl& catalogue, std::optional<int> themeId, int index);

    void grey() override;
    void showStar(int count) override;
    void setBtn(bool locked) override;
    void showNeedLevel(int level) override;
    void refreshDownload(int percent) override;
    void removeDownload() override;

    void onTouchEnded(const Touch& touch);

private:
    void init() override;
    Ref<Node> part(std::string_view path) const { return root_->child(path); }
    void updateIcon();
    void refreshIconPic();
    void setJackpot(Coins coins);
    void showPresence();

    LobbyThemeControl& ctl_;
    int index_;
    Ref<Node> root_;
    Ref<Sprite> logo_;
};

}
