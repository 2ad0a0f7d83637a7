// LoginControl's local store.

#include "Controllers/Login/LoginControl.h"

#include "Model/Database.h"

namespace casino {
namespace {

/// The account that last logged in on this device.
constexpr const char* kLastUserKey = "last_user_id";

// The theme id follows the prefix directly here, while respinKey() puts an underscore between:
// theme 12 gives "bonus_game_data12" and "respin_game_data_12". Changing either format would leave
// records already on the device out of reach.
std::string bonusKey(int themeId) {
    return fmt::format("{}{}", BONUS_GAME_DATA, themeId);
}

std::string respinKey(int themeId) {
    return fmt::format("{}_{}", RESPIN_GAME_DATA, themeId);
}

}

void LoginControl::saveDBWithKey(std::string_view key, const Value& value) {
    database_->set(key, value);
}

Value LoginControl::getDBWithKey(std::string_view key) const {
    return database_->get(key);
}

// There is one spin record for the whole store, not one for each theme, which is why a change of
// account has to clear it.
void LoginControl::saveSpinIndex(const Value& record) {
    saveDBWithKey(DB_KEY_SPININDEX, record);
}

void LoginControl::saveBonus(int themeId, const Value& record) {
    saveDBWithKey(bonusKey(themeId), record);
}

Value LoginControl::getBonus(int themeId) const {
    return getDBWithKey(bonusKey(themeId));
}

void LoginControl::saveRespinData(int themeId, const Value& record) {
    saveDBWithKey(respinKey(themeId), record);
}

Value LoginControl::getRespinData(int themeId) const {
    return getDBWithKey(respinKey(themeId));
}

void LoginControl::saveCardsUnUseList(const Value& cards) {
    saveDBWithKey(THEME_CARDS_DATA, cards);
}

Value LoginControl::getCardsUnUseList() const {
    return getDBWithKey(THEME_CARDS_DATA);
}

/// The server may hand out another account unasked. Its next login must not acknowledge the old account's spin.
void LoginControl::forgetOtherAccountsSpin(const Value& reply) {
    const Value lastUser = getDBWithKey(kLastUserKey);
    if (lastUser == reply["user_id"]) return;
    // With no stored account there is nobody else's spin to forget, so the record stays and only
    // the id is written. If the stored id is 7 and the reply says 9, the spin is cleared and 9
    // takes the place of 7.
    if (lastUser) saveSpinIndex({});
    saveDBWithKey(kLastUserKey, reply["user_id"]);
}

}
