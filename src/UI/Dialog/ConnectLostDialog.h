#pragma once

#include "UI/common/ImageDialog.h"

namespace casino {

/// Tells the player that the connection is gone. Either button starts a new login; there is no other way out.
class ConnectLostDialog final : public ImageDialog {
public:
    /// Changes nothing when it is up already.
    void show() override;
    void hide(bool = false) override {}

private:
    void initLayout() override;
    void addButton(std::string_view name, Vec2 position, const std::string& normal, const std::string& pressed);
};

}
