/*
 * Puts together the settings of the pot's level pick and leaves the play itself to LevelPick. Two
 * callbacks lead back to the machine, one to read its top jackpot and one to set its pot counter
 * to zero.
 */
#include "Themes_free/VevuZuza/ThemeVevuZuza.h"
#include "Themes_free/features/LevelPick.h"
#include "Utils/NumberText.h"

namespace casino::vevu_zuza {

/// The pot's level pick: the server's points count five times, a coin takes the level's other points, a blank ends it.
class BonusGameVevuZuza final : public LevelPick {
public:
    explicit BonusGameVevuZuza(const BonusGameContext& context) : LevelPick(context, look(context)) {}

private:
    static LevelPickLook look(const BonusGameContext& context) {
        // The cast gives null if the context's theme is absent or of another class; the pick then
        // keeps its plain settings without the two callbacks.
        auto* machine = dynamic_cast<ThemeVevuZuza*>(context.theme.get());
        LevelPickLook made{.layout = "csb/game",
                           .pointsTimes = 5,
                           .startSound = "w_bonus1",
                           .topBoard = "ProjectNode_8",
                           .levelFrames = FrameSpan{200, 230},
                           .faceDelay = 0.5,
                           .pickClip = "spine/dianji1/spine",
                           .pointsSound = "w_click",
                           .collectAllSound = "w_clickcoins",
                           .endSound = "w_collect",
                           .collectFace = "res/jinbi2",
                           .topCollectFace = "res/JPjinbi",
                           .figureClip = "spine/ren/spine",
                           .collectSound = "w_bonus2"};
        if (machine) {
            // The amount is read when the callback runs, not when the pick is built, so it follows
            // later changes of the jackpot.
            made.topPrize = machine->call([machine] { return "$" + FONTS::formatFull(machine->topJackpot()); });
            made.onCollected = machine->call([machine] { machine->emptyPot(); });
        }
        return made;
    }
};

const RegisterBonusGame<BonusGameVevuZuza> registered{kThemeId};

}
