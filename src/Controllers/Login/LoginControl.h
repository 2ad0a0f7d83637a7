#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Login/PackLists.h"

#include <cstdint>

namespace platform {
class Node;
}

namespace casino {

class Database;
class LoginView;

inline constexpr const char* QUOR_LOGIN_DEFAULT_KEY = "quor_login_userdefault_key";
/// Preference: when the push token was last sent to the server.
inline constexpr const char* kPushRegisteredAt = "register_gcm_key";
inline constexpr const char* DB_KEY_SPININDEX = "spin_index";
inline constexpr const char* BONUS_GAME_DATA = "bonus_game_data";
inline constexpr const char* RESPIN_GAME_DATA = "respin_game_data";
inline constexpr const char* THEME_CARDS_DATA = "theme_cards_data";

/// Turns an open connection into a player in the lobby, and keeps the records that must survive a restart.
class LoginControl : public Singleton<LoginControl> {
public:
    LoginControl();
    ~LoginControl() override;

    // The session.

    /// Sends "login" with the caller's fields on top; does nothing while the connection is down.
    void login(const Value& fields = {});
    /// A login has gone out and its answer has not come. The server leaves the machine at a login, so nothing may
    /// spin in between.
    bool isLoggingIn() const { return loggingIn_; }
    /// Goes back to the loading screen on the next frame, to enter again once the connection has logged in.
    void relogin();
    void showLoginScene();
    /// The device's identity: macaddr, duid and referrer.
    static Value getSysInfo();
    /// Empty while the device has no account.
    static std::string credential();
    static void setCredential(std::string_view credential);
    void sendGcmIdOrDeviceTokenToServer();
    /// Drops what belongs to the account that is being left.
    void cleanAllDataInstance();

    void onEnterBackground();
    void onEnterForeground();
    void exitGame();

    /// When the app last came to the foreground. The connection reads and clears it.
    std::optional<std::int64_t> enterForegroundTime;
    /// The largest single win since the app started.
    Coins maxWinCoins = 0;

    // The local store. Saving an absent value clears a record.

    void saveDBWithKey(std::string_view key, const Value& value);
    Value getDBWithKey(std::string_view key) const;
    void saveSpinIndex(const Value& record);
    void saveBonus(int themeId, const Value& record);
    Value getBonus(int themeId) const;
    void saveRespinData(int themeId, const Value& record);
    Value getRespinData(int themeId) const;
    void saveCardsUnUseList(const Value& cards);
    Value getCardsUnUseList() const;

    // Reports and reminders.

    /// Sends a log code such as "K08" to the publisher's SDK. `data` is a text or a flat map; numbers go as texts.
    void addLog(std::string_view code, const Value& data = {});
    /// Schedules the local notifications that call an absent player back.
    void addNotications();

    // Loading.

    PackLists fileDownloadConfig;

    void setLoadingUI(Ref<LoginView> view);
    void downloadEntranceFile();
    void downloadLobbyFile();
    /// Queues a pack to be fetched with the sale art.
    void addDownLoadItem(PackRow row);
    /// The lobby's data has come: fills the bar and fetches the missing logos.
    void onLoginData(const List<int>& themeIds, const List<int>& comingIds);
    /// Enters the lobby when loading is complete and no dialog holds it back.
    void checkEnterGame();
    double percent() const { return percent_; }
    double entrancePercent() const { return entrancePercent_; }

    Ref<Node> getUpdateGameDialog() const { return updategamedialog_; }
    void setUpdateGameDialog(Ref<Node> dialog) { updategamedialog_ = dialog; }

    /// While the social connect prompt is up, a guest-start edition stays on the loading screen.
    bool isShowFBLogin = false;
    enum class FbDialogState { None, Wait, Gone };
    /// Set to Gone when the server has answered "facebook_connect".
    FbDialogState state_Fbdialog = FbDialogState::None;

    // The newer generation of some screens takes over, for the rest of the run, once its art has come.

    struct NewerScreens {
        bool header = false;
        bool slotFooter = false;
        bool lobbyFooter = false;
        bool star = false;
    };
    NewerScreens newerScreens;

    /// Called with "PlayScene" or "LobbyScene" just before that scene builds its header.
    void checkLoadFilesState(std::string_view sceneName);
    void checkLoadStarFiles();

private:
    static constexpr std::string_view kReloginTimer = "relogin";
    static constexpr std::string_view kUpdatePackTimer = "updatePack";
    static constexpr double kUpdatePackRetryDelay = 15;

    void init() override;
    void initPotpCmd();
    void chooseScreens();
    void onSocketOpen();
    void onLoginReply(const Value& reply);
    void startFeatures(const Value& reply);
    void forgetOtherAccountsSpin(const Value& reply);
    void addFbConnect();
    void logLeaving();
    /// Reports the seconds since the last milestone of the login.
    void logMilestone(std::string_view event) const;

    void addStampPacks();
    void startLoginDownloads(const Value& sale);
    void downloadLoginResource();
    void downloadPacks(const List<PackRow>& rows, double total, const Callback<void(double)>& add);
    void downloadThemeLogo(const List<int>& themeIds, const List<int>& comingIds);
    void addUpdateGameDialog();
    /// Shows the dialog of an update that cannot be declined, fetching its pack first when need be.
    void holdForUpdate();
    void showUpdateGameDialog();
    void setPercent(double percent);
    void addPercent(double delta);
    void addEntrancePercent(double delta);
    void logEntry() const;
    void enterGame();

    Owned<Database> database_;
    std::int64_t initTime_ = 0;
    std::optional<std::int64_t> temp_log_time_;
    bool hasLogin_ = false;
    bool loggingIn_ = false;
    bool enterGameTag_ = false;
    double percent_ = 0;
    double entrancePercent_ = 0;
    Ref<LoginView> loadingview_;
    Ref<Node> updategamedialog_;
    /// An update that cannot be declined holds the player for the rest of the run.
    bool isUpdateForced_ = false;
};

}
