#pragma once

#include "UI/Vip/VipCardDialog.h"

namespace casino {

/// The home of the VIP card: the tier, the way to the next one, and an introduction in four steps.
class VipPointsDetail final : public VipCardDialog {
public:
    explicit VipPointsDetail(Callback<> callback = {});

private:
    void loadControls() override;
    void showPoints();
    void bindStep(int step);
    /// 0 for none. While a step shows, the dialog's own buttons rest.
    void showStep(int step);
    void finishIntroduction();
    void showBenefits();
};

}
