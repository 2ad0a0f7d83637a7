#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Offers a guest the bonus for connecting the social account. Each `show` opens one panel of the same layout.
class FacebookConnectDialog : public LayoutNode {
public:
    FacebookConnectDialog();

    static bool hasRes();
    static void sendSplunkMsg();

    /// On the loading screen, which waits until the player has decided.
    void showLogin();
    /// In the lobby, for a new player who put the decision off.
    void showEnterGame();
    /// Shows nothing to a player who is logged in.
    void showReachFive();
    /// Explains why to connect.
    void showHelper();

private:
    /// The numbers go to the log collector.
    enum class Page { Login = 1, EnterGame, ReachFive, Helper };
    enum class Tap {
        LoginConnect = 1,
        LoginLater,
        EnterGameConnect,
        EnterGameClose,
        ReachFiveConnect,
        ReachFiveClose,
        HelperConnect,
        HelperClose,
    };

    static void record(Tap tap);

    void loadControls() override;
    void open(Page page);
    void openInLobby(Page page);
    /// The path of a control of the open panel.
    std::string inPanel(std::string_view name) const;
    void showFigure(std::string_view label, std::string_view caption);
    void putOff();
    void close();

    std::optional<Page> page_;
    Ref<Node> panel_;
};

}
