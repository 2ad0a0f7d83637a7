#pragma once

#include "Controllers/Controller.h"
#include "engine/Scheduler.h"

#include <cstdint>

namespace platform {
class Node;
}

namespace casino {

class Theme;
class ThemeControl;
class ThemeRankIcon;
class ThemeRankUI;

struct RankRow {
    static constexpr int kUnranked = -1;

    int cups = 0;
    int rank = kUnranked;
    std::string name = {};
    std::string facebook_id = {};
};

/// The player's own row.
struct OwnRankRow : RankRow {
    Coins goal = 0;
    List<Bet> bet_ext;
    /// After a mission: the cups that it brought.
    int deltaCups = 0;
};

/// Announces the entry into a machine, hands the reply to its spin controller, and keeps its weekly cup ranking.
class ThemeRankControl : public Singleton<ThemeRankControl> {
public:
    struct Ranking {
        OwnRankRow self;
        List<RankRow> rows;
    };
    struct PlayerPicture {
        /// Empty for a player without a social account.
        std::string url;
        std::string placeholder;
    };

    /// Starts the fetch of the ranking's pack while that is missing.
    bool isOpen() const;
    bool isOpenInLevel() const;
    static constexpr int getOpenLevel() { return 15; }
    bool isEnterThemeDirectly() const;

    // The entry.

    void sendEnterThemeCmd(int themeId, bool hasRank);
    void setHasRankStatus(bool hasRank) { visit_.hasRank = hasRank; }
    void setThemeCtl(ThemeControl& control);
    /// Hands the accepted reply to the spin controller, once a visit.
    void onEnteTheme();
    /// While `onEnteTheme` hands on the reply, the number of the request that it answered; 0 at any other time.
    std::uint64_t handedEntry() const { return handing_; }
    /// An entry is on its way whose balance the machine has not taken yet: the server's from before whatever the
    /// player claims meanwhile.
    bool awaitsEntryBalance() const { return visit_.themeId != 0 && !visit_.balanceTaken; }
    /// Runs `then` once that balance has been taken, or at once.
    void afterEntryBalance(Callback<> then);
    /// The machine has taken the entry's balance.
    void onEntryBalance();
    /// How long the preview stays when it is left alone.
    double getDelayTime() const;
    /// The player has touched the preview, and so enters by its buttons.
    void setStop();
    void onCloseBtnHandle() { setStop(); }

    // The screens. Each is forgotten when it goes.

    /// Covers the scene with the ranking while the machine loads.
    void showPreview(Node& layer, int z);
    /// Adds the rank ball to the machine.
    void showThemeMissionUI(Theme& theme);
    void showMissionRankUI();
    void showMissionRankOnTouch();
    void onCloseMissionUI();
    void setThemeRankUI(ThemeRankUI& screen);
    void closeThemeRankUI() { visit_.rankUI = {}; }
    void setRankIconUI(ThemeRankIcon& icon);
    void closeRankIconUI() { visit_.iconUI = {}; }

    // Play.

    /// Appends the ranking's extra bets above the top one.
    void updateUnlockBets(List<Bet>& bets) const;
    /// True when a completed mission is shown instead of the spin.
    bool checkThemeRankOnSpin();
    void updateCupsProgress(const Value& record);
    void setMissionRankData(const Value& record);
    void onEnterFreeSpin();
    void onExitFreeSpin();

    // What the screens show.

    static Ranking transferData(const Value& block);
    const List<RankRow>& getRankData() const { return visit_.week.rows; }
    const OwnRankRow& getMyselfData() const { return visit_.week.self; }
    const OwnRankRow& getMyselfTopData() const { return mySelfTopData_; }
    /// Asks the server, and gives nothing, until the top ranking has come.
    std::optional<List<RankRow>> getTopData() const;
    List<RankRow> getTopThreePlayersData() const;
    /// In percent.
    double getProgress() const;
    std::string getTargetWin() const { return getNumber(visit_.week.self.goal, false); }

    bool isMissionComplete() const { return visit_.missionComplete; }
    const List<RankRow>& getMissionRankData() const { return visit_.missionRows; }
    const std::optional<OwnRankRow>& getMissionSelfData() const { return visit_.missionSelf; }
    /// The mission's list as it stood before the player's climb.
    List<RankRow> getMissionOldData() const;
    int getPreRank() const { return visit_.week.self.rank; }
    int getCurRank() const { return visit_.missionSelf ? visit_.missionSelf->rank : RankRow::kUnranked; }
    bool isNeedToDoLevelUpAnimation() const;

    static std::string getSelfName();
    static PlayerPicture getPlayerPicture(std::string_view facebookId);
    std::string getThemeIcon() const;
    static std::string getNumber(Coins number, bool full);

private:
    /// All that a new entry forgets.
    struct Visit {
        int themeId = 0;
        /// An earlier entry's answer is still to come, and this one asks once it is in.
        bool waitsToAsk = false;
        bool hasRank = false;
        bool stopped = false;
        bool entered = false;
        bool balanceTaken = false;
        Value reply;
        /// The number of the request that `reply` answered.
        std::uint64_t replyAnswers = 0;
        Ref<ThemeControl> themeCtl;
        Ref<ThemeRankUI> rankUI;
        Ref<ThemeRankIcon> iconUI;

        Ranking week;
        std::optional<List<RankRow>> topRows;
        std::optional<OwnRankRow> missionSelf;
        List<RankRow> missionRows;
        Coins progress = 0;
        double percent = 0;
        Coins newGoal = 0;
        bool missionComplete = false;
        /// The full ball has been shown, and stays so until the new goal applies.
        bool shownFull = false;
        bool inShowMission = false;
    };

    void init() override;
    void onEnterReply(const Value& reply);
    void askEntry();
    void onTopReply(const Value& reply);
    void setRankData(const Value& reply);
    void logEntry() const;
    void addSchduleFunc();
    void removeSchduleFunc();
    double percentOfGoal(Coins progress) const;
    void updateCupsNewGoal();
    void recordAutoSpinStatus();
    void continueAutoSpinStatus();

    Visit visit_;
    List<Callback<>> afterEntryBalance_;
    TimerId entryTimer_ = TimerId::None;
    /// The connection's number of the last entry request.
    std::uint64_t lastEntry_ = 0;
    /// The request whose kept answer `onEnteTheme` hands on now.
    std::uint64_t handing_ = 0;
    OwnRankRow mySelfTopData_;
    bool autoSpin_ = false;
};

}
