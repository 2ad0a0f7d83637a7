/*
 * Turns a theme's number into logo paths, a name and its jackpot membership, from lists fixed in
 * the code. Both icon functions share one helper, which builds the prefixed path and falls back to
 * a placeholder when that file does not exist. Some answers also depend on the edition's GAME_ID.
 */
#include "dataconfig/ThemeInfo.h"

#include "Edition.h"
#include "Prelude.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino::quor {
namespace {

constexpr std::pair<int, std::string_view> kThemeNames[] = {
    {0, "DRAGON WILD"},
    {1, "MAGIC FORTUNE"},
    {2, "ROMEO & JULIET"},
    {3, "GORILLA WORLD"},
    {4, "TIGER KING"},
    {6, "ALLURE OF MEDUSA"},
    {7, "BUFFALO"},
    {10, "LUCKY DRAGON"},
    {11, "TREASURES OF EGYPT"},
    {13, "TROY FORTUNE"},
    {14, "KNIGHT OF THE KINGDOM"},
    {15, "BUFFALO II"},
    {16, "KITTY GEMS"},
    {28, "HAPPY VIKINGS"},
};

bool isAmong(int id, std::initializer_list<int> ids) {
    return std::ranges::find(ids, id) != ids.end();
}

// The placeholder's path has neither theme number nor prefix, so one `0.png` serves all themes.
// The file is looked for on each call.
std::string logoOrPlaceholder(int themeId, std::string_view fileName) {
    std::string path = themeLogoPath(themeId, fileName);
    return files().exists(path) ? path : fmt::format("lobby/tempIcon/{}", fileName);
}

}

std::string_view hasNewLogo(int themeId) {
    if (isAmong(themeId,
                {0, 7, 15, 39, 10025, 30001, 30018, 30024, 30032, 30038, 40001, 40002, 40011, 40021, 40025, 40043}))
        return "57_";
    switch (themeId) {
    case 30027: return "new_";
    case 40020: return "626_";
    case 40076: return "1205_";
    case 40066: return edition().GAME_ID == 2 ? "" : "88_";
    default: return "";
    }
}

std::string themeLogoPath(int themeId, std::string_view fileName) {
    // Theme 7 with `0.png` gives `theme_logo/theme7/57_0.png`; theme 1 has no prefix and gives
    // `theme_logo/theme1/0.png`.
    return fmt::format("theme_logo/theme{}/{}{}", themeId, hasNewLogo(themeId), fileName);
}

ThemeIcon getThemeIconByID(int themeId) {
    return {.path = logoOrPlaceholder(themeId, "0.png")};
}

std::string getRoundIconByID(int themeId) {
    return logoOrPlaceholder(themeId, "round.png");
}

std::optional<std::string> getThemeNameByID(int themeId) {
    for (const auto& [id, name] : kThemeNames)
        if (id == themeId) return std::string(name);
    return std::nullopt;
}

// A theme counts only under its own family: 10025 is true for GAME_ID 2 and false for 1 and 3.
bool checkIsCommonJackpot(int themeId) {
    switch (edition().GAME_ID) {
    case 1: return isAmong(themeId, {8, 9, 14, 21, 22, 24, 25, 31, 44, 46, 8028, 8032, 8048, 30008, 30010});
    case 2: return isAmong(themeId, {10025, 10028, 10032, 10036, 10048, 10054, 10066, 10067, 10071, 19016});
    case 3: return isAmong(themeId, {20001, 20006, 20007, 20009, 20014, 20016, 20017, 20020, 20026});
    default: return false;
    }
}

}
