#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

/// The sale that greets a player in the lobby.
// TODO(promotions): not built yet; behaves as a closed feature.
class LobbyPromotionDialog : public SaleDialog {
public:
    static Owned<LobbyPromotionDialog> tryShow(std::string_view kind) { return {}; }
    static void cleanLoginShowCnt() {}
};

}
