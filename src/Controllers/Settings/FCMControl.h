#pragma once

#include "Controllers/Controller.h"

namespace casino {

struct Day3Bonus;

namespace FCM_KEYS {
inline constexpr const char* Day3Bonus = "fcm_type_day3bonus";
}

/// Bonuses that a push message left in the shell's key store.
class FCMControl : public Singleton<FCMControl> {
public:
    bool isFindKey(std::string_view key) const;
    void clearKey(std::string_view key);
    /// The stored payloads, oldest first. One that is not JSON is absent.
    List<Value> getValue(std::string_view key) const;
    /// Pays what is stored. `done` is called once: after the last dialog, or at once when there is none.
    void dealKey(std::string_view key, Callback<> done = {});

private:
    void init() override;
    void showBonuses(const List<Day3Bonus>& bonuses, const Callback<>& done);
};

}
