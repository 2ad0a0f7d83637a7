#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

class ThemeModel7;

/// All that is seen of the seventh model's respin game, as a component. Having one switches the game on, and the
/// model's hooks of these names pass their calls to it.
class RespinGame : public ThemeFeature {
public:
    explicit RespinGame(ThemeModel7& owner);

    virtual double showRespinLayer() = 0;
    virtual void setRespinCount(int left) = 0;
    virtual void showRespinResetEffect() = 0;
    virtual void prepareRespinCollectDialogs(Callback<> finish) = 0;
    /// Just before the reels of a respin start.
    virtual void onRespin() {}
    /// False leaves a result's respins unplayed, and its win as it came: another feature plays them later.
    virtual bool startsOn(const Value& /*rets*/) const { return true; }

    /// For what a saved game needs besides its boards.
    virtual void addToRecord(Value& /*record*/) const {}
    virtual void takeFromRecord(const Value& /*record*/) {}
    /// A win is owed and there is nothing to play again. False leaves it to the model, which pays it unseen.
    virtual bool collectResumedWin() { return false; }

protected:
    ThemeModel7& machine;
};

}
