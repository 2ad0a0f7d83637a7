#pragma once

#include "Model/Theme/AnticipatingModel.h"
#include "Model/Theme/ThemeModel3.h"

namespace casino {

extern template class AnticipatingModel<ThemeModel3>;

/// Anticipation by rule under the "va" controller, on plain random strips.
class ThemeModel5 : public AnticipatingModel<ThemeModel3> {
public:
    // What the machines of this model share. A machine names the values in which it differs.

    /// A reel that the scatters wait for holds a second behind the fast-speed look, with "b1" playing; every other
    /// stop ends "b1". Off: the controller's own wait.
    bool showsFastSpeed = true;
    /// That wait holds in free spins as well.
    bool waitsInFreeSpins = false;
    /// Outside free spins the scatters that are waited for blink together, a pulse a second, in one group.
    bool blinksScatters = false;

    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    /// A landing scatter that still counts sounds in place of the reel's stop.
    void playReelStopMusic(int reel, Callback<> landing) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    void cleanItemListCheckCache() override;
    void stopTheItemAllNotify(int reel, Symbol key) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;

    /// "b1" outlasts the last reel by this much.
    static constexpr double kWaitSoundTail = 0.2;

protected:
    /// The group's blinks that are not yet hidden.
    List<Ref<Sprite>> blinkSList;
    Ref<Node> blinkNode;

private:
    void pulseBlinks();
};

}
