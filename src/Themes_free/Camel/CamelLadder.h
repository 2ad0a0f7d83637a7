#pragma once

#include "Themes_free/features/LinkedCashFamily.h"

namespace casino::camel {

/// The way to the palace beside the reels: one camel shows, a step further for each start game.
class Ladder final : public LinkedProgress {
public:
    static constexpr int kSuperStep = 10;

    explicit Ladder(Theme& owner) : theme_(owner) {}

    /// The frame's node "camels" holds the camels "1" to "11".
    void attach(Ref<Layout> frame) override;
    void showStep(int step) override { showCamelByIndex(step); }
    void showCamelByIndex(int step);
    /// The sand flies to the camel of that step.
    void flyTo(int step, Vec2 from) override;
    /// Only upward.
    void toNextStep(int step) override;
    Ref<Node> node() const override { return node_; }
    Node& camel(int step) const;

private:
    void raiseDust(int step);

    Theme& theme_;
    Ref<Node> node_;
    std::optional<int> index_;
};

}
