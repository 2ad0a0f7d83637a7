#pragma once

#include "Controllers/Progress/TaskCompleteSale.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The one-off coin pack offered after the day's task reward, with a page that asks before the player leaves.
class TaskCompleteForSaleDialog final : public LayoutNode {
public:
    static constexpr const char* kBuyTag = "TaskCompleteForSale";

    TaskCompleteForSaleDialog();

    void show(int spins, SaleBracket bracket);
    void hide() override;

private:
    void loadControls() override;
    void fill(int spins, SaleBracket bracket, const TaskSaleOffer& offer);
    void buy();
    void toConfirmation(bool sound);
    void backToSale(bool sound);

    Ref<Node> sale_;
    Ref<Node> confirmation_;
    TaskSaleOffer offer_;
    bool confirming_ = false;
};

}
