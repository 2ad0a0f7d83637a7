#pragma once

#include "Controllers/Settings/LevelSpacedPrompt.h"

namespace casino {

/// The prompt to give the game an e-mail address.
class BindEmailControl final : public Singleton<BindEmailControl, LevelSpacedPrompt> {
public:
    BindEmailControl();

    void setBindStatus(const Value& lobbyData) { setStatus(lobbyData["email"]); }
    bool isOpen() override;

    static bool isEnableBindEmail(std::string_view address);
    /// False, and nothing is sent, when the text is no address.
    bool bindEmail(std::string_view address);

private:
    void showDialog() override;
};

}
