#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The rewards of a collected mission or chest, one page at a time. `event` runs when the last page has gone.
class DailyMissionPrize final : public LayoutNode {
public:
    enum class PageType { Opening = -1, Overview = 0, MissionPoints = 1, Coins = 2, LoyaltyPoints = 4 };
    struct Page {
        PageType type;
        std::int64_t amount = 0;
    };

    explicit DailyMissionPrize(Callback<> onClose);

    /// The pages that a reply of "collect_mission_reward" gives.
    static std::vector<Page> pagesOf(const Value& reply);

    void show(const Value& reply);
    void jumpToNextPage();
    void hide() override;

private:
    void loadControls() override;
    void openPage(const Page& page);
    void addDoublePrizeTag();

    std::vector<Page> pages_;
    std::size_t current_ = 0;
    bool blocked_ = true;
};

}
