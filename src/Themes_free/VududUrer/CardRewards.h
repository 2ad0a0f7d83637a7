#pragma once

#include "Model/HeldCoins.h"
#include "Model/Theme/Theme.h"

#include <deque>

namespace casino::vudud_urer {

class ThemeVududUrer;

/// A set's place among the sets of its page, from 1.
int setPlaceInPage(int set);

/// What a card pack brings beside its cards, played one after the other on the album: coins for duplicate cards,
/// then each completed set, each held until its layer is collected (the server has paid them already); and last a
/// completed page, which hands on to its bonus and free spins.
class CardRewards {
public:
    explicit CardRewards(ThemeVududUrer& machine) : machine_(machine) {}

    /// After a pack's reveal: its cards go into the album, and its rewards follow. `done` runs when they end with the
    /// album, and not when a completed page hands on to its bonus and free spins.
    void handOver(Value record, Callback<> done = {});
    bool running() const { return running_; }

private:
    void checkCardPrice(Value record);
    void celebrateSet(const Value& reward, Callback<> then);
    void playPage(const Value& reward);
    void showComDulLayer(const Value& reward, Callback<> then);
    void showComSetLayer(const Value& reward, Callback<> then);
    void showComSetAndDulLayer(const Value& reward, Callback<> then);
    void showLayer(std::string_view layout, const Value& reward, double offset, Callback<> then);
    void finish();

    ThemeVududUrer& machine_;
    std::deque<HeldCoins> held_;
    Callback<> done_;
    bool running_ = false;
};

}
