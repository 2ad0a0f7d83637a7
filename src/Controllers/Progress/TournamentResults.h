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

    /// Adds a result to those waiting to be shown, unless one of that tournament waits already: a login after a lost
    /// connection tells again of the results that a push has brought.
    static void queue(List<Value>& waiting, const Value& result);
};

}
