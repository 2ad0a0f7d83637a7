#pragma once

#include "plugins/HelpshiftNames.h"
#include "plugins/SdkWrapper.h"

namespace casino {

/// The support SDK, in the builds that have its key.
class Helpshift final : public Singleton<Helpshift, SdkWrapper> {
public:
    /// Also hands over the push token and the user id, each as soon as it is known.
    static Helpshift& getInstance();

    void showConversation(const Value& options = Value::map());
    void showFAQSection(std::string_view sectionId, const Value& options = Value::map());
    void showSingleFAQ(std::string_view faqId, const Value& options = Value::map());
    void showFAQs(const Value& options = Value::map());
    void showInbox();

    int getCountOfUnreadMessages() const;
    int getNotificationCount(bool async) const;
    bool isConversationActive() const;

    void setNameAndEmail(std::string_view name, std::string_view email);
    void login(std::string_view identifier, std::string_view name, std::string_view email);
    void logout();
    void setUserIdentifier(std::string_view id);
    void registerDeviceToken(std::string_view token);
    void setSDKLanguage(std::string_view language);

private:
    void init() override;
    void completeRegistrations();

    bool hasToken_ = false;
    bool hasUser_ = false;
};

}
