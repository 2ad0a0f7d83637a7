#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The log collector.
// TODO(analytics): not built yet; behaves as a closed feature.
class Splunk : public Singleton<Splunk> {
public:
    enum class Loading {
        recv_login,
        recv_enter_lobby,
        dl_login_res,
        dl_sale_res,
        dl_icon_res,
        show_welcom,
        welcom_click,
        show_lobby,
        click_lobby_bonus,
        enter_theme,
        first_spin,
    };

    /// Posts a map of numbers and texts, with who the player is.
    static void send(const Value& fields) {}
    static void sendErrorData(std::string_view text) {}
    /// Reports how far a brand-new player has come.
    static void checkLoading(Loading stage) {}
};

}
