#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// What the screens of the VIP card share: the art of the player's tier.
class VipCardScreen : public LayoutNode {
protected:
    /// `name` is that of a layout of the card.
    explicit VipCardScreen(std::string_view name);

    bool isTopTier() const;
    void showTierBackground();
    /// So that it stands out from that background.
    void tintForTier(std::string_view button);

    const int tier;
};

/// A dialog of the card. `callback` runs once it has closed.
class VipCardDialog : public VipCardScreen {
public:
    virtual void show();
    void hide() override;

protected:
    VipCardDialog(std::string_view name, Callback<> callback);

    void loadControls() override;
    /// The node "vip_N" of the player's tier, the only one that shows.
    Ref<Node> title() const;
    /// Binds a node with the children "button", "normal" and "press".
    void bindPressButton(Ref<Node> button, Callback<> action);
};

/// Presents the player's tier, and leads on to the points dialog.
class VipTierDialog : public VipCardDialog {
protected:
    using VipCardDialog::VipCardDialog;

    void loadControls() override;
};

class VipUpgradeDialog final : public VipTierDialog {
public:
    explicit VipUpgradeDialog(Callback<> callback = {}) : VipTierDialog("vipcard_3", std::move(callback)) {}

    void show() override;
};

class FirstEntryIntoVIPDialog final : public VipTierDialog {
public:
    explicit FirstEntryIntoVIPDialog(Callback<> callback = {}) : VipTierDialog("vipcard_4", std::move(callback)) {}
};

}
