#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Lobby/ThemeRecord.h"

#include <map>

namespace casino {

class LayoutNode;

/// The prizes of the reward wheel, clockwise.
enum class VIP_BONUS_ID {
    NONE,
    DOUBLE_COINS,
    LEVEL_UP,
    RESPIN,
    SPECIAL_BONUS,
    RANDOM_TASK,
    REWARD_COINS,
    REWARD_VIPPOINTS,
};

/// The VIP programme: five tiers and a room of machines under the first two economies, seven tiers and a card under
/// the third. The tier and the points themselves are the `User`'s.
class VIPControl : public Singleton<VIPControl> {
public:
    static constexpr int kTopRoomLevel = 5;
    static constexpr int kTopCardLevel = 7;

    struct Standing {
        int level;
        int points;
    };
    struct Wheel {
        int tickets = 0;
        /// The coin prize.
        Coins coins = 0;
    };

    /// After each login, since the login chooses the economy.
    void initialize();
    void oncmd(std::string_view command, const Value& data);
    /// Runs the room, or shows a dialog of the card and gives it.
    Ref<LayoutNode> showVipUI();

    // Gates. One that finds its pack missing starts the download.

    void setHeaderStatus(bool newerHeader) { bNewHeader_ = newerHeader; }
    bool isBrenlow() const;
    bool isVipRoomOpen() const;
    bool isVipRewardSystemOpen() const;

    // Tiers.

    Standing getCurVipLevelAndPoints() const;
    /// A tier that does not exist has the top one's threshold.
    int getTargetPointsByLevel(int level) const;
    /// The player's points as a share of the next tier's threshold, at most 100.
    double getProgressPercent() const;
    static bool isMaxLevel(int level) { return level >= kTopRoomLevel; }
    std::string getLevelUpDesc(int level) const;
    /// Store bonus, points multiplier, gifts a day and special bonus; empty for a tier that the room lacks.
    List<std::string> getDataByLevel(int level) const;
    /// Six rows of five tiers.
    const List<List<std::string>>& getDetailPageData() const { return dataDetail_; }
    List<int> getStoreVipMutiplier() const;
    std::string getCurVipLevelName(int level) const;
    void onUpateVipLevelAndPoints();
    /// Whether the card has yet to present this tier.
    static bool isNewLevel(int level);
    static void setLevelSeen(int level);

    // The machines of the room.

    void setVipRoomData(const Value& entries);
    const List<int>& getThemeIds() const { return vipThemeIds_; }
    bool isVipThemeId(int themeId) const { return vipThemeInfo_.contains(themeId); }
    std::optional<ThemeRecord> getThemeInfoByThemeId(int themeId) const;
    std::optional<int> getOpenLevelByThemeId(int themeId) const;
    /// Their bets, as shares of the balance.
    static List<double> getVipBetRatio() { return {0.02, 0.03, 0.045, 0.1, 0.25, 0.45}; }
    void unlockThemeStar(int themeId, int stars);
    void openTheme(int themeId);
    bool isFromeVipScene() const { return fromVipRoom_; }
    void resetVipSceneFlag() { fromVipRoom_ = false; }

    // Tickets and the reward wheel.

    /// For every machine, since all of them give tickets.
    void onEnterTheme(int themeId);
    /// True when the reward system is open, and so has asked for the tickets won.
    bool onEnterLobby();
    Wheel getCurVipTicketAndCoins() const { return wheel_; }
    void sendVipBonusSpinCmd();
    /// NONE until the answer to the last spin has come.
    VIP_BONUS_ID getCurSpinRewardId() const { return vipBonusId_; }
    const Value& getVipBonusData() const { return vipBonusData_; }
    bool getBonusInFaster() const { return bBonusInFaster_; }
    void setBonusInFaster(bool on) { bBonusInFaster_ = on; }
    /// 1 once the player has had a ticket, 0 before; absent when the server does not say.
    std::optional<int> getStatusForTickets() const { return first_reward_vip_; }
    void setStatusForTickets() { first_reward_vip_ = 1; }
    /// At 0 the room shows its ticket tip once more.
    int getStatusForTip() const { return nShowTip_; }
    void setStatusForTip(int status = 1);

private:
    void init() override;

    void onLobbyData(const Value& reply);
    void onThemeQuit(const Value& reply);
    void onTicketsPushed(const Value& push);
    void onSpinResult(const Value& reply);
    void onBonusReset();
    int takeTicketCount(const Value& message);
    void sendEnterVipBonusCmd() const;
    void sendQuitLobbyCmd() const;
    Ref<LayoutNode> showCard() const;

    void downloadTheme(int themeId);
    void onDownloadProgress(int themeId, int percent);
    void enterTheme(int themeId);

    List<List<std::string>> dataDetail_;
    List<int> vipThemeIds_;
    std::map<int, ThemeRecord> vipThemeInfo_;
    /// The highest percent seen of each running download.
    std::map<int, int> downloading_;
    bool fromVipRoom_ = false;

    Wheel wheel_;
    VIP_BONUS_ID vipBonusId_ = VIP_BONUS_ID::NONE;
    Value vipBonusData_;
    /// The machine that the player has entered since last seeing the lobby.
    std::optional<int> themeId_;
    std::optional<int> first_reward_vip_ = 0;
    int nShowTip_ = 0;
    bool bNewHeader_ = true;
    bool bBonusInFaster_ = false;
};

}
