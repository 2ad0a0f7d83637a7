/*
 * A settings screen that opens and closes by pop animations and supplies what its base leaves
 * open: building the controls and reacting to a switched setting.
 */
#pragma once

#include "UI/Settings/SettingDialogBase.h"

namespace casino {

/// The current settings screen, which needs a pack.
class NewSettingDialog final : public SettingDialogBase {
public:
    static constexpr std::string_view kLayout = "newoptions/option";

    NewSettingDialog();

    void show() { popIn(); }
    void hide() override { popOut(); }

private:
    void loadControls() override;
    void onSwitch(std::string_view key, bool on) override;
    void showProfileName();
    void loadFanPanel();
    void contactUs();
};

}
