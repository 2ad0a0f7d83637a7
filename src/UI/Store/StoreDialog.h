#pragma once

#include "Model/StoreItems.h"
#include "UI/Store/StoreScreen.h"

namespace casino {

/// The first store: six buttons, in the art of the running sale, above a bar that offers the month card.
class StoreDialog final : public StoreScreen {
public:
    StoreDialog();

    void show(Callback<> onClose = {}) override;
    void hide() override { hide(false); }
    /// Only the close button and the back key lead on to a sale offer.
    void hide(bool fromClose);

    /// Keeps `event2TimerLabel` at the time that event 2 has left.
    void refreshEvent2Time();

    // Set by the event that adorns the store.
    Ref<Label> event2TimerLabel;
    Ref<Node> event9Modify;
    Ref<Node> modify1;

private:
    void loadControls() override;
    void letEventAdorn();
    void loadData();
    void highlight(int position, double ratio);
    void addBuyEightCounters();
    void initEvents();
    void startPurchase(const StoreItem& pack);
    void offerSale() const;

    static bool checkShowMonthCard();
    void checkAddMonthCard();
    void setMonthCardData(const Node& bar);
    void toBuyMonthCard();

    Ref<Node> button(int position) const;

    Ref<Node> rootPanel_;
    /// The newer layout stands a little differently around the month card's bar.
    bool isNewStore_ = false;
    List<StoreItem> items_;
    List<Ref<Node>> shouldFadeNodes_;
    Callback<> callback_;
};

}
