#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class ReelCell;
class Theme;
struct FreeSpinScreen;

/// Behaviour that several machines share. A machine takes one on by having it as a member, and the bodies of the hooks
/// of these names in `Theme` and the models ask the members in their order before doing their own work. So a machine
/// never passes such a hook on by hand, and one that overrides it calls its base. A hook that a component lacks is
/// added here.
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
    /// May change the entry reply's reel strips, and those of a free spin as it starts.
    virtual void modifyThemeReels(Value& /*reels*/) {}
    virtual void adjustFreeReels() {}
    /// The picture of the reels' floor. The first answer counts.
    virtual std::optional<std::string> floorPicture(bool /*free*/) const { return std::nullopt; }
    /// True when the feature makes the collect meter, or stands in for it: the plain one is then not made.
    virtual bool createCollectJackpot(int /*target*/, const Value& /*otherData*/) { return false; }
    virtual void dealAboutBetChange() {}

    /// A spin asked for while any feature holds it is dropped.
    virtual bool holdsSpin() const { return false; }
    /// The spin button answers only while every feature allows it.
    virtual bool allowsSpinButton() const { return true; }
    virtual void cleanStatus() {}
    virtual void onSpinStart() {}
    /// May add fields to the spin request.
    virtual void dealSpinSendData(Value& /*request*/) {}
    virtual void onSpinStop(Value& /*rets*/) {}
    virtual void onReelStart(int /*reel*/) {}
    virtual void onReelStop(int /*reel*/) {}
    /// A reel with a special symbol has landed; `notified` when its landing notice played.
    virtual void adjustBigSymbol(Symbol /*kind*/, int /*reel*/, const Rows& /*rows*/, bool /*notified*/) {}
    /// The result's pipeline has ended.
    virtual void finshSpin() {}
    virtual void enterFreeSpin() {}
    virtual void hideFreeSpinNode() {}
    /// What lies off the board when free spins start or end.
    virtual void setItemList(const SymbolMatrix& /*kept*/, bool /*free*/) {}
    /// May change what a free-spin dialog shows.
    virtual void adjustFreeSpinScreen(FreeSpinScreen& /*screen*/) {}

    /// The first strip that a feature gives takes the place of `Theme`'s plain one.
    virtual std::optional<SymbolList> getFrames(int /*reel*/, std::optional<int> /*length*/) { return std::nullopt; }
    /// A reel stops only when every feature agrees.
    virtual bool checkColEnterStop(const SymbolList& /*result*/, int /*reel*/) { return true; }
    /// A reel that any feature mutes lands without a sound.
    virtual bool mutesReel(int /*reel*/) const { return false; }
    /// True lets a reel stop after the controller's own interval, whatever the model would wait.
    virtual bool skipsStopDelay(int /*reel*/, bool /*speedUp*/, bool /*fastStopped*/) const { return false; }
    /// The longest wait that a feature gives is used.
    virtual std::optional<double> animateWild(int /*reel*/, const Rows& /*rows*/) { return std::nullopt; }
    /// The first effect that a feature gives is used.
    virtual std::optional<HideSelf> playTheItemNotifyEffect(Symbol /*key*/, CellPos, ItemState) { return std::nullopt; }

    /// The first answer counts. With one, the speed-up passes on to the next reel only if that too is answered true.
    virtual std::optional<bool> checkSpeedUp(int /*reel*/) const { return std::nullopt; }

    virtual void beforeDrawAnimate() {}
    /// True when the feature has animated the winning cell itself: the cell then gets only its frame.
    virtual bool drawPayLineItem(CellPos, const WinShow&) { return false; }
    /// The first animation that a feature gives is used.
    virtual std::optional<ItemAnimation> getItemAnimate(Symbol /*key*/, CellPos, const WinShow&) {
        return std::nullopt;
    }
    virtual void runWildAction(CellPos, const WinShow&) {}
    /// True leaves a cell out of the win-notify sweep. One that says so is enough.
    virtual bool sparesWinNotify(CellPos) const { return false; }
    /// May spare a cell the still copy of its big symbol over a neighbour's effect. The first answer counts.
    virtual std::optional<bool> addExtraItem(Node& /*parent*/, CellPos, double /*seconds*/) { return std::nullopt; }
    /// The first length that a feature gives is used.
    virtual std::optional<double> animateItem(Symbol /*kind*/, CellPos, bool /*play*/) { return std::nullopt; }

    /// The first cell that a feature makes is used, for a feature whose cells carry more than a picture.
    virtual Owned<ReelCell> makeCell();
    /// May put another symbol in the place of one that is about to be shown.
    virtual Symbol filterKey(Symbol key, const CellSlot&) { return key; }
    /// Around the dressing of a cell: before a recycled one loses its old key, and after any has its new one.
    virtual void beforeReskin(ReelCell&, const CellSlot&) {}
    virtual void afterSkin(ReelCell&, const CellSlot&) {}

    // Of the hold-and-respin game of `ThemeModel7`.

    /// The reels will stop on the result's `item_list` as this leaves it.
    virtual void dealRespinResult(const SymbolMatrix& /*matrix*/) {}

protected:
    Theme& theme;
};

}
