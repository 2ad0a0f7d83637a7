#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

/// What a Linux desktop has in place of a phone's services.
class Desktop {
public:
    bool openUrl(const std::string& url);
    void showNotification(const std::string& title, const std::string& text);
    void showMessageBox(const std::string& title, const std::string& text);
    void keepScreenOn(bool on);
    void copyText(const std::string& text);

    /// Collects the programs that have ended.
    void poll();

private:
    bool launch(std::vector<std::string> command);

    std::vector<pid_t> children_;
};

}
