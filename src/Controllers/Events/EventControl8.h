#pragma once

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

class EventClaim8;

/// The month card: for as long as the card runs, the server hands out a daily claim of coins and VIP points.
class EventControl8 : public Singleton<EventControl8, EventControlInterface> {
public:
    static constexpr int kId = 8;
    static constexpr std::string_view kClaimLayout = "event/event8/claim/claim";

    /// What one claim pays.
    struct Claim {
        Coins pool = 0;
        int vip_points_delta = 0;
        int left_day = 0;
    };

    EventControl8() { id = kId; }

    static bool isHasRes();

    void handleLogin(const Value& record) override;
    void handleEventStart(const Value& record) override;
    void handleCollect(const Value& reply) override;

    /// The claim of the stored record.
    void showCollectDialog();
    /// A claim that came with the card's purchase.
    void handleOpenCollectDialog(const Value& collectData);
    /// Which of the cards runs.
    std::optional<int> getCurrentEventType() const;
    /// Whole days, so 0 on the last one; nothing once the card has run out.
    std::optional<int> getLeftDayNum() const;

private:
    /// Opens the dialog of a claim once: a purchase reply reaches both entries with the same claim.
    bool takeClaim(Value collectData, Claim& claim);
    void openClaim(const Claim& claim, Callback<> next = {});

    Ref<EventClaim8> dialog_;
    /// The claim of the latest login, until its pop-up has its turn; one pop-up waits for it at a time.
    Value pendingClaim_;
};

}
