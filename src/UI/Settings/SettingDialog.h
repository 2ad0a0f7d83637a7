/*
 * A settings screen that plays a timeline to open and close, and lets its owner add the player's
 * id and name once the controls are loaded.
 */
#pragma once

#include "UI/Settings/SettingDialogBase.h"

namespace casino {

/// The older settings screen, which comes with the app.
class SettingDialog final : public SettingDialogBase {
public:
    SettingDialog();

    void show();
    void hide() override;

    void setId(std::int64_t id);
    void showFacebookName(std::string_view name);

private:
    void loadControls() override;
    void onSwitch(std::string_view key, bool on) override;
    void addContactButtons();
    void addButton(std::string_view name, Vec2 position, Callback<> action);
    void bindAskFriends();
    void loadFanPanel();
};

}
