#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kLowestFiller = 1, kHighestFiller = 10;
constexpr int kFirstRespunReel = 2;

/// An episode's board is where the respins end. With `respins` of 1 or 2 the reels first stop with only some of its
/// 0s and wilds, which stay held while reels 2 to 5 spin again; each respin lands more of them.
class HeldRespin final : public MachineHook {
    static bool isHeld(const Value& key) { return key == 0 || key == "w"; }
    static int respins(const Spin& spin) { return spin.locals["respins"].asInt(); }

    /// One landing pass of a held cell of the last board: 0 for the first stop, up to the number of respins.
    static int landsIn(Spin& spin) { return spin.random().between(0, respins(spin)); }

    void onBoard(Spin& spin) const override {
        if (respins(spin) <= 0) return;
        for (Cell cell : spin.paid.cells()) {
            if (cell.reel < kFirstRespunReel) continue;
            if (!isHeld(spin.paid[cell]) || landsIn(spin) > 0)
                spin.shown[cell] = spin.random().between(kLowestFiller, kHighestFiller);
        }
    }

    void onResult(Spin& spin) const override {
        if (respins(spin) <= 0) return;
        Board between = spin.shown;
        if (respins(spin) > 1) {
            for (Cell cell : spin.paid.cells())
                if (isHeld(spin.paid[cell]) && !isHeld(spin.shown[cell]) && spin.random().between(0, 1) == 1)
                    between[cell] = spin.paid[cell];
            spin.result.set("theme_buffalo_item_list_1", between.toValue());
        }
        spin.result.set("theme_buffalo_item_list_2", spin.paid.toValue());
    }
};

const RegisterHook<HeldRespin> registered{10037, 10031};

}
}
