#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Store/PurchaseOrder.h"
#include "Model/HeldCoins.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace platform {
class Node;
}

namespace casino {

/// Whether the header counts a change of the balance, or the caller shows it in its own time (after a coin flight).
enum class ShowCoins { CountUp, Later };

/// Asks the header to animate gained experience.
struct ExpFlight {
    /// Where in the world it flies in from, if from anywhere.
    List<Vec2> from = {};
    Ref<Node> parent = {};
};

enum class FirstPurchaseType { NeverPaid = 1, LapsedPayer = 2 };

/// Where a gift record came from: every login repeats one that still waits.
enum class GiftSource { Login, Push };

/// What of the player shows on screen. The model includes no screen: the controllers that own the header, the gifts
/// and the purchase dialogs fill these in as their files load. An empty one shows nothing.
struct UserScreens {
    /// Whether a header shows the player. Without one, experience is kept but the level waits.
    std::function<bool()> hasHeader;
    /// The balance went from `before` by `delta`.
    std::function<void(Coins before, Coins delta, ShowCoins show)> coins;
    /// The balance is set without counting.
    std::function<void(Coins balance)> balance;
    std::function<void(int levelsGained, const std::optional<ExpFlight>& flight)> exp;
    /// The VIP record changed; with `levelSet`, the level was set by hand.
    std::function<void(bool levelSet)> vip;
    /// All of the player is new, as after a login.
    std::function<void()> refresh;
    std::function<void(const Value& record, GiftSource source)> gift;
    /// Pays the bought coins (through their dialog, where there is one), then shows what follows a purchase.
    std::function<void(const Value& reply, const std::string& secondBuyItem)> purchase;
    /// A full set of sale packs has earned the free pack.
    std::function<void(Coins coins)> freePack;
};

/// The player. The server owns the truth; this mirrors it and moves ahead of it between replies, so that the screen
/// follows at once.
class User : public Singleton<User> {
public:
    /// Takes "login", "iab_verify" and the pushes about the player.
    void oncmd(std::string_view command, const Value& data);

    // The balance.

    /// False, and nothing changes, when the balance would go below 0.
    bool addCoins(Coins delta, ShowCoins show = ShowCoins::CountUp);
    void setCoins(Coins balance);
    /// Raises the balance to the server's, less what dialogs hold for the player to collect; a higher one stays. A
    /// balance that answers the request `answers` lacks what screens paid ahead of collects that went after it.
    void checkCoins(Coins serverBalance, std::uint64_t answers = 0);
    /// What dialogs hold of the server's balance (`HeldCoins`).
    Coins heldCoins() const;
    /// A balance that the server made after the request `after`, come while a machine is in play: ours stands
    /// `onItsWay` below it (above, when negative) for what the machine is yet to settle (a spin's stake, a round's
    /// wins), and cannot take it until the machine rests. What it held above ours beside that is owed, to the first
    /// balance that a machine compares at rest for a request sent after `after`; a balance taken since, or a new
    /// session's, holds it already.
    void oweUntilAtRest(Coins serverBalance, Coins onItsWay, std::uint64_t after);
    /// A machine at rest, its balance the server's `serverBalance` for the request `answers` (0 for none): what is
    /// owed is paid, as far as the server's balance less what dialogs hold reaches, and once.
    void settleAtRest(Coins serverBalance, std::uint64_t answers);
    /// A screen that pays at the tap, ahead of the collect that tells the server, notes what it paid as the collect
    /// goes: a machine's entry asked for before then does not hold it yet, as the server pays in the order it is asked.
    /// A login's balance is taken as it stands, since the login lists again what was claimed after it was asked for.
    /// A claim that pays some time after its collect went gives the collect's `collectMark()`.
    void notePaidAhead(Coins amount);
    void notePaidAhead(Coins amount, std::uint64_t collect);
    /// Where a collect sent just now stands in the server's order: the number of the last request sent before it;
    /// 0 when it reached no server.
    static std::uint64_t collectMark();
    /// Sends the collect of a claim that has just paid `amount`, and notes it as paid ahead.
    void collectPaidAhead(std::string_view cmd, const Value& data, Coins amount);
    /// The same for a collect whose answer brings the balance: it is asked for, so that the answer is known by its
    /// request. Gives the request's number, or 0 when it was dropped.
    std::uint64_t requestPaidAhead(std::string_view cmd, const Value& data, Coins amount);
    /// The server refused the collect `request`: what was paid ahead of it goes back, shown at once. Nothing goes back
    /// once a balance asked for after the collect has been taken, as that balance lacks it already.
    void takeBackPaidAhead(std::uint64_t request);
    /// Likewise for a claim that the server never took, one of those that went after the same request, known by what
    /// it paid.
    void takeBackPaidAhead(std::uint64_t request, Coins amount);
    /// An entry's balance that answers the request `number`, with what screens paid ahead of collects that went after
    /// that request. A balance that answers no request (0) is taken as it stands.
    Coins withPaidAhead(Coins balance, std::uint64_t number);
    /// These two show the new balance without counting.
    bool addCoinsDirect(Coins delta);
    void lessCoinsDirect(Coins amount);

    // Levels and bets.

    /// The total experience at which a level begins; by default the next one.
    double getDiamondLevel(std::optional<int> atLevel = {}) const;
    Coins calcLevelUpBonus(int atLevel) const;
    void setLevel(int newLevel);
    /// Gives the new level when it rose. Without a header only the experience changes.
    std::optional<int> addExp(double amount, const std::optional<ExpFlight>& flight = {});
    void addExpInServer(double amount, const Value& event);
    void appendMaxbet(Bet bet);
    void setDefautBet(std::optional<Bet> bet);

    // VIP.

    void refreshVip(const Value& record);
    void setVipLevel(int newLevel);
    void addVipPoints(int type, int points);

    /// What shows the player.
    static UserScreens& screens();

    // Purchases.

    /// Applies a purchase, unless it must wait for the first lobby entry or for its follow-up screen.
    void onPurchaseVerified(VerifiedPurchase purchase);
    /// Applies what was held for a screen. Screens call `PurchaseControl::finishFollowUp`.
    void reDoIabVerify(FollowUp screen, std::optional<Coins> otherCoins);

    // What waited for the lobby.

    /// Applies the purchases that were verified before the first lobby entry, in order.
    void loginPayFunc();
    void checkShowTournament();
    void checkShowStampInfo(Callback<> done);

    // Offers.

    std::optional<FirstPurchaseType> getFirstPurgeType() const;
    /// The seconds left of the first-purchase offer, 0 for none. Asking may start a new window.
    int getFirstPurgeDuration();
    /// True when the caller is to offer the happy-hour icon.
    bool tryTriggerHappyHour(bool isFirstLogin);
    /// The seconds left while a happy hour runs.
    std::optional<int> happyHourLeft() const;

    Coins getSpecialBaseBonus() const;
    void setSpecialBaseBonus(std::optional<Coins> amount);
    void unlockTheme(int themeId);
    void unlockThemeStar(int themeId, int stars);

    /// What every analytics event says about the player.
    Value getDefaultParameter() const;

    std::optional<std::int64_t> user_id;
    int package_id = 0;
    std::string name = "Master";
    Coins coins = 20'000;
    double exp = 0;
    int level = 1;
    int vip_level = 1;
    int vip_points = 0;
    int vip_points_delta = 0;
    List<Bet> unlockBets;
    std::optional<Bet> default_bet;

    int login_count = 0;
    /// Counts the logins and the entries into a machine. Each brings a balance that holds all that the server has paid,
    /// so a screen from before it must pay nothing.
    int session = 0;
    /// Counts every balance taken from the server: the sessions' and each comparison with the server's.
    int balancesTaken = 0;
    /// A login or a machine's entry has brought the balance. An entry's answers the request `answers`: coins held
    /// for a collect sent after it are not in that balance, and stay held.
    void beginSession(std::uint64_t answers = 0);
    /// The first login of the day.
    bool firstLogin = false;
    /// The account's age at login, in seconds.
    std::int64_t registerTimeLength = 0;
    std::int64_t registerTime = 0;
    std::int64_t loginTime = 0;
    /// The server's clock at login: as its wall-clock text, as a time stamp, and how far it is ahead of ours.
    std::string serverTime;
    std::int64_t time_stamp = 0;
    std::int64_t diff_stamp_time = 0;
    /// The server time stamps between which stamps are doubled.
    std::int64_t sp_ats = 0;
    std::int64_t sp_bts = 0;

    // Purchases, in dollars.
    double max_purchase = 0;
    double last_purchase = 0;
    double total_purchase = 0;
    /// Seconds since the last purchase, as of the login.
    std::int64_t last_purchase_time = 0;
    int purchase_cnt = 0;
    /// 0 until the player has bought in the store.
    int first_store_buy = 0;
    /// Whether the store hides its dearest pack.
    bool hide_99dao = true;
    List<int> sale_history{0, 0, 0};
    int social_points_delta = 0;
    /// The product whose purchase opens the second-purchase offer.
    std::string shouldSecondBuyItem;
    bool hasXtraSpin = false;
    double XtraSpinLimit = 0;
    /// The coins of the purchase that is held for the lucky spin.
    std::optional<Coins> cache_buy_coins;

    // Extra coins by store row, in percent. The server's seventh entry is the bonus of the highlighted rows.
    List<double> saleRatio;
    List<double> storeSaleRatio;
    List<double> gameSaleRatio;
    double storeFirstPurchaseRatio = 0;
    List<int> highlightIndex;
    std::string saleName;
    std::int64_t saleExpireTime = 0;
    std::int64_t saleStartTime = 0;
    struct {
        /// The next choice of a sale dialog passes over the first-purchase offer.
        bool firstPurchase = false;
    } forbidList;

    std::set<int> do_not_add_vip_points;
    bool isFacebookGoldGet = true;
    int facebookFanCount = 0;
    bool neverEnterLobby = true;

private:
    struct PaidAhead {
        /// The last request sent when the collect went.
        std::uint64_t afterRequest = 0;
        Coins amount = 0;
    };
    std::vector<PaidAhead> paidAhead_;
    struct Hold {
        std::uint64_t id = 0;
        Coins amount = 0;
        std::uint64_t paidAfter = 0;
    };
    std::vector<Hold> holds_;
    std::uint64_t lastHold_ = 0;
    struct Owed {
        Coins amount = 0;
        /// The last request sent before the balance that is owed was made.
        std::uint64_t after = 0;
    };
    std::optional<Owed> owed_;
    friend class HeldCoins;

    void init() override;

    void onLogin(const Value& reply);
    void readSale(const Value& reply);
    void readPurchaseHistory(const Value& reply);
    void readSession(const Value& reply);
    void switchEconomy(const Value& reply);
    void reportLogin() const;
    void setUpSaleRatios();
    int highlightTier() const;
    void checkDownloadAfterLogin(const Value& reply);
    void queueStorePacks(const Value& reply);
    void queryAppleProducts() const;

    void forgetWaitingPurchases();
    void applyPurchase(VerifiedPurchase purchase);
    void addToHistory(const Value& reply);
    void giveBoughtCoins(Value& reply, std::string_view buyTag);
    void checkFreePack(const Value& reply);
    void onAddExp(const Value& reply);
    void startDownloadsForLevel(int oldLevel) const;

    bool hasVipLevel_ = false;
    List<VerifiedPurchase> purchasesBeforeLobby_;
    List<VerifiedPurchase> heldPurchases_;
    List<Value> tournamentData_;
    Value slotstamp_save_;
};

}
