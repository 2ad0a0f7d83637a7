#pragma once

// The mini games that a full bar of a map machine brings: its classic slot over the machine, with the classic footer
// in place of its own, and its ladder pick, which covers the bet while it plays.

#include "Themes_free/features/ClassicSlotGame.h"
#include "Themes_free/features/LadderPick.h"

namespace casino {

class MapClassicSlots : public ClassicSlotGame {
public:
    MapClassicSlots(const BonusGameContext& context, ClassicSlotLook look);

    void enterBonusGame() override;

protected:
    Ref<FooterClassic> footer() const override;
    void onReelsIn() override;
    void onCollectShown() override;
    void onCollected() override;
};

class MapLadder : public LadderPick {
public:
    MapLadder(const BonusGameContext& context, LadderPickLook look);
};

}
