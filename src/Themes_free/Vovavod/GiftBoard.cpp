#include "Controllers/Bonus/BonusGame.h"

namespace casino::vovavod {

Owned<BonusGame> makeGiftBoard(const BonusGameContext&) {
    return {};
}

}
