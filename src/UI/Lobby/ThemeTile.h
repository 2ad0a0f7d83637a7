#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// What the catalogue needs of whatever shows one machine in the lobby.
class ThemeTile : public Node {
public:
    /// The look of a machine that is only announced.
    virtual void grey() = 0;
    virtual void showStar(int count) = 0;
    virtual void setBtn(bool locked) = 0;
    /// Makes the tile answer taps. Only the first call counts.
    virtual void initEvent() {}
    virtual void showNeedLevel(int level) = 0;
    virtual void showStampTip() {}
    /// The stamp album may have opened or locked the machine.
    virtual void refreshStampThemeStatus() {}
    /// 100 ends the display.
    virtual void refreshDownload(int percent) = 0;
    virtual void removeDownload() = 0;

    /// Absent for a placeholder.
    std::optional<int> themeid;

protected:
    /// How a picture that is not yet on the device is waited for. Times are seconds.
    struct Wait {
        double firstCheck = 0;
        double interval = 1;
        /// The server is asked at this check, and at every thirtieth after it.
        int firstRequest = 1;
    };

    /// Runs `arrived` at the first check that finds the file. The wait ends with the tile.
    void awaitArt(std::string path, Wait wait, Callback<> arrived);
    /// Shakes a lock, unless it is shaking already.
    static bool wobble(Node& lock, double growth);

private:
    void checkArt(const std::string& path, Wait wait, const Callback<>& arrived, int check);
};

}
