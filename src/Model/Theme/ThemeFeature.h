#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class ReelCell;
class Theme;

/// Behaviour that several machines share. A machine takes one on by having it as a member, and `Theme`'s own bodies
/// of the hooks of these names pass the call on, in the order of the members. So a machine that overrides such a hook
/// calls its base.
class ThemeFeature {
public:
    explicit ThemeFeature(Theme& owner);
    ThemeFeature(const ThemeFeature&) = delete;
    ThemeFeature& operator=(const ThemeFeature&) = delete;
    virtual ~ThemeFeature();

    /// At the end of the machine's `init`, and once its reels stand.
    virtual void onInit() {}
    virtual void onSetControl() {}
    virtual void adjustTheme(Value& /*reply*/) {}
    virtual void dealAboutBetChange() {}

    virtual void cleanStatus() {}
    virtual void onSpinStart() {}
    virtual void onSpinStop(Value& /*rets*/) {}
    virtual void onReelStart(int /*reel*/) {}
    virtual void onReelStop(int /*reel*/) {}
    virtual void enterFreeSpin() {}
    virtual void hideFreeSpinNode() {}

    /// The first strip that a feature gives takes the place of `Theme`'s plain one.
    virtual std::optional<SymbolList> getFrames(int /*reel*/, std::optional<int> /*length*/) { return std::nullopt; }
    /// A reel stops only when every feature agrees.
    virtual bool checkColEnterStop(const SymbolList& /*result*/, int /*reel*/) { return true; }

    /// The first answer counts. With one, the speed-up passes on to the next reel only if that too is answered true.
    virtual std::optional<bool> checkSpeedUp(int /*reel*/) const { return std::nullopt; }

    virtual void beforeDrawAnimate() {}
    virtual void runWildAction(CellPos, const WinShow&) {}
    /// The first length that a feature gives is used.
    virtual std::optional<double> animateItem(Symbol /*kind*/, CellPos, bool /*play*/) { return std::nullopt; }

    /// May put another symbol in the place of one that is about to be shown.
    virtual Symbol filterKey(Symbol key, const CellSlot&) { return key; }
    /// Around the dressing of a cell: before a recycled one loses its old key, and after any has its new one.
    virtual void beforeReskin(ReelCell&, const CellSlot&) {}
    virtual void afterSkin(ReelCell&, const CellSlot&) {}

protected:
    Theme& theme;
};

}
