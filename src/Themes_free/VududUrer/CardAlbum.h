#pragma once

#include "Model/Theme/Theme.h"
#include "UI/Slot/SideWidgets.h"

#include <optional>
#include <set>
#include <vector>

namespace platform {
class Label;
class Layout;
}

namespace casino::vudud_urer {

class ThemeVududUrer;

inline constexpr int kAlbumPages = 8, kAlbumCards = 73;

/// The new marks as stored: ascending, each card once.
List<int> dealRepeatData(List<int> cards);
/// Which way a swipe of that many units turns: -1 back, 1 on, 0 none.
int swipeTurn(double dx);

/// The album of 73 cards on 8 pages: owned counts from the server, glows on rare cards, and marks on new cards that
/// stay, on the device, until their page has been looked at.
class CardAlbum {
public:
    explicit CardAlbum(ThemeVududUrer& machine) : machine_(machine) {}

    void initCardLayer(Node& layer, int z);
    /// The frame's count of new cards, and the buttons that open and close the album.
    void setBadge(Ref<Node> badge);
    void setToggles(Ref<Node> cup, Ref<Node> banzi);
    /// The store corner's balance.
    void showPoints(Coins points);
    void show();
    void hide(bool silent = false);
    bool isShow() const { return isShow_; }
    int curPage() const { return curPage_; }
    Ref<Node> setNode(int set) const { return setNodeList[set]; }
    /// Each gives the seconds that its move takes, 0 when refused.
    double toPageByIndex(int page, bool animated);
    double toPrePage(double seconds = 0.6);
    double toNextPage(double seconds = 0.6);
    void initAni(int version);

    void initCardStatusByData(const Value& albumsInfo);
    void addCardsByData(const Value& record);
    void showCardsByPage(int page);
    void removeCardsByPage(int page);
    void showCardDesr(int card);
    void showTipsNode();
    void removeTipsNode();

    static List<int> getCardNewStatus();
    static void saveCardNewStatus(const List<int>& cards);
    void freshCardNewStatus();
    void removeNewSatusByPage(int page);
    void removeNewSatusBySet(int set);
    /// While a pack or its rewards show, the album's buttons do nothing.
    bool cs_showing_price = false;

private:
    Node& pageStrip() const;
    Ref<Node> slotOf(int card) const;
    double movePage(int page, double seconds);
    void freshBomD();
    void freshArrows();
    void initEvent();
    void tapCardAt(Vec2 world);
    void toggle();
    /// The event widgets beside the reels give way to the open album's buttons, and take their places back once it
    /// has shut.
    void makeRoomForButtons();
    void giveRoomBack();
    void addNewDispointAni(Node& slot, int card, const List<int>& stored);
    void forgetNew(const std::set<int>& cards);

    ThemeVududUrer& machine_;
    Ref<Layout> layout_;
    Ref<Node> cardsNode, cardNewNode, tipLayer, cupBtn, banziBtn;
    Ref<Label> gmLabelMain;
    List<Ref<Node>> cardsList, setNodeList;
    /// The cards that a tap describes.
    std::set<int> owned_;
    bool isMoving = false, isShow_ = false, isPageing = false;
    int curPage_ = 1;
    double swipeFrom_ = 0;
    std::optional<std::vector<EventIconPlace>> widgetsBefore_;
};

}
