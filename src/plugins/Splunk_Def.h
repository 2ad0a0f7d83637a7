/*
 * Names the keys, sampling rules and loading stages used in Splunk events. The texts are what gets
 * posted, so changing one splits an event from its earlier data, while renaming a constant has no
 * such effect.
 */
#pragma once

/// The short keys of the log collector's events.
namespace casino::Splunk_Def {

inline constexpr const char* HappyHour = "hh";
inline constexpr const char* coins_check = "c_bug";
inline constexpr const char* contact_us = "con_us";
inline constexpr const char* fcm_day3bonus = "fanpage";
inline constexpr const char* login = "login";
// The posted text can differ entirely from the constant's name, here "piggy"; search the collected
// data by the text.
inline constexpr const char* zuduz = "piggy";
inline constexpr const char* pay_check = "p_log";
inline constexpr const char* welcome = "wel";

/// The sampling rules, as values of an event's "limit" field.
namespace limit {
// Splunk's isInSample compares with this number; send_freshQuest applies the rule by itself,
// without a "limit" field.
inline constexpr int quest = 1;
}

namespace act_quest {
inline constexpr const char* click_act = "qt_icon";
inline constexpr const char* click_at_download = "qt_dl";
inline constexpr const char* click_sale = "qt_login";
inline constexpr const char* in_slot = "qt_slot";
inline constexpr const char* map = "qt_map";
inline constexpr const char* open_rank = "qt_rank";
inline constexpr const char* see_act = "qt_see";
inline constexpr const char* select_lv = "qt_in";
}

namespace pay_XtraSpin {
inline constexpr const char* open = "lucksee";
inline constexpr const char* operation = "luckact";
}

namespace fresh_quest {
// Both texts here also occur in act_quest. The newq=1 that send_freshQuest adds tells the two
// apart.
inline constexpr const char* click_lobbyIcon = "qt_icon";
inline constexpr const char* in_slot_count = "qt_slot";
}

namespace pay_wheel {
inline constexpr const char* areYouSure = "sp_w_out";
inline constexpr const char* goldenWheel = "sp_w";
}

namespace stamp {
inline constexpr const char* openWay = "s";
inline constexpr const char* registerTime = "rt";
inline constexpr const char* stamp = "st";
inline constexpr const char* stampProgress = "s_pr";
inline constexpr const char* totalPurchase = "M";
}

/// The steps of a new player's first minutes, each with its letter.
enum class loading : char {
    // checkLoading sends the enumerator's character itself and chains the characters into the
    // flow, so each letter must stay unique and keep its meaning.
    recv_login = 'a',
    recv_enter_lobby = 'b',
    dl_login_res = 'c',
    dl_sale_res = 'd',
    dl_icon_res = 'e',
    show_welcom = 'f',
    welcom_click = 'g',
    show_lobby = 'h',
    click_lobby_bonus = 'i',
    enter_theme = 'j',
    first_spin = 'k',
};

}
