#pragma once

#include "Model/Theme/ThemeModel7.h"

namespace casino {

/// The pattern of a plain machine on the seventh model, to be copied. It is not registered: a copy takes an id and a
/// recipe of its own, and needs no header.
class ThemeEmpty : public ThemeModel7 {
protected:
    void init() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void after_superWin() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos, const WinShow&) override {}
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    // The model's anticipation, with the speed-up picture and sound in place of the blink.
    HideSelf playTheItemNotifyEffect(Symbol, CellPos, ItemState) override { return {}; }

private:
    void initFrameNodeSelf();
};

}
