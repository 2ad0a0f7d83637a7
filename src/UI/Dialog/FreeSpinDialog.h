#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Free spins that the player may take now or leave for later.
struct FreeSpinGift {
    int gift_freespin = 0;
    Callback<> event_yes = {};
    Callback<> event_later = {};
};

/// The free-spin board of machines that have none of their own.
class FreeSpinDialog final : public LayoutNode {
public:
    FreeSpinDialog() : LayoutNode("longfreespin/freespin") {}

    /// The board for extra spins has no button: its caller hides it.
    void show(const FreeSpinData& data);
    void show(const FreeSpinGift& gift);
    /// The close event comes after the closing frames.
    void hide() override;

private:
    void loadControls() override;
    void open(std::string_view group, int lastFrame);
    void showMultiple(std::optional<int> multiple);

    bool showsMore_ = false;
};

}
