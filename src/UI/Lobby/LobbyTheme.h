#pragma once

#include "UI/Lobby/ThemeTile.h"

namespace platform {
class Sprite;
}

namespace casino {

class LobbyThemeControl;
class TileBadges;
class TileDownload;
struct ThemeRecord;

/// A machine's tile on the lobby's pages, square or circular by edition. It is placed by its lower-left corner.
class LobbyTheme final : public ThemeTile {
public:
    /// Without a machine it is a placeholder.
    LobbyTheme(LobbyThemeControl& catalogue, std::optional<int> themeId, int column);

    static bool isCircular();

    void grey() override;
    void showStar(int count) override;
    void setBtn(bool locked) override;
    void initEvent() override;
    void showNeedLevel(int level) override;
    void showStampTip() override;
    void refreshStampThemeStatus() override;
    void refreshDownload(int percent) override;
    void removeDownload() override;

    // The marks of the display list's front blocks.
    void showNew();
    void showOpenToall();
    void showOpenToYou();

    /// Judges the lock of every tile of this machine again, now that its open time is over.
    void refreshThemeByThemeId();

    /// An event may add its own.
    Ref<TileBadges> badges;

private:
    void init() override;
    ThemeRecord record() const;
    void addPlaceholder();
    void addLogo();
    void setLogo(std::string_view picture);
    void addFrame();
    void addMarks(int listedId);
    std::string tagPath() const;
    void addThemeTag();
    void lockStampTheme();
    void showMaitenance();

    void addLevelPlate();
    void slideOutHint(Owned<Node> hint, Rect window, Vec2 travel);
    void setPressed(bool pressed);
    void onTap();

    static bool hasNewDownloadLook();
    void startDownload();
    /// Dims the logo and invites a tap while the machine's pack is missing.
    void showPresence();

    LobbyThemeControl& ctl_;
    int column_;
    Ref<Node> centerNode_;
    Ref<Sprite> logo_;
    double logoScale_ = 1;
    Ref<Sprite> bgsprite_;
    double frameScale_ = 1;
    Ref<Node> stars_;
    Ref<Sprite> btn_;
    bool hasLevelPlate_ = false;
    bool comingSoon_ = false;
    bool armed_ = false;

    Ref<TileDownload> download_;
    Ref<Node> touchToDownload_;
    Ref<Node> stamp_tip_;
    Ref<Node> stamp_lock_;
    bool stampTipShows_ = false;
    Ref<Node> openToAllIcon_;
};

}
