#pragma once

#include "Controllers/Stamps/StampControl.h"
#include "UI/Stamps/StampScreen.h"

namespace casino {

class CircleProgress;
class StampMainMenu;

/// The album: the open book of one season with its 12 chapters, its counts and prize, and the ways to the pages,
/// rules, prizes and history.
class StampLobby final : public StampScreen {
public:
    /// `event` runs once when the album closes.
    explicit StampLobby(Callback<> event);

    void show(bool animated);
    bool isShowing() const { return isShow; }
    void setData(const AlbumSummary& summary);
    void onChangeAlbum(int season);
    void updateHistory();
    /// Clears the flags and hides, without the controller.
    void quit2();
    void hide() override;

    void showPage(int chapter);
    void showHelp(int type);
    void showHistory();
    void showExchange();
    void showWildStamps();

    bool isBlock = false;
    const AlbumSummary& data() const { return data_; }

private:
    void loadControls() override;
    void onExit() override;
    void updateData();
    void updateNodeData(int chapter, bool hideAll = false);
    std::string pagePath(int season) const;
    void playOpenAnime();
    void downloadCurSeason();
    void addMenu();
    /// Runs the entry unless a child screen is open, and blocks the album while it is.
    template <class F>
    void guarded(F&& open);

    AlbumSummary data_;
    int curSeason_ = StampControl::kCurrentSeason;
    bool isShowHistory_ = false;
    bool switchMade_ = false;
    Ref<Node> progressCache_;
    Ref<CircleProgress> ring_;
    Ref<StampMainMenu> menu_;
};

}
