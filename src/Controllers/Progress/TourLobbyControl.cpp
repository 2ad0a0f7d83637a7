#include "Controllers/Progress/TourLobbyControl.h"

#include "Model/User.h"
#include "UI/Progress/TourLobbyScene.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr const char* kLobbyCmd = "enter_tournament_lobby";
constexpr const char* kHistoryCmd = "tournament_history";
constexpr double kPollEvery = 5;
constexpr double kLeastPause = 1;
constexpr double kAfterEnd = 2;
/// A poll that has had no answer for this long is taken as lost, so that the lobby polls again.
constexpr double kLostAfter = 15;

double nowSeconds() {
    return static_cast<double>(unixTime());
}

}

void TourLobbyControl::init() {
    quor::potp().registerCmds({kLobbyCmd, kHistoryCmd},
                              call([this](std::string_view cmd, const Value& data) { oncmd(cmd, data); }));
    TimerCallFunc::getInstance().addCallFunc(call([] { User::getInstance().checkShowTournament(); }), 1);
}

void TourLobbyControl::setContentView(Node& content) {
    content_ = content;
    refresh();
}

void TourLobbyControl::setFooter(TourFooterView& footer) {
    footer_ = footer;
    footer.setControl(*this);
}

double TourLobbyControl::nextPollDelay() const {
    double pause = kPollEvery;
    const double started = lobbyData["startTime"].asDouble();
    for (const Value& tournament : lobbyData["tournament_list"])
        pause = std::min(pause, tournament["tournament_time_left"].asDouble() - (nowSeconds() - started - kAfterEnd));
    return std::max(pause, kLeastPause);
}

void TourLobbyControl::refresh() {
    if (!content_) return;
    if (refreshing && nowSeconds() - sentAt_ >= kLostAfter) refreshing = false;
    if (!refreshing) {
        refreshing = true;
        sentAt_ = nowSeconds();
        quor::potp().send(kLobbyCmd, Value::map());
    }
    content_->after(nextPollDelay(), call([this] { refresh(); }));
}

void TourLobbyControl::oncmd(std::string_view cmd, const Value& data) {
    if (cmd == kLobbyCmd) {
        refreshing = false;
        lobbyData = Value::map({{"tournament_list", data["tournament_list"] ? data["tournament_list"] : Value::list()},
                                {"startTime", unixTime()}});
        if (!flag) return enterTab(Tab::TOUR);
        return reloadData(Tab::TOUR);
    }
    if (cmd == kHistoryCmd) {
        historyData = data["tournament_history_list"] ? data["tournament_history_list"] : Value::list();
        reloadData(Tab::HISTORY);
    }
}

Value TourLobbyControl::getDataByTab(Tab tab) {
    switch (tab) {
    case Tab::TOUR: return lobbyData;
    case Tab::HISTORY:
        if (!historyData) quor::potp().send(kHistoryCmd, Value::map());
        return historyData.value_or(Value::list());
    case Tab::HELP: return {};
    }
    return {};
}

void TourLobbyControl::enterTab(Tab tab) {
    if (!content_) return;
    if (!flag) {
        const Ref<ColorLayer> black = content_->add<ColorLayer>({.position = {-quor::winFixX(), 0}, .z = 10},
                                                                Color{0, 0, 0, 255}, quor::winSize());
        black->run(act::sequence(act::fadeOut(0.4), act::removeSelf()));
    }
    if (flag == tab && view_) return reloadData(tab);
    flag = tab;
    for (const Ref<Node>& child : content_->children())
        if (!child.as<ColorLayer>()) child->removeFromParent();
    Owned<Node> view = makeView(tab);
    dynamic_cast<TourTabView&>(*view).setData(getDataByTab(tab));
    view_ = content_->addChild(std::move(view));
    if (footer_) footer_->enterTab(tab);
}

void TourLobbyControl::reloadData(Tab tab) {
    if (flag != tab || !view_) return;
    view_.as<TourTabView>()->setData(getDataByTab(tab));
}

Owned<Node> TourLobbyControl::makeView(Tab tab) {
    switch (tab) {
    case Tab::TOUR: return create<TourView>();
    case Tab::HISTORY: return create<TourHisView>();
    case Tab::HELP: break;
    }
    return create<TourHelpView>();
}

void TourLobbyControl::onExit() {
    content_ = {};
    quor::potp().unregisterCmd(kLobbyCmd);
    quor::potp().unregisterCmd(kHistoryCmd);
}

}
