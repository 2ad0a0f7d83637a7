#pragma once

#include "Controllers/Footer/PayWheelData.h"
#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class PayWheelPanel;

/// The mega bonus: a free spin, and then the offer of one on the golden wheel. Both results are known beforehand.
class PayWheelDialog final : public LayoutNode {
public:
    /// `freeWin` holds what the free wheel pays.
    PayWheelDialog(PayWheelData data, Price price, HeldCoins freeWin);

    void show();
    void hide() override;

private:
    /// The frames of one wheel's part of the timeline.
    struct Frames {
        int spinFrom, spinTo, resultFrom, resultTo;
    };

    void loadControls() override;
    void onExit() override;
    void bindBubbles(Node& panel);
    void armSpin(Frames frames, Callback<> onCollect);
    void showResult(Frames frames, Callback<> onCollect);
    void collectFreeWheel();
    void collectGoldenWheel();
    void fadeAway(double fadeTime, double hideDelay);

    void changeTurn();
    void addStampBadge();
    void showAreYouSure();
    void armBuy(Ref<Control> button, bool isSecondChance);
    void buy(Ref<Control> button, bool isSecondChance);
    /// Shuts the way out for that long.
    void holdClose(double seconds);
    void onVerified();
    void logStep(const char* key, int step) const;

    PayWheelData data_;
    Price price_;
    HeldCoins freeWin_;
    Ref<Node> nowPanel_;
    Ref<PayWheelPanel> wheel_;
    /// The close button, or the refusal while the confirmation shows.
    Ref<Control> btn_close_;
    Ref<Layout> confirmation_;
    bool paySuc_ = false;
};

}
