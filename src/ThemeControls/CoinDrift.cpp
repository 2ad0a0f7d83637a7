/*
 * Compares each difference with the last one and with those already retired.
 */
#include "ThemeControls/CoinDrift.h"

namespace casino {

CoinDrift::Verdict CoinDrift::note(Coins difference) {
    constexpr int kMostRepeats = 100;
    const bool listed = errorLostList_.contains(difference);
    if (difference != 0 && !listed && difference == last_sub_coins_) {
        // The 101st in a row gives up.
        if (++lostCheckCnt_ >= kMostRepeats) return Verdict::GivenUp;
    } else if (!listed) {
        lostCheckCnt_ = 0;
        // Differences of 5, 0, 5 give Report, Quiet, Quiet: the zero retires 5.
        if (last_sub_coins_ != 0 && !errorLostList_.contains(last_sub_coins_)) errorLostList_.push(last_sub_coins_);
    }
    last_sub_coins_ = difference;
    return difference != 0 && !listed ? Verdict::Report : Verdict::Quiet;
}

}
