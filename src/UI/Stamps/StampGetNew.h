#pragma once

#include "Controllers/Stamps/StampControl.h"
#include "UI/Stamps/StampScreen.h"

namespace casino {

/// The stamps just won: a mailbox opens and a postcard shows them, five to a page.
class StampGetNew final : public StampScreen {
public:
    static constexpr int kPerPage = 5;
    static constexpr int kMostPages = 4;

    /// `event` runs once when the layer goes, unless the check button hands it to the album.
    explicit StampGetNew(Callback<> event);

    void show(const NewStampsData& data);
    void hide() override;
    void changePage(int page);
    void pageUp() { changePage(range_.clamp(page_ - 1)); }
    void pageDown() { changePage(range_.clamp(page_ + 1)); }

    int page() const { return page_; }
    int maxPage() const { return range_.last; }
    int stampCount() const { return data_.stamp.size(); }

private:
    void loadControls() override;
    void onExit() override;
    void setData(const NewStampsData& data);
    void setMissionForm();
    void updateData();
    void playOpening();
    void check();
    void showDots();

    NewStampsData data_;
    List<int> pages_;
    stamps::PageRange range_;
    int page_ = 1;
    /// A touch on the layer keeps it open.
    bool autoCloseArmed_ = false;
};

}
