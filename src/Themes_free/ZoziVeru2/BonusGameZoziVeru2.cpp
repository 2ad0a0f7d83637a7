#include "Themes_free/ZoziVeru2/ThemeZoziVeru2.h"
#include "Themes_free/features/LadderPick.h"

namespace casino::zozi_veru2 {

/// Ten eggs over a ladder of seven prizes: arrows climb it, the collect sign ends the game.
class BonusGameZoziVeru2 final : public LadderPick {
public:
    explicit BonusGameZoziVeru2(const BonusGameContext& context) : LadderPick(context, look(context)) {}

private:
    static LadderPickLook look(const BonusGameContext& context) {
        LadderPickLook made;
        // The figure over the reels starts over once the prize is taken.
        Theme* theme = context.theme.get();
        made.onCollect = theme->call([theme] {
            if (auto* machine = dynamic_cast<ThemeZoziVeru2*>(theme)) machine->resetFigure();
        });
        return made;
    }
};

const RegisterBonusGame<BonusGameZoziVeru2> registered{kThemeId};

}
