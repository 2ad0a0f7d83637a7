/*
 * Names the commands exchanged with the game server, so that the features that share one use the
 * same text. The text on the right is what goes over the wire, and it does not always follow the
 * constant's name, so search the server side by the text. A command that belongs to one feature
 * can stand in that feature's own header, as COLLECT_AD_REWARD does in ADSControl.h. These are
 * plain character pointers: comparing two of them with == compares addresses, so wrap one in a
 * string_view first.
 */
#pragma once

namespace casino {

/// Seconds after which a download that must not hold up loading counts as done.
inline constexpr double LOAD_MAX_DELAY = 15;

// Server commands that more than one feature sends or handles.
inline constexpr const char* ENTER_LOBBY = "enter_lobby_short";
inline constexpr const char* LOBBY_GAME_CONFIRM = "theme_icon_game";
inline constexpr const char* COLLECT_SPECIAL_BONUS = "collect_special_bonus";
// ADSControl sends this after a MEGA_BONUS video with a payload key of the same text,
// {"extra_mega_bonus": 1}, and no amount of coins.
inline constexpr const char* EXTRA_MEGA_BONUS = "extra_mega_bonus";
inline constexpr const char* COLLECT_EXTRA_MEGA_BONUS = "collect_extra_mega_bonus";
inline constexpr const char* COLLECT_DAILY_BONUS = "collect_daily_bonus";
inline constexpr const char* GET_GIFT_LIST = "get_gift_list";
inline constexpr const char* SEND_GIFT = "send_gift";
inline constexpr const char* COLLECT_GIFT_COIN = "collect_gift_coin";
inline constexpr const char* COLLECT_GIFT_FREESPIN = "collect_gift_freespin";
inline constexpr const char* COLLECT_BONUS_GAME_COINS = "collect_bonus_game_coins";
inline constexpr const char* COLLECT_RESPIN_WIN = "collect_respin_win";
inline constexpr const char* ADD_VIP_POINTS = "add_vip_points";
inline constexpr const char* COLLECT_FREE_COINS = "collect_free_ooc_coins";
inline constexpr const char* JACKPOT_WIN_INFO = "jackpot_win_info";
inline constexpr const char* JACKPOT_SYNC = "jackpot_sync";
inline constexpr const char* ADD_COINS = "add_coins";
inline constexpr const char* ADD_EXP = "add_exp";
inline constexpr const char* GCM = "gcm";
inline constexpr const char* CANCEL_GCM = "cancel_gcm";
inline constexpr const char* THEME_FS_CMD = "theme_fs_cmd";
inline constexpr const char* THEME_JP_CMD = "theme_jp_cmd";
inline constexpr const char* THEME_BIBEI_CMD = "theme_bibei_cmd";
inline constexpr const char* NEW_PAY = "new_pay";
inline constexpr const char* BUG = "bug";
inline constexpr const char* LOG = "log";
inline constexpr const char* PAYSSION_QUERY = "passion_verify";
inline constexpr const char* DRAW_EGG = "draw_egg";
inline constexpr const char* BUY_TICKEYS = "buy_tickets";
inline constexpr const char* ADD_EGGS = "add_eggs";
inline constexpr const char* INVITE_FRIENDS = "invite_friends";
inline constexpr const char* MOVE_USER_DATA = "move_user_data";

}
