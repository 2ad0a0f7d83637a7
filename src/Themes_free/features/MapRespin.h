#pragma once

#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino {

class MapMachine;

struct MapRespinLook {
    /// From the trigger: the start page, the respin music, the board's look; and the intro's length.
    double startPageAfter = 1.5, musicAfter = 4.5, lookAfter = 5.2, introTime = 5;
    std::string music = "s6";
    /// A clip over a title of the start page, this long after it opens; empty for none.
    std::string titleClip = {}, title = {};
    double titleClipAfter = 0.5;
    /// The separators between the reels on the middle row.
    std::string separator = "line.png";
    int separatorZ = 5;
    Vec2 separatorScale = {1, kArtScale};
    /// The bursts on the respin counter: of a full count, and of a count that falls.
    List<std::string> fullCountSparks = {"particle/particle_respin_1", "particle/particle_respin_2"};
    Vec2 fullCountAt = {625, 530};
    std::string countSpark = "particle/particle_respin_3";
    Vec2 countSparkAt = {415, 540};
    std::string countSound = {};
    std::string resetSound = "w_cashreset";
    /// The wait before the first symbol flies; a flight, the count-up within it, and the pause after it.
    double collectAfter = 1.5, countAfter = 0.5, flightTime = 0.5, nextAfter = 0.3;
    std::string flySound = "w_lightlink", footerClip = "fankui", endSound = "w_lightlinktrigger";
    /// The height of the footer's clip above the footer; by default that of the row under the board.
    std::optional<double> footerClipY = {};
    /// After the end clips, before the spin goes on.
    double closeWait = 3;
    /// The dimmed cells are bright again with the end clips, not only as the spin goes on.
    bool brightensAtClose = false;
};

/// The cash respin of the map machines: an intro page, the board's look with its counter, held symbols that fly one by
/// one into the footer's win, and the scenery back at the end. A machine draws the held symbols and their clips.
class MapRespin : public HoldAndSpin {
public:
    MapRespin(ThemeModel7& owner, MapMachine& play, Rules rules, MapRespinLook look);

protected:
    /// The respin's layer stands over the reels, before anything is held on it.
    virtual void onRespinLayer() {}
    /// The clip of a held symbol as its coins fly, and as the game ends.
    virtual void collectClip(const HeldSymbol& symbol) = 0;
    virtual void endClip(const HeldSymbol& symbol) = 0;

    ThemeModel7& slot;
    MapMachine& play;
    const MapRespinLook look;

private:
    double playIntro() override;
    void showRespinLook(bool fresh);
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    void sparkleCounter();
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;
};

}
