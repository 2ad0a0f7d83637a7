#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

#include <map>

namespace platform {
class Button;
}

namespace casino {

/// What the two settings dialogs share: the switches, the social button, the rate button and the fan-page buttons.
class SettingDialogBase : public LayoutNode {
public:
    /// Places the knob at once.
    void setSwitchButton(std::string_view key, bool on);
    void setFacebookStatus(bool loggedIn);

protected:
    /// In which the art of the two differs.
    struct Look {
        std::string_view layout;
        std::string_view folder;
        double knobOffX;
        double knobTravel;
        std::string_view connectButton;
        /// Follows a picture's name for its pressed look.
        std::string_view pressedSuffix;
    };

    explicit SettingDialogBase(const Look& look) : LayoutNode(look.layout), look_(look) {}

    virtual void onSwitch(std::string_view key, bool on) = 0;

    void bindSwitches();
    std::string art(std::string_view name) const;
    void rate();
    void like(Coins reward);
    /// Shows the count of fan-page reminders, when there are any that the player wants.
    void showFanBadge(std::string_view badge, std::string_view label);
    void visitFanPage(std::string_view badge);

private:
    struct Switch {
        std::optional<bool> on;
        /// While the knob slides, the switch takes no input.
        bool isSliding = false;
    };

    void bindBar(const std::string& key, Node& bar);
    void bindKnob(const std::string& key, Button& knob);
    void toggle(const std::string& key, bool animated);
    void slideKnob(const std::string& key, bool on);
    void loadButtonTextures(std::string_view key, bool on);

    Look look_;
    std::map<std::string, Switch, std::less<>> switches_;
};

}
