#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class TourFooterView;

enum class TourLobbyControl_FLAGS { TOUR = 1, HISTORY = 2, HELP = 3 };

/// The tournament lobby: polls the running tournaments, keeps the history and switches the three tabs. One for each
/// visit to the lobby scene.
class TourLobbyControl : public Object {
public:
    using Tab = TourLobbyControl_FLAGS;

    void setContentView(Node& content);
    void setFooter(TourFooterView& footer);
    void enterTab(Tab tab);
    Value getDataByTab(Tab tab);
    void reloadData(Tab tab);
    void oncmd(std::string_view cmd, const Value& data);
    void onExit();

    /// The seconds until the next poll, as of now.
    double nextPollDelay() const;

    Value lobbyData = Value::map();
    std::optional<Value> historyData;
    std::optional<Tab> flag;
    bool refreshing = false;

protected:
    void init() override;

private:
    void refresh();
    Owned<Node> makeView(Tab tab);

    Ref<Node> content_;
    Ref<TourFooterView> footer_;
    Ref<Node> view_;
    /// When the unanswered poll went out.
    double sentAt_ = 0;
};

}
