#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

/// Celebrates a large win: the amount counts up while the title climbs through the tiers, until the player skips.
class SuperBigwinDialog final : public LayoutNode {
public:
    enum class WinType { Big = 1, Mega, Super, Jackpot };

    /// The callback comes when the celebration is over.
    SuperBigwinDialog(Coins coins, WinType winType, Callback<> callback = {});

    /// By default above the reels, or in the current scene when it has none.
    void show(Ref<Node> parent = {});
    void hide() override;

    // For a machine that restyles its jackpot.
    Ref<Node> getLabelBg() const { return control("zituo"); }
    Ref<Node> getLabelLight() const { return control("zituo/deng1"); }
    Ref<Label> getLabel() const { return label_; }
    /// For a machine that lays its own plate under the amount: the backing is no longer seen, while its children keep
    /// their own opacity. Off by default.
    void clearLabelBg();

private:
    void loadControls() override;
    void onRetire() override;
    void addUpperLayer();
    void setStatus(int tier);
    void updateLabel();
    void showWin();
    void showParticle();
    void hideParticle();
    void allowSkip();
    void skip();
    void slideOut(double delay);
    bool isJackpot() const { return winType_ == WinType::Jackpot; }

    Coins coins_;
    WinType winType_;
    Callback<> callback_;
    /// The tier shown now, from 1.
    int status_ = 1;
    bool isExiting_ = false;

    Ref<Label> label_;
    /// Above the whole scene: the particles and the skip button.
    Ref<Node> upper_;
    Ref<TouchListener> upperListener_;
    Ref<Node> particleParent_;
    Ref<Node> skip_;
};

}
