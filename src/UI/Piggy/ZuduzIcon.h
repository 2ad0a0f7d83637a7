/*
 * Declares the header's pig, whose owner calls unlock(), showFullTips() and hidePrice() as the
 * piggy bank's state changes.
 */
#pragma once

#include "Controllers/Piggy/ZuduzControl.h"
#include "engine/layout/Layout.h"

namespace casino {

/// The pig in the header, with its lock and its two bubbles.
class ZuduzIcon final : public Layout {
public:
    ZuduzIcon() : Layout("zuduz/csb/tips1") {}

    void unlock() { lock_->setVisible(false); }
    void playCoinBurst();
    void showFullTips(const ZuduzControl::Piggy& piggy);
    void hidePrice();

private:
    struct Bubble {
        Ref<Node> node;
        // The resting position from the layout, to which show() returns the node first.
        Vec2 place;

        void show(double seconds) const;
    };

    void init() override;
    // Hides the named node and makes it fully transparent, ready for its first show().
    Bubble takeBubble(std::string_view name) const;
    void onPigTouched(bool began);
    void buy();

    Ref<Node> lock_;
    Bubble lockTip_;
    Bubble priceTip_;
};

}
