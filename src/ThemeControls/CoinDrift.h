#pragma once

#include "Prelude.h"

namespace casino {

/// Decides which differences between our balance and the server's are worth a report: a new one at once, the same
/// one a hundred times in a row at most, and none again that has once given way to another.
class CoinDrift {
public:
    enum class Verdict { Quiet, Report, GivenUp };

    Verdict note(Coins difference);
    int repeats() const { return lostCheckCnt_; }

private:
    Coins last_sub_coins_ = 0;
    List<Coins> errorLostList_;
    int lostCheckCnt_ = 0;
};

}
