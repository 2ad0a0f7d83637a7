#pragma once

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

/// The Christmas gift that comes with each coin pack bought in the store: a share of the pack's base coins, drawn
/// once and kept until a gift has been collected.
class EventControl21 : public Singleton<EventControl21, EventControlInterface> {
public:
    static constexpr int kId = 21;
    static constexpr int kDefaultOrder = 10;

    void handleLogin(const Value& record) override;
    void showChristmasPuchaseGiftDialog(Callback<> next);

    /// The drawn share in percent, drawing one when there is none.
    int getRandomRatio();
    /// Draws a new share and forgets the chosen pack.
    int shuffleRatio();
    /// The share of a draw from 1 to 100.
    static int ratioOf(int draw);

    /// The gift in percent, once it is drawn, and the base coins of the pack being bought, of which it is a share.
    std::optional<int> ratio;
    std::optional<Coins> originCoins;
};

}
