#pragma once

#include "Controllers/Controller.h"
#include "Model/Numbers.h"

namespace casino {

class SettingDialog;

// The preferences of the three switches: 1 (the default) or 0.
inline constexpr const char* KEY_SOUND = "sound";
inline constexpr const char* KEY_NOTIFICATION = "notification";
inline constexpr const char* KEY_ANNOUNCEMENT = "announcement";
/// Preference: the game server holds a push registration.
inline constexpr const char* KEY_REGISTER_GCM = "has_register_gcm";
/// Preference: when the player last opened the fan page.
inline constexpr const char* KEY_FACEBOOK_TIME = "facebookcurrenttime";

/// The player's switches, and all that the two settings dialogs do.
class SettingControl : public Singleton<SettingControl> {
public:
    /// The newer dialog once its pack has come, until then the older one.
    void showSettingDialog();
    void showOlderSettingDialog();
    /// Starts the download when the pack is missing.
    bool isNewResOpen();

    // The switches, by their preference keys.
    static bool getSettingStatus(std::string_view key);
    void setSettingStatus(std::string_view key, bool on);

    // The older dialog.
    void setUI(Ref<SettingDialog> dialog);
    void loadData(std::initializer_list<std::string_view> keys);
    /// As `setSettingStatus`, but it restarts no music and keeps the device's push registration.
    void setData(std::string_view key, bool on);
    void logInOutFacebook();

    /// The id that the player sees, which is unique across the game families.
    static std::int64_t parseUserID();
    void sendMail();

    // The social account and the fan page.
    /// Logs in, or asks whether to log out.
    void connectFacebook();
    bool getFacebookLoginStatus() const;
    /// Nothing while logged out or while the profile is still being fetched.
    std::optional<std::string> getFacebookName();
    void openFacebookLikePage();
    void openFacebookFanPage();
    void openFacebookGroup();
    Coins getFacebookLikebonus() const;
    void saveCurrentTime();
    /// When the fan page was last opened, as Unix time; now, when it never was.
    std::int64_t getPriviousTime() const;

private:
    Ref<SettingDialog> ui_;
};

}
