#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Footer/Bonuses.h"
#include "engine/Scheduler.h"

namespace platform {
class Node;
}

namespace casino {

class LobbyFooter;
class MegaBonusDialog;

/// The lobby's free coins: the hourly bonus in its cycle of five, the daily bonus and the extra mega bonus. It keeps
/// their state across scenes and drives whichever footer is on screen.
class LobbyFooterControl : public Singleton<LobbyFooterControl> {
public:
    static constexpr int kCycleLength = 5;
    /// The seconds in which the early-bird extra melts away.
    static constexpr double EARLY_BIRD_DURATION = 300;

    void oncmd(std::string_view command, const Value& reply);
    /// For a change of account.
    void removeData() { giftCount_.reset(); }

    // The footer.

    void setUI(LobbyFooter& footer);
    /// The wait goes on by the clock, and the next `loadUI` takes it up.
    void onUIRemoved();
    /// Puts the state on the footer and starts its timers.
    void loadUI();
    /// Looks again whether a video can be offered.
    void handleVideo();
    void updateBonusFasterUI();
    void showGiftNumber(std::optional<int> count = {});

    // The hourly bonus.

    void collectBonus();
    Coins getCurrentEarlyBirdBonus() const;
    void setSpecialBaseBonus(std::optional<Coins> amount);
    /// Changes the length of the running wait; its start stays.
    void updateWaitingTime(double seconds);

    struct SpecialBonusInfo {
        double secondsLeft = 0;
        Coins amount = 0;
        std::optional<double> nextMegaBonusTime = {};
    };
    /// All zero unless a wait runs.
    SpecialBonusInfo getSpecialBonusInfo() const;

    // The other bonuses.

    /// The screen that pays the daily bonus whose record it took; the wheel hands over to its settle page.
    void showsDailyBonus(Node& screen);
    /// Sends the collect of `bonus`, which the screen pays at the tap.
    void collectDailyBonus(const DailyBonus& bonus);
    /// Opens the pick of three boxes, unless it is open.
    void showMegaBonus(int multiple);
    /// Pays the extra mega bonus and shows how it is made up.
    void showMegaBonusSubmitDialog();
    void collectMegaBonus(const Node& button, const ExtraMegaBonus& bonus);

    // The footer's buttons.

    void gift();
    void stamp();
    void mission();
    void leaderboard();
    void tournament();

    Ref<LobbyFooter> ui;
    std::optional<Coins> specialBonus;
    /// The place of the next bonus in its cycle, from 0; the last is the mega bonus.
    int specialBonusIndex = 0;
    /// 1 after a purchase that shortens the wait.
    int specialBonusIndexTag = 0;
    /// The length of the running wait; absent while a bonus is ready.
    std::optional<double> waitingTime;
    /// Set while the daily wheel is due.
    std::optional<DailyBonus> dailyBonusData;
    /// Kept until a box is picked.
    std::optional<ExtraMegaBonus> extraMegaBonusData;
    /// Each holiday's tip is queued once a run.
    bool isShowChristmasTip = false;
    bool isShowThanksgivingTip = false;

private:
    struct EarlyBird {
        /// At the start of the window.
        Coins bonus = 0;
        /// The part of the window that had gone when the server answered.
        double offset = 0;
        std::optional<double> startTime = {};

        double window() const { return EARLY_BIRD_DURATION - offset; }
    };

    void init() override;
    void readBonuses(const Value& reply, bool isLobbyData);
    void readDailyBonus(const Value& reply);
    /// While its screen stands or its collect is unanswered, the server still offers the bonus in what it says.
    bool isPayingDailyBonus() const;
    void readPurchaseTag(const Value& reply);
    void onExtraMegaBonus(const Value& reply);

    bool isCollectUnanswered() const { return unansweredCollect_ != 0; }
    bool isWaiting() const { return megaBonusNextTime_ || specialBonusNextTime_; }
    bool isMegaBonusNext() const { return specialBonusIndex == kCycleLength - 1; }
    double secondsLeft() const;
    /// `overshoot` is 0, or minus the seconds since the wait ended.
    void handleBonus(double overshoot = 0);
    void showStatus();
    void refreshWaitingTime();
    void finishWait();
    void startEarlyBird();
    void refreshEarlyBirdBonus(double interval);
    void dropEarlyBird();

    std::uint64_t collectRegularBonus();
    /// Takes back what the tap paid when the answer to its collect offers the same bonus again after a wait.
    void takeBackIfRefused(const Value& reply);
    Callback<> chooseFollowUp();
    /// Gives the coins' flight time, 0 for none.
    double flyBonus(Coins amount, double hopTime, Callback<> followUp);

    std::optional<double> specialBonusNextTime_;
    std::optional<double> megaBonusNextTime_;
    std::int64_t waitingStartTime_ = 0;
    TimerId waitingTimer_ = TimerId::None;
    std::optional<EarlyBird> earlyBird_;
    /// The extra that the footer shows.
    std::optional<Coins> earlierEarlyBirdBonus_;
    TimerId earlyBirdTimer_ = TimerId::None;
    /// Until then the collected coins are in the air.
    double refreshBonusTimeDelay_ = 0;
    std::optional<int> giftCount_;
    Ref<MegaBonusDialog> megaBonusDialog_;

    /// Ends the wait for a daily bonus collect's answer once lobby data asked for after it comes.
    void settleDailyBonusCollect(const Value& reply);
    struct DailyBonusPayment {
        Ref<Node> screen;
        /// The collect has gone to the server in this session, and its answer has not come.
        bool isCollecting;
        int session;
        /// Where the collect stands in the server's order (`User::collectMark`).
        std::uint64_t collectAfter = 0;
        /// What was collected.
        DailyBonus bonus = {};
    };
    std::optional<DailyBonusPayment> dailyBonusPayment_;
    /// The number of the hourly bonus's collect whose answer has not come. The server may have paid it, as we have:
    /// the bonus is not offered again until the server tells its state.
    std::uint64_t unansweredCollect_ = 0;
    /// The server's count of the bonuses, whose next it offers ("special_bonus_count").
    std::optional<int> specialBonusCount_;
    struct RegularCollect {
        std::uint64_t request;
        int count;
        /// When its coins have landed on the balance; 0 until they fly.
        double landsAt = 0;
    };
    /// The regular bonus paid at the tap whose answer has not come.
    std::optional<RegularCollect> regularCollect_;
    /// The last collect that the server refused: its coins do not fly.
    std::uint64_t refusedCollect_ = 0;
};

}
