#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Tells which account is used, or asks whether to log out.
class FacebookTip : public LayoutNode {
public:
    enum class Kind { Account, Logout };

    explicit FacebookTip(Kind kind = Kind::Account);

    /// Only the account tip uses the name.
    void show(std::string_view playerName = {});

private:
    void loadControls() override;

    Kind kind_;
};

}
