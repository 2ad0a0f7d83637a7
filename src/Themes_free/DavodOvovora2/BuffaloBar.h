#pragma once

#include "Themes_free/features/LinkedCashFamily.h"

namespace casino::davod_ovovora2 {

inline constexpr int BUFFALO2_SUPER_COUNT = 25;

/// The count on the right, out of 25, which a buffalo runs up at each start game.
class BuffaloBar final : public LinkedProgress {
public:
    explicit BuffaloBar(Theme& owner) : theme_(owner) {}

    /// The frame's "ProjectNode_1", with its "label_count", its "others", its "effect" and its "clickArea".
    void attach(Ref<Layout> frame) override;
    /// Shows the bar again as it was, with the count.
    void showStep(int step) override;
    void flyTo(int, Vec2) override {}
    void toNextStep(int step) override { setCount(step, true); }
    Ref<Node> node() const override { return node_; }

    /// Nothing when that count shows already; a missing count shows the cap.
    void setCount(std::optional<int> count, bool animate);
    /// The buffalo runs for a jump of the count to that step. Gives the time until the count shows it.
    double run(int step);
    /// The length of that run.
    double runLength(int step) const;

private:
    /// The runs "2", "3" and "4", for jumps of that many; any other jump takes the first.
    int runFor(int step) const;

    Theme& theme_;
    Ref<Node> node_;
    Ref<Clip> buffalo_;
    std::optional<int> shown_;
};

}
