#pragma once

// Player records that the classic machine's ticker names as jackpot winners.

#include "Prelude.h"

namespace casino {

struct OrvaneFbRecord {
    /// Digits; "1" for a player without a social account.
    std::string facebook_id;
    std::string facebook_name;
    std::string package;
    std::string user_id;
};

const List<OrvaneFbRecord>& orvane_fb();

}
