#pragma once

#include "UI/common/CollectCoinsDialog.h"

namespace casino {

/// Pays the free pack of the buy-eight-get-one offer.
class ExtraSaleRewardDialog final : public CollectCoinsDialog {
public:
    explicit ExtraSaleRewardDialog(Coins reward);

private:
    void loadControls() override;
};

}
