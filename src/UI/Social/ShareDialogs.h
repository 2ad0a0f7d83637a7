#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

class ThemeControl;

/// What both win-share prompts record once the player has shared.
struct ShareRecord {
    /// The player shared this type at least once, and today.
    static void recordShare(std::string_view shareType, ThemeControl* spins);
};

/// Offers to share a mega win or a jackpot, with the amount won.
class FacebookShareDialog final : public LayoutNode {
public:
    /// Empty, and the pack is asked for, while its layout is missing.
    static Owned<FacebookShareDialog> tryCreate(Ref<ThemeControl> spins, std::string shareType);

    FacebookShareDialog(Ref<ThemeControl> spins, std::string shareType);

    void showAction(Coins coins);
    void shareBtnCallFunc();
    void closeAction();
    void hide() override { closeAction(); }

private:
    void loadControls() override;

    Ref<ThemeControl> spins_;
    std::string shareType_;
    Ref<ColorLayer> backdrop_;
};

/// A slide-in that offers to share a big win or a five of a kind, and leaves by itself.
class CommonShareDialog final : public LayoutNode {
public:
    static constexpr double kStaySeconds = 3;

    static Owned<CommonShareDialog> tryCreate(Ref<ThemeControl> spins, std::string shareType);

    CommonShareDialog(Ref<ThemeControl> spins, std::string shareType);

    void showAction();
    void shareBtnCallFunc();
    /// The play screen under it stays usable.
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;

    Ref<ThemeControl> spins_;
    std::string shareType_;
};

}
