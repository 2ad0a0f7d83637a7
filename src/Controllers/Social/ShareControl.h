#pragma once

#include "Prelude.h"

namespace casino {

/// Share actions of the Android side: text message, e-mail, a share into an app, its store page and the clipboard.
/// Elsewhere they do nothing.
class ShareControl {
public:
    static void sendSMS(std::string_view text, std::string_view imagePath);
    static void sendEmail(std::string_view text, std::string_view imagePath);
    static void openApp(std::string_view text, std::string_view imagePath, std::string_view package,
                        std::string_view activity);
    /// False also when the question cannot be asked.
    static bool checkAppInstalled(const std::string& package);
    static void goToMarket(std::string_view package);
    static void copyText(std::string_view text, std::string_view toast = "");
    /// Shares into the app when it is there, and otherwise opens its store page.
    static void checkAndOpenApp(std::string_view text, std::string_view imagePath, const std::string& package,
                                std::string_view activity);
};

}
