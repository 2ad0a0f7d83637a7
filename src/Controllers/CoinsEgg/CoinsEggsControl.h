#pragma once

#include "Controllers/Controller.h"

namespace casino {

class CoinsEggNode;

/// The state of the egg machine, which gives an egg with a coin prize for each ticket. No screen opens it at present.
class CoinsEggsControl : public Singleton<CoinsEggsControl> {
public:
    static constexpr int kTiers = 4;

    struct Tier {
        /// Part of the names of its pictures.
        std::string_view colour;
        Coins prize;
        std::string_view worth;
    };
    static const Tier& tier(int number);

    void setUI(Ref<CoinsEggNode> machine) { ui_ = std::move(machine); }
    /// Also takes the lobby's reply and the verification of a ticket pack.
    void oncmd(std::string_view command, const Value& payload);
    void useTicket();

    /// The seconds until the pile is refilled; 0 when that is not pending.
    int next_time = 0;
    int tickets = 0;
    /// The tier that the next draw gives.
    int next_egg = 1;
    /// The eggs of each tier in the pile, now and after the refill.
    List<int> eggs_count{10, 7, 2, 1};
    List<int> addEnd{10, 7, 2, 1};

private:
    void init() override;
    void readState(const Value& block);

    Ref<CoinsEggNode> ui_;
};

}
