#pragma once

#include "Controllers/Events/EventControlInterface.h"
#include "engine/Node.h"

namespace casino {

class EventLobbyIcon4;

/// The diamond tournament: the player joins for a while, free or paid, the server ranks the diamonds that the spins
/// of that while earn, and pays prizes by place at the end.
class EventControl4 : public Singleton<EventControl4, EventControlInterface> {
public:
    static constexpr int kId = 4;
    static constexpr int iconVesselId = 2;
    static constexpr std::string_view iconName = "EventIcon4";
    static constexpr double showInterval = 600;
    static constexpr const char* claimCmd = "collect_event_bonus";

    enum class PopWin { INTRODUCE = 1, THANK = 2, CLAIM = 3 };
    enum class Button { btnJOINFREE = 1, btnJOINC99 = 2, btnSPINNOW = 3, btnGOODLUCK = 4 };

    /// What the dialogs' main button shows and does.
    struct GotoConfig {
        std::string_view art;
        Button kind;
    };
    static GotoConfig tbGotoConfig(Button kind);

    EventControl4() { id = kId; }

    /// Level 5 and the dialogs' art.
    bool legal() const override;

    void handleLogin(const Value& record) override;
    void handleEventStart(const Value& record) override;
    void handleEventStop(const Value& data) override;
    void handleEventOther(const Value& data) override;
    void onEnterLobby() override;
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override { themeCtl.reset(); }
    void handleSpinEvent(ThemeControl& control, const Value& record) override;

    /// The main button for the stored record and the clock; nothing once the tournament is over.
    std::optional<Button> getBtnType() const;
    /// The same as though the player were not joined.
    std::optional<Button> getJoinBtnType() const;
    /// Runs a button's action; `close` closes its dialog.
    void runAction(Button kind, Callback<> close);

    void showEventStart(const Value& record, Callback<> next = {});
    Ref<EventLobbyIcon4> showEventLobbyIcon();
    Ref<EventLobbyIcon4> getLobbyIcon();
    void removeLobbyIcon();
    void resetStartTime_2();

    Ref<ThemeControl> themeCtl;
    double showTime = preciseTime();

    /// Marks a prize claimed in this run, and tells whether it was not yet.
    bool takePrize(const Value& prizeId);
    bool isClaimed(const Value& prizeId) const { return claimed_.contains(prizeId.toJson()); }

private:
    std::optional<Button> btnTypeOf(bool joined) const;
    void refreshIcon();
    void payPrizes(const Value& prizes);
    /// The thank dialog of a participation that is over, once the machine's spin or round is.
    void thankForParticipation(Button kind);

    /// The prizes claimed in this run: a login may list one again before its claim has reached the server.
    List<std::string> claimed_;
};

}
