#pragma once

// The duel before the free spins: up to five turns, each won turn raising the multiplier; the server has fixed the
// turn that is lost, and hears how many were won.

#include "UI/common/LayoutNode.h"

#include <array>

namespace platform {
class Button;
class Sprite;
}

namespace casino {

class Theme;

namespace western {

inline constexpr int kTurns = 5;

/// The duel's progress on the device: its game id and the turns won, written after every won turn.
void saveGameData(const Theme& theme, int gameId, int turns);
/// The stored turns won, when they belong to this duel; else 0.
int getGameData(const Theme& theme, int gameId);

/// The pictures of a count of won turns, from 1.
std::string markPicture(int won);
std::string multiplePicture(int won);

enum class MarkerLook { Plain, Lit, Grey };
/// Marker `index` (from 1) after `won` turns; every marker is plain after a lost turn.
MarkerLook markerLook(int index, int won, bool lost);

/// The show layout with its three windows, and the pick window above it. Touches outside its controls pass through.
class WesternFreeGame final : public LayoutNode {
public:
    WesternFreeGame(Theme& owner, Value record, Callback<> done, int confirmCnt = 0);

    void show();
    /// The server's answer to the turns won has come.
    void receiveReply() { isReceiveFsReponse = true; }
    bool failed() const { return isFail; }

    void addLayoutNodeEventListener() override {}

private:
    struct Figure {
        std::string role;
        Ref<Button> body;
        Ref<Sprite> gun;
        Ref<Sprite> line;
    };

    void loadControls() override;
    void initLayout();
    void showSelf();
    void hideSelf();
    void resetSelfTopBar();

    void initSelectWinLayout();
    void setSelectWinAbout();
    void resetSelectWin();
    void showSelectWin();
    void hideSelectWin();
    void initSelectWinEvent();
    void onShowSelectResult(Figure& figure);
    void shootOut(Figure& first, Figure& second, bool won);

    void showWinWin();
    void resetWinWinShow();
    void initWinWinEvent();
    void showTakeWin();
    void trunToTakeWin();
    void resetTakeWin();
    void initTakeWinEvent();
    void showOverWin();
    void resetOverWinShow();
    void initOverWinEvent();
    void showFigures(std::string_view window);

    void sendResult();
    void onEveExit();
    void refreshExit();
    void exitTheWin();

    Figure& figure(std::string_view role);
    void drawMarkers(const Ref<Node>& bar, const std::string& folder);

    Ref<Theme> theme;
    Value data;
    int gameId = 0;
    int confirmCnt = 0;
    std::string csbPath;
    std::string selectCsbPath;
    Callback<> callback;

    Ref<Layout> selectWin;
    Ref<Node> selectPanel;
    std::array<Figure, 2> figures;
    std::string selectRole;
    std::string noSelectRole;
    Ref<Node> showRoot;
    Ref<Node> winWin, takeWin, failWin;
    Ref<Button> takeStart, failStart;

    bool isFail = false;
    bool selectWinIsSelected = false;
    bool isSendResult = false;
    bool isReceiveFsReponse = false;
    /// Seconds spent waiting for the reply to the final value.
    double waited = 0;
};

}
}
