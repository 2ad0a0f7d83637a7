#pragma once

#include "Controllers/Stamps/StampControl.h"
#include "UI/Stamps/StampScreen.h"

#include <utility>

namespace casino {

class StampNodeEmpty;

/// The arrows that page between the seasons of the album.
class StampChangePage final : public LayoutNode {
public:
    explicit StampChangePage(Ref<StampLobby> lobby)
        : LayoutNode("stamp/csd/btn_left_right"), lobby_(std::move(lobby)) {}

    void changeAlbum(int season);
    void updateData();
    void addLayoutNodeEventListener() override {}

    int curAlbum = StampControl::kCurrentSeason;

private:
    void loadControls() override;
    void turnTo(int season);

    Ref<StampLobby> lobby_;
};

/// The fold-out menu over the album: the exchange, the wild stamps, the exchange's lock, and the rules, prizes and
/// history.
class StampMainMenu final : public LayoutNode {
public:
    StampMainMenu();

    void checkCountdown();
    void expand();
    void shrink();
    void addLayoutNodeEventListener() override {}
    /// The album's history badge while the menu stands.
    void setHistoryCount(int count);

    Ref<StampLobby> lobby;
    bool isExpand = false;
    bool isExpanding = false;

private:
    void loadControls() override;
    void tick();
};

/// The two-page letter before the first stamps.
class StampIntroduce final : public StampScreen {
public:
    explicit StampIntroduce(Callback<> event);
    void show();

private:
    void loadControls() override;
    void onExit() override;
};

/// Shown once when the album opens while no season runs.
class StampOver final : public StampScreen {
public:
    explicit StampOver(Callback<> event);
    void show();

private:
    void loadControls() override;
    void onExit() override;
};

/// The celebration of a complete second season.
class StampCollected final : public StampScreen {
public:
    explicit StampCollected(Callback<> next);
    void show();
    void hide() override;

private:
    void loadControls() override;
};

/// One stamp of a chapter, owned or missing, paging through the chapter.
class StampInfomation final : public StampScreen {
public:
    StampInfomation() : StampScreen("stamp/csd/collect") {}

    void show();
    void setData(int chapter, int index);
    void changePage(int index) { setData(chapter_, range_.clamp(index)); }
    void updateData();
    void quit();

private:
    void loadControls() override;

    int chapter_ = 1;
    int index_ = 1;
    stamps::PageRange range_{1, 12};
    Ref<StampNodeEmpty> empty_;
    Ref<Node> goldEdge_;
    double introScale_ = 1;
};

/// The rules, or the chapter and season prizes.
class StampHelp final : public StampScreen {
public:
    enum Type { HELP_RULES = 1, HELP_PRIZE = 2 };

    explicit StampHelp(Type type);
    void show();
    void changePage(int page);

private:
    void loadControls() override;
    void fillPrizes();
    void fillRules();
    std::string pagePath(int page) const;

    Type type_;
    int season_ = StampControl::kCurrentSeason;
    int page_ = 1;
    stamps::PageRange range_;
};

/// The stamps won, one row each, with a slider that follows the list.
class StampHistory final : public StampScreen {
public:
    /// The slider's margin at either end of its track.
    static constexpr double kSliderMargin = 72.84 / 383;

    explicit StampHistory(List<StampHistoryEntry> history);
    void show();
    void updateData();

private:
    void loadControls() override;
    void onScrolled();
    void onSlid();

    List<StampHistoryEntry> data_;
    double innerHeight_ = 0;
};

/// The time and way of a history entry, as a row shows them.
std::string historyTimeText(std::int64_t timestamp);
std::string historyWayText(int way);

}
