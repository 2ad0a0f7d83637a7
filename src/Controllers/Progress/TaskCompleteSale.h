#pragma once

#include "Model/Numbers.h"
#include "Prelude.h"

namespace casino {

/// The spin bracket that an offer of the task-complete sale falls in: its bound and the second number beside it.
struct SaleBracket {
    int bound = 0;
    int second = 0;
};

/// The pack that the sale offers.
struct TaskSaleOffer {
    Price fullPrice;
    Price salePrice;
    int discount = 0;
    /// The two further percentages that the page shows beside the discount.
    int secondPercent = 0;
    int thirdPercent = 0;
    Coins coins = 0;
};

/// Decides by chance whether to offer the sale: the fewer spins today and the larger the task reward, the likelier.
std::optional<SaleBracket> isShowSaleAfterCompleteDailyTask(std::optional<int> spinsToday, std::optional<Coins> reward);
/// Draws the pack for a VIP level; nothing for a level without offers.
std::optional<TaskSaleOffer> chooseTaskSaleOffer(int vipLevel, int level);

}
