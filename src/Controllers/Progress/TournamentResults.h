#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Tells the player of the prize from a finished tournament.
class TournamentResults : public Singleton<TournamentResults> {
public:
    struct Result {
        std::string txt;
        Coins coins = 0;
        /// Runs when the player claims the prize, by either button.
        Callback<> event;
    };

    void show(const Result& result);
};

}
