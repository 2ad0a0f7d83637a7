#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Footer/ProgressHooks.h"
#include "dataconfig/Economy.h"

namespace platform {
class Node;
}

namespace casino {

/// Whether a machine is the reward of a season, and whether that season is complete.
enum class StampTheme { None = 1, Earned, Locked };
enum class StampSource { Spin = 1, Purchase = 2, LevelUp = 3, Login = 7, Mission = 8 };

/// The stamp album.
// TODO(stamps): not built yet; behaves as a closed feature.
class StampControl : public Singleton<StampControl> {
public:
    enum class OpenWay { LOBBY_FOOTER = 1, PURCHASE };

    bool isOpen() const { return false; }
    bool isActive() const { return false; }
    bool isReady() const { return false; }
    /// The same without starting a download.
    bool checkReady() const { return false; }
    bool isSubSysReady(std::string_view pack) const { return false; }
    bool isLobbyFooter2nd() const { return false; }
    bool isReachLevelLimit() const { return false; }
    bool isInSeasonPrize() const { return false; }
    int getCurSeason() const { return 3; }
    bool isShowBanner() const { return false; }
    bool isBannerResReady() const { return false; }
    void downloadStampRes() {}
    void downloadStampExRes() {}
    void checkActAndFixData() {}
    /// Adds the mark of doubled stamps to a tag, in one of its placements.
    void addTagByX2(Node& tag, int placement) {}
    /// Adds the badge of the stamps that come with a purchase, in one of its layouts. Empty when there is none.
    Ref<Node> addPurchaseNode(Node& offer, const std::optional<StampReward>& reward, double scale = 1,
                              std::optional<Vec2> position = {}, int layout = 1) {
        return {};
    }
    void showWildStamp() {}
    void onEnterLobby() {}
    void onExitLobby() {}
    void show(OpenWay way) {}
    StampTheme isThemeCanOpen(int themeId) const { return StampTheme::None; }
    bool isUseStampSecPage() const { return false; }
    void initStampSecPage(Node& page, int area) {}
    /// Shows the stamps that a reply awards.
    void onSlotStampData(Value reply, StampSource source, bool autoClose = false, Callback<> done = {}) {
        reply.erase("win_slotstamp");
        done();
    }
    /// Shows the stamp of a prize, in the form of that season and opening; `onClose` runs as it goes.
    void onGetNewStamp(const Value& reply, bool showSeason3, int way, Callback<> onClose) { onClose(); }

    std::optional<int> STAMP_OPEN_LVL;
    /// Whether the album is on screen.
    bool isShow = false;
    ProgressHooks funcProgress;
};

}
