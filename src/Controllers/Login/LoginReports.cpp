// LoginControl's log codes and local notifications.

#include "Controllers/Login/LoginControl.h"

#include "Config.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "Utils/Screens.h"
#include "plugins/Nuvi.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr double kHour = 3600;

struct Reminder {
    const char* title;
    const char* text;
};

struct EventReminder {
    int eventId;
    /// How long before the event's end it shows.
    double lead;
    Reminder reminder;
};

constexpr EventReminder kEventReminders[] = {
    {1,
     16 * kHour,
     {"30th LEVEL BLAST!",
      "Hurry up! Do not miss the chance to win 30,000,000 Free Bonus! Tap here to complete your challenge NOW!"}},
    {2,
     8 * kHour,
     {"Special offer just for you!", "BUY 1 GET 1 FREE sale is still on. Don't miss out on this great deal!"}},
};

const List<Reminder> kWheelReminders{
    {"SPIN THE WHEEL BONUS!", "Your luck is just one tap away :)"},
    {"SPIN THE WHEEL BONUS!", "Spin it NOW before it cools down..."},
    {"SPIN THE WHEEL BONUS!", "The Onyx Wedge could be yours!"},
    {"SPIN THE WHEEL BONUS!", "Land on the Onyx Wedge for a HUGE PRIZE!"},
};

const List<Reminder> kDailyBonusReminders{
    {"DAILY BONUS is READY!", "Everything else can wait...:)"},
    {"DAILY BONUS is ready!", "Collect NOW & let the good times roll..."},
    {"DAILY BONUS is ready!", "Yes!! You deserve some FUN right NOW"},
    {"DAILY BONUS is HERE :)", "Woohoo! Grab it while it's HOT!"},
};

void schedule(const Reminder& reminder, double delay) {
    quor::newAddNotification(reminder.title, reminder.text, delay);
}

Value numbersAsTexts(const Value& data) {
    if (!data.isTable()) return data.optText();
    Value texts = Value::map();
    for (const auto& [key, value] : data.entries())
        texts.set(key, value.optText());
    return texts;
}

}

void LoginControl::addLog(std::string_view code, const Value& data) {
    Nuvi::getInstance().log(code, numbersAsTexts(data));
}

// Sends K02 with the seconds since the game started as a bare number, then K0S with a snapshot of
// the player. Both pass through addLog(), so the numbers leave as texts.
void LoginControl::logLeaving() {
    const User& user = User::getInstance();
    addLog("K02", unixTime() - quor::GameStartTime());
    addLog("K0S", Value::map({{"done", 0},
                              {"level", user.level},
                              {"coins", user.coins},
                              {"maxrev", maxWinCoins},
                              {"vip", user.vip_level}}));
}

void LoginControl::addNotications() {
    // Without a user id nothing is scheduled. The preference defaults to 1, so a player who has
    // not changed the setting gets reminders.
    if (!User::getInstance().user_id || preferences().getInt("notification", 1) != 1) return;

    // An event that reports no time left counts as 0 and is skipped, because each lead is
    // positive. With 20 hours left and a lead of 16, the reminder is due in 4 hours. With exactly
    // 16 left the strict comparison schedules none, so a delay is never zero or negative.
    for (const auto& [eventId, lead, reminder] : kEventReminders)
        if (const double left = EventControl::getInstance().getLeftTime(eventId).value_or(0); left > lead)
            schedule(reminder, left - lead);

    const auto wheel = LobbyFooterControl::getInstance().getSpecialBonusInfo();
    // The delay is the countdown itself, so the notification is due when the countdown ends. One
    // that has already ended schedules nothing.
    if (wheel.secondsLeft > 0 && wheel.nextMegaBonusTime) schedule(rng().pick(kWheelReminders), wheel.secondsLeft);
    // This delay is fixed at one hour from now and does not depend on any countdown.
    if (StoreControl::getInstance().hasDailyBonus) schedule(rng().pick(kDailyBonusReminders), kHour);
}

}
