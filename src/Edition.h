#pragma once

#include "Config.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace casino {

enum class Company { None, TESSALINE, MARBEK };

/// Marks the editions in which something differs. A row of res/editions.json lists its flags by these names.
enum class EditionFlag {
    AltArt,                ///< alternative lobby tiles, header and footer
    BlueArt,               ///< the blue variants of some packs; the edition that unknown packages run as
    ClickBuyLog,           ///< taps on store items go to the log collector
    CommonDiamond,         ///< the experience diamond comes from the common pack
    DailyWheel,            ///< has the daily wheel in place of the pay wheel
    DoubleSizeLaunchArt,   ///< the loading background is drawn at twice the design size
    FanPage,               ///< has the fan-page pop-up
    FlatLikeBonus,         ///< liking the fan page pays the same at any balance
    GuestStart,            ///< players start as guests and are offered the social login later
    LateVideo,             ///< rewarded videos are offered from a later level
    LevelUpOta,            ///< shows the open-to-all promotion on a level-up
    LevelUpOtaSplit,       ///< ... to test group B only
    LowConnectButton,      ///< the social login's connect button sits lower
    LuckyPointsLog,        ///< taps on the loyalty points go to the log collector
    NewPay,                ///< the newer purchase flow even without the new-coins economy
    NoFanPageButton,       ///< never shows the fan-page button
    NoLevelUpPack,         ///< ships its own level-up art
    NoMonthCard,           ///< the store never offers the month card
    NoMonthCardProduct,    ///< the month card is left out of the product query
    NoPiggyBank,           ///< switches the piggy bank off
    NoRateUs,              ///< never asks for a rating
    NoRevenueReports,      ///< purchases are not reported as revenue
    NoSharing,             ///< lucky codes cannot be shared
    Orvane,                ///< the Orvane Android app, which runs the A/B tests
    Partner,               ///< operated with a partner: no sales, events or albums
    ReportsErrors,         ///< errors go to the log collector
    TempPurchasePrefix,    ///< product ids carry ".temp."
    TrimmedSocialFeatures, ///< no fan-page, level-up share or invite buttons
    WideScreen,            ///< adapts the design area to wide screens and tablets
};

/// Attribution event tokens. An empty one is not tracked.
struct AdjustTokens {
    std::string ADJUST_APP_CODE;
    std::string ADJUST_LOGIN_CODE;
    std::string ADJUST_CODE_A;
    std::string ADJUST_LOGIN_FASTER;
    std::string ADJUST_LOGIN_FAST;
    std::string ADJUST_LOGIN_SLOW;
    std::string ADJUST_SENDUSERINFO_CODE;
    std::string ADJUST_FIRSTLOGIN;
    std::string ADJUST_LOGIN_INVITE;
    std::string ADJUST_DAY2LOGIN;
    std::string ADJUST_LEVEL5;
    std::string ADJUST_LEVEL10;
    std::string ADJUST_LEVEL15;
    std::string ADJUST_LEVEL20;
    std::string ADJUST_LEVEL30;
    std::string ADJUST_REVENUE_CODE;
    std::string ADJUST_TOTALPAY;
    std::string ADJUST_NEWPAYER;
    std::string ADJUST_STORE_ITEM_CLICK;
};

/// Where the players of an edition that is being closed are sent.
struct Migration {
    std::string promotionPack;
    std::string storeLink;
    std::string package;
};

/// An offer to update that stands in for some machines and for the buy buttons of promotions.
struct UpdatePromotion {
    std::set<int> themes;
    std::string storeLink;
};

/// The running edition: its row of the editions table and all that follows from it. An absent text is empty.
struct Edition {
    /// The game family, 1 to 5.
    int GAME_ID = 1;
    Company GAME_COMPANY = Company::None;
    std::string GAME_NAME;
    std::string GAME_SALE_PREFIX;
    std::string GAME_STORE_LINK;
    std::string GAME_MAIL;
    std::string PURCHASE_ITEM_PREFIX;
    int FIRST_THEME = 0;
    std::optional<double> NEWEST_GAME_VERSION;
    bool GAME_FORCE_UPDATE = false;
    /// Whether the app talks to the alternative game server.
    bool usesAltServer = false;

    int FACE_BOOK_FAN = 0;
    bool faceBookFan = false;
    std::string facebookfanpage;
    std::string facebookgrouppage;

    std::vector<std::string> ADMOB_APP_IDS;
    std::vector<std::string> ADCOLONY_APP_IDS;
    std::string VUNGLE_APP_ID;
    std::vector<std::string> VUNGLE_APP_PLACEMENTS;
    std::vector<std::string> VUNGLE_AWARD_PLACEMENTS;
    std::string AF_IOS_APP_ID;
    std::string AF_DEV_KEY;
    AdjustTokens adjust;

    int LobbyThemePictureType = 0;
    int HeaderType = 0;
    int FooterType = 0;
    int ADJUSTSTATE = 0;
    std::string NEWUI_VERSION;
    std::string FLAG_PIC_NAME;
    bool NEWUIUPDATE_SWITCH = true;
    bool OPEN_SCREEN_MATCH = false;

    bool IS_NEW_COINS = true;
    bool IS_NEW_EXP = true;
    bool New_Pay_Open = true;
    bool BUY8GIVE1_SWITCH = false;
    /// Off: the fifth hourly bonus is a plain one, and the daily bonus comes on a wheel of its own.
    bool PAY_WHEEL_SWITCH = true;
    /// Off: the pay wheel slows down step by step instead of gliding to its stop.
    bool payWheelEasedStop = true;
    bool disableStoreVideo = false;
    /// Whether the newer stores wear the art of the sale period.
    bool useStoreActRes = true;
    bool ACTIVITY_SALE_SWITCH = false;
    bool ACTIVITY_DIALOG_SWITCH = true;
    int ACTIVITY_DIALOG_NUM = 2;
    bool GIFTACT_SWITCH = false;
    bool EVENT29_CLOSED = true;
    bool CAN_SHOW_CHALLENGE = false;
    int COMMING_SOON_THEME_COUNT = 2;
    std::string PROMOTION_STATUS = "old";
    std::string CROSS_PROMOTION_NAME = "150901";

    /// Set for the editions of `Migrate_Pkgs`.
    std::optional<Migration> migration;
    bool SHOW_UPDATE_PROMOTION = false;
    UpdatePromotion updatePromotion;

    // These change while the app runs.
    bool NEWGAME_VERSION_SWITCH = false;
    bool TOTAL_OPEN_TO_ALL = false;
    bool AUSTRILIA_SWITCH = false;
    bool LEVELUP_OTA_SHOW = false;
    std::optional<int> CROSS_PROMOTION_EVENT;
    int OPEN_TO_ALL_MIN_LEVEL = 8;

    std::set<EditionFlag> flags;
    /// The row's "settings", over those of its family and the common ones: texts that only one feature reads.
    Settings settings;

    bool has(EditionFlag flag) const { return flags.contains(flag); }
};

Edition& edition();

/// Preference: when the last level-up dialog was shown.
inline constexpr const char* LASTTIME_LEVELUP = "lasttimelevelup";
/// Preference: whether the player has opened the fan page.
inline constexpr const char* FACEBOOK_LIKE_CLICK = "facebooklikeclick";

namespace quor {

/// Whether the lobby footer, the pay wheel and the lucky-code tips use their blue art.
bool isBlueUI();
/// Whether this is a partner-operated edition.
bool isReveVir();
/// Whether players start as guests.
bool isFreePkg();

/// The server path to fetch in place of `path`: the first two families take variants of some packs.
std::string FIX_DOWNLOAD(std::string_view path);

}
}
