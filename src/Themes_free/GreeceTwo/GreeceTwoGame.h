#pragma once

#include "Model/Symbol.h"
#include "UI/common/CollectJackpot.h"

namespace casino {
class Theme;
}

namespace casino::greece_two {

inline constexpr int kThemeId = 10001;

/// A collect meter of up to three stages, each with a symbol of its own. It has neither a bar nor a pool.
class GreeceTwoGame final : public CollectJackpot {
public:
    struct Stage {
        Symbol symbol;
        /// The counts at which the stage begins and is done.
        int min = 0;
        int max = 0;
        Ref<Node> slot = {};
    };

    /// The stages that a reply's items list, in order; an item with a damaged count is passed over.
    static List<Stage> readStages(const Value& items);

    GreeceTwoGame(Theme& machine, std::string folder, Vec2 position, std::string tip, List<Stage> stages);

    /// Whether this is the symbol of the stage that the count is in.
    bool collects(Symbol key) const { return curIndex_ && stages_[*curIndex_].symbol == key; }

    double setItemNum(int count, int total, bool animated = false) override;
    void collectItem(Vec2 start, Vec2 targetOffset, int count, int total) override;
    void setCollectValue(Coins, Coins) override {}
    double setPercent(double) override { return 0; }
    double progressTo(double) override { return 0; }

private:
    void loadControls() override;
    void drawStage(int index, int count);

    List<Stage> stages_;
    /// None for a player who came with a full meter.
    std::optional<int> curIndex_;
};

}
