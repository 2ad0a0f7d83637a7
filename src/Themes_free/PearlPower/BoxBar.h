#pragma once

#include "Themes_free/features/LinkedCashFamily.h"

namespace casino::pearl_power {

/// Ten boxes beside the reels: each start game brings a key to the next one, and the tenth opens the chest.
class BoxBar final : public LinkedProgress {
public:
    static constexpr int kBoxes = 10;

    explicit BoxBar(Theme& owner) : theme_(owner) {}

    /// Beside the frame: the layout "theme_frame/jackpot_baoxiang", whose "ProjectNode_1" to "ProjectNode_10" each
    /// have a "closed" and an "open" look and a "key".
    void attach(Ref<Layout> frame) override;
    void showStep(int step) override { setCount(step); }
    /// The key flies from the reels to the box of that step.
    void flyTo(int step, Vec2 from) override;
    void toNextStep(int step) override { updateBoxAction(step); }
    Ref<Node> node() const override { return node_; }

    /// Boxes 1 to `count` are open with their key.
    void setCount(int count);
    void updateBoxAction(int count);

private:
    Node& box(int n) const;
    Vec2 keyOf(int n) const;

    Theme& theme_;
    Ref<Node> node_;
    Ref<Clip> key_;
};

}
