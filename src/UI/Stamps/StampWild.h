#pragma once

#include "Controllers/Stamps/StampControl.h"
#include "UI/Stamps/StampScreen.h"

#include <map>
#include <utility>

namespace casino {

/// A wild-stamp screen: it fills the scene's height and closes with the back key.
class StampWildScreen : public StampScreen {
public:
    using StampScreen::StampScreen;

protected:
    void showWild(int z, bool dimmed);
};

/// The shop: six kinds of wild stamp bought with loyalty points.
class StampWild final : public StampWildScreen {
public:
    static constexpr int kCards = 6;

    StampWild() : StampWildScreen("wildStamp/MainScene") {}

    void show();
    void hide() override;
    void openExchange(int card);
    /// The type code of a card, and its price.
    static int typeOf(int card) { return card + 2; }
    static int priceOf(int card);

    /// The points when the shop was built.
    int sp = 0;

private:
    void loadControls() override;
};

/// Confirms the kind picked and leads to the picker.
class StampWildExchange final : public StampWildScreen {
public:
    explicit StampWildExchange(int type) : StampWildScreen("wildStamp/exchange"), type_(type) {}
    void show();

private:
    void loadControls() override;
    int type_;
};

/// The points do not reach the price.
class StampWildNotEnough final : public StampWildScreen {
public:
    explicit StampWildNotEnough(Ref<StampWild> shop) : StampWildScreen("wildStamp/sorry"), shop_(std::move(shop)) {}
    void show();

private:
    void loadControls() override;
    Ref<StampWild> shop_;
};

/// The help of the wild stamps.
class StampWildInfo final : public StampWildScreen {
public:
    StampWildInfo() : StampWildScreen("wildStamp/infor") {}
    void show();

private:
    void loadControls() override;
};

/// Picks the stamp of the kind: season tabs, the 12 chapters and a row of the kind's stamps in one chapter.
class StampWildChoose final : public StampWildScreen {
public:
    explicit StampWildChoose(int type) : StampWildScreen("wildStamp/showmain"), type_(type) {}

    void show();
    void hide() override;
    void changeSeason(int season);
    void changeChapter(int chapter);
    void changePage(int direction);
    void selectStamp(int index);
    void switchShowAll();

    int season() const { return season_; }
    int chapter() const { return chapters_.contains(season_) ? chapters_.at(season_) : 0; }
    std::optional<int> stampSelect;
    bool showAll = false;
    bool showTips = false;

private:
    struct RowStamp {
        int id = 0;
        int count = 0;
    };

    void loadControls() override;
    void fill();
    void updateData();
    void hideTips();
    void resetRow();
    void awaitSeason(int season, double waited);
    bool holdsKind(int chapter) const;

    int type_;
    int season_ = StampControl::kCurrentSeason;
    std::map<int, int> chapters_;
    stamps::PageRange range_;
    List<RowStamp> stamps_;
    std::optional<int> stampSelectIndex_;
    StampLoading loading_;
};

/// Shows the picked stamp and sends the exchange.
class StampWildConfirm final : public StampWildScreen {
public:
    explicit StampWildConfirm(int stampId) : StampWildScreen("wildStamp/getcard"), id_(stampId) {}

    void show();
    void hide() override;
    void hideLoading() { loading_.hideLoading(); }

private:
    void loadControls() override;
    void confirm();

    int id_;
    StampLoading loading_;
};

/// Opens the lucky codes, and closes the wild stamps and the album.
void jumpToLuckyCode(LayoutNode& current);

}
