#pragma once

#include "Controllers/Events/EventControlInterface.h"
#include "Model/HeldCoins.h"

#include <cstdint>
#include <map>

namespace casino {

class ThemeControl;

inline constexpr const char* EVENT_START = "event_start";
inline constexpr const char* EVENT_STOP = "event_stop";
inline constexpr const char* EVENT_OTHER = "event_other";
inline constexpr const char* COLLECT_EVENT_BONUS = "collect_event_bonus";

/// Keeps one record for every running event and hands the server's event messages and the lobby, machine, spin,
/// back-key and level-up moments to the controller of each event id.
class EventControl : public Singleton<EventControl> {
public:
    /// The controller of an id, asked anew each time, so that one that declines now may serve later.
    EventControlInterface& getSubInstance(int eventId) const;

    /// Fills `type` and `pool` with 0 where absent, stamps `startTime` (now without one) and stores the record under
    /// its `event`, in place of any earlier one. The record itself is changed.
    void setEvent(const Value& record, std::optional<double> startTime = {});
    /// The stored record, shared; absent without one.
    Value getEvent(int eventId) const;
    void removeEvent(int eventId);
    /// `left_time` less the seconds since the record was stored; nothing without a record. It may be below 0.
    std::optional<double> getLeftTime(int eventId) const;
    static std::optional<double> leftTimeOf(const Value& record);

    void oncmd(std::string_view command, const Value& data);

    void onEnterLobby();
    void onExitLobby();
    /// True when an event took the lobby's pop-up chain and will call `next`.
    bool tryShowEventStart(Callback<> next);
    void onEnterTheme(Ref<ThemeControl> control);
    void onExitTheme();
    void handleSpinEvent(ThemeControl& control, const Value& records);
    /// True when an event took the back key.
    bool tryExitGame();
    /// The event of a level-up record; `next` runs exactly once, when the event is done with the player.
    void handleEvent(const Value& record, Callback<> next);
    /// A level's event record comes in a balance that has its credited coins already (`creditedWith`): from that
    /// balance on they are held for the event's screens. A record held once stays held as it was.
    void holdCredited(const Value& record);
    /// What paying a record's credited coins adds to the balance now, once: what was held for it, unless a later
    /// session's balance has brought it; a record that was never held pays all of them.
    Coins takeCredited(const Value& record);

    /// The spin controller of the machine being played.
    Ref<ThemeControl> themeCtl;
    /// Set from the first lobby entry or machine on; an event that starts before waits for the login pop-ups.
    bool isAfterLogin = false;

private:
    void init() override;
    void initPotpCmd();
    void onLogin(const Value& reply);
    void onPurchase(const Value& reply);
    void onCollect(const Value& reply);
    void offerQuestJackpotCoins(Coins coins);
    EventControlInterface& controllerOf(const Value& record) const;
    /// The controllers of the stored records, in id order; the visit order does not matter.
    List<EventControlInterface*> storedControllers() const;

    std::map<int, Value> eventList_;
    /// The credited coins held for the event's screens, by the mark that their records carry.
    std::map<std::int64_t, HeldCoins> heldCredits_;
    std::int64_t lastHeld_ = 0;
};

}
