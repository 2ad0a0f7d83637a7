#pragma once

#include "Model/HeldCoins.h"
#include "Model/Theme/Theme.h"

#include <deque>

namespace casino::vudud_urer {

class ThemeVududUrer;

/// A set's place among the sets of its page, from 1.
int setPlaceInPage(int set);

/// What a card pack brings beside its cards, played one after the other on the album: coins for duplicate cards,
/// then each completed set. The server has paid them already; each is held until its layer is collected.
class CardRewards {
public:
    explicit CardRewards(ThemeVududUrer& machine) : machine_(machine) {}

    /// After a pack's reveal: its cards go into the album, and its rewards follow.
    void handOver(Value record, Callback<> done = {});
    bool running() const { return running_; }

private:
    void checkCardPrice(Value record);
    void celebrateSet(const Value& reward, Callback<> then);
    void showLayer(std::string_view layout, const Value& reward, double offset, Callback<> then);
    void finish();

    ThemeVududUrer& machine_;
    std::deque<HeldCoins> held_;
    Callback<> done_;
    bool running_ = false;
};

}
