/*
 * Sets up the bonus game that a full basin leads to and registers it under the theme's id. The
 * play itself runs in LevelPick; this code supplies the look, the timing and two hooks into the
 * machine, one that reads the top jackpot and one that empties the basin.
 */
#include "Themes_free/VazerIzovire/ThemeVazerIzovire.h"
#include "Themes_free/features/LevelPick.h"
#include "Utils/NumberText.h"

namespace casino::vazer_izovire {

/// The basin's level pick: the server's points count five times, a gold coin takes the level's other points, a blank
/// ends it. The basin empties as the board comes.
class BonusGameVazerIzovire final : public LevelPick {
public:
    // The look is made before the base class exists, which is why look is static and works from
    // the context alone.
    explicit BonusGameVazerIzovire(const BonusGameContext& context) : LevelPick(context, look(context)) {}

private:
    static LevelPickLook look(const BonusGameContext& context) {
        // The cast gives null when the context's theme is of another class; the game then keeps
        // its look but gets neither hook.
        auto* machine = dynamic_cast<ThemeVazerIzovire*>(context.theme.get());
        LevelPickLook made{.layout = "csb/game",
                           .pointsTimes = 5,
                           .startSound = "s3",
                           .dropSound = "w_drop",
                           .topBoard = "muban_y",
                           .boardShadow = "shadow_game",
                           .levelFrames = FrameSpan{238, 285},
                           .levelFramesAfter = 0.3,
                           .levelStagger = 0.04,
                           .levelClip = "spine/xiaoshi/spine",
                           .levelSound = "w_change",
                           .topLevelSound = "w_betclick",
                           .faceDelay = 0.3,
                           .faceFade = 0.1,
                           .tapsAfterLevel = 1,
                           .pickClip = "spine/click/spine",
                           .pickClipSound = "w_bonusclick",
                           .collectHidesFace = true,
                           .revealCollectSound = "w_goldsp",
                           .revealTopCollectSound = "w_clickjp",
                           .revealEndSound = "w_choosebet",
                           .nextAfter = 4.5,
                           .collectFace = "jinbi/jinbi",
                           .topCollectFace = "jinbi/jpjinbi",
                           .figureClip = "spine/caishen/spine",
                           .figureEvery = 5};
        if (machine) {
            // The amount is read when the hook is called, not when the game is made, so it matches
            // the top tier as it stands then.
            made.topPrize = machine->call([machine] { return COIN_PARSER(machine->topJackpot()); });
            // resetBasin sets the basin to 9 percent and shows its number again, which the opening
            // of the basin had hidden.
            made.onBoard = machine->call([machine] { machine->resetBasin(); });
        }
        return made;
    }
};

// Registration happens while this object is constructed at program start, so nothing has to call
// it.
const RegisterBonusGame<BonusGameVazerIzovire> registered{kThemeId};

}
