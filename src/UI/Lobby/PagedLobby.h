#pragma once

#include "UI/Lobby/LobbyMain.h"

namespace platform {
class PageView;
}

namespace casino {

/// Pages of eight tiles, the first of which may give its left columns to banners. A page gets its tiles only when
/// the view comes next to it, so the size of the catalogue costs nothing.
class PagedLobby final : public LobbyMain {
public:
    explicit PagedLobby(LobbyThemeControl& catalogue) : LobbyMain(catalogue) {}

    void loadTheme() override;
    void reLoadTheme() override;
    int getCurrentPage() const override;
    void setPage(int page) override;

private:
    void init() override;
    void addArrow(std::string_view name, double x, int direction);
    void slide(int direction);
    void refreshSlider();
    void fadeIn();
    void removePages();
    int addBanners(Node& firstPage);
    int wrapped(int page) const;
    void buildAround(int page);
    void initThePage(int page);
    void fillSlot(Node& page, int position, int column, int row);

    Ref<PageView> pageView_;
    /// By page: whether it has its tiles.
    List<bool> inited_;
    /// The columns of the first page that banners take.
    int bannerColumns_ = 0;
    int skipCount_ = 0;
};

}
