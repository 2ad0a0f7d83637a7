#include "Themes_free/Camel/CamelLadder.h"

namespace casino::camel {

constexpr int kThemeId = 40053;

std::vector<std::string> preloadedPictures() {
    std::vector<std::string> pictures = spineTextures(
        {"grand",          "showCamel",   "chengbao",     "jackpot",          "jackpot_notify", "scatter",
         "scatter_notify", "symbol0",     "symbol1_8",    "symbolK",          "wild",           "wild_4/bg",
         "wild_4/word",    "wild_change", "thunder/line", "thunder/collect",  "fankui",         "respin_switch",
         "respinEffect",   "kuang",       "selectbonus",  "selectbonus_super"});
    for (JackpotTier tier : {JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major})
        pictures.push_back(tierPicture(tier));
    return pictures;
}

/// A cash respin of charged symbols, and scatters that offer a choice of it or free spins. The camels walk to the
/// palace, where every tenth choice is a super game at the average bet.
class ThemeCamel final : public LinkedCashFamily {
public:
    ThemeCamel()
        : LinkedCashFamily(
              {.id = kThemeId,
               .betPreference = "THEME_CAMEL_BET",
               .sounds = {"grandButton", "j2", "s0", "s4", "s5", "s8", "w1_1", "w_changenum", "w_expanding",
                          "w_lightning1", "w_lightning2", "w_nudgingwild", "w_palace", "w_respinreset", "w_sandappear",
                          "w_scatterclick", "w_screenchange", "w_lightningaround"},
               .preloads = preloadedPictures(),
               .respin = {.addsRespinWin = false}}) {}

private:
    LinkedProgress& progress() override { return camels; }

    Ladder camels{*this};
};

const RegisterTheme<ThemeCamel> registered{kThemeId};

}
