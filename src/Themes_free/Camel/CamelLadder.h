#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {
class Theme;
}

namespace casino::camel {

/// The way to the palace beside the reels: one camel shows, a step further for each start game.
class Ladder {
public:
    static constexpr int kSuperStep = 10;

    explicit Ladder(Theme& owner) : theme_(owner) {}

    /// The node holds the camels "1" to "11".
    void attach(Ref<Node> ladder);
    void showCamelByIndex(int step);
    /// Only upward.
    void toNextStep(int step);
    Node& camel(int step) const;

    Ref<Node> node;

private:
    void raiseDust(int step);

    Theme& theme_;
    std::optional<int> index_;
};

}
