/*
 * Derives test groups from the remainder of the user id, so a player stays in the same group.
 * Without an id the remainder is 0, which counts as even.
 */
#include "Utils/ABTestTool.h"

#include "Edition.h"
#include "Model/User.h"

namespace casino::ABTestTool {
namespace {

int userIdModulo(int divisor) {
    return floorMod(User::getInstance().user_id.value_or(0), divisor);
}

}

bool LEVELUP_OTA_SHOW::if_A() {
    return userIdModulo(2) == 0;
}

bool NEWUSER_POPUP_UNLOCK::if_B() {
    return userIdModulo(2) == 1;
}

bool NEWUSER_POPUP_UNLOCK::skipsUnlockDialog(int level) {
    constexpr int kFirstLevelOutsideTest = 16;
    constexpr int kLevelAlwaysShown = 7;
    return edition().has(EditionFlag::Orvane) && if_B() && level < kFirstLevelOutsideTest && level != kLevelAlwaysShown;
}

bool MOD_OPENTOALL_LEVEL::ifOrvane() {
    return edition().has(EditionFlag::Orvane);
}

bool CLOSE_OPEN_ADSPOPUP::ifClosePop() {
    return false;
}

bool DELAY_ADS::ifDelayADS() {
    // Remainders 0 and 1 are the ids ending in 0 or 1; the first week is not checked here.
    return userIdModulo(10) <= 1 && edition().has(EditionFlag::Orvane);
}

}
