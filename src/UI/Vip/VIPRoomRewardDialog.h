#pragma once

#include "Controllers/Vip/VIPControl.h"
#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The reward wheel of the VIP room. A ticket sends its arrow round, until it stops on the prize that the server chose.
class VIPRoomRewardDialog final : public LayoutNode {
public:
    VIPRoomRewardDialog();

    void show();
    void hide() override { popOut(); }

private:
    void loadControls() override;
    void updateVipTickets();
    void playStartAnimaiton();
    void playDescEffect();
    void setBusy(bool busy);

    void onSpinStart();
    void holdPrize();
    void onSpinMiddle();
    void checkOutStatus();
    void onSpinEnd();
    void onCollectReward();

    void dealRewardResults();
    void giveLevel();
    void giveVipPoints(const Value& data);
    void playRespinAction();
    void playFlashAction();
    Ref<Node> addToken(std::string_view picture);

    VIPControl& ctl_ = VIPControl::getInstance();
    /// The dialog's own copy, which moves in step with what is on screen.
    VIPControl::Wheel wheel_;
    Ref<Node> arrow_;
    Ref<KeyListener> backKeyBlock_;
    double curAngle_ = 0;
    VIP_BONUS_ID curBonusId_ = VIP_BONUS_ID::NONE;
    /// The turns at full speed so far.
    int spinTime_ = 0;
    bool hintRunning_ = false;
    /// The coins that the server paid with its answer, until the arrow has shown them.
    HeldCoins prize_;
    Coins prizeAmount_ = 0;
};

}
