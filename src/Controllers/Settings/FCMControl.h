#pragma once

#include "Controllers/Controller.h"

namespace casino {

namespace FCM_KEYS {
inline constexpr const char* Day3Bonus = "fcm_type_day3bonus";
}

/// Bonuses that a push message left for the player.
// TODO(push bonus): not built yet; behaves as a closed feature.
class FCMControl : public Singleton<FCMControl> {
public:
    bool isFindKey(std::string_view key) const { return false; }
    void dealKey(std::string_view key, Callback<> done = {}) { done(); }
};

}
