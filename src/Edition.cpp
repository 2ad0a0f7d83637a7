/*
 * Works out the running edition from the editions table, the configuration and the device. A `Row`
 * ranks the table's layers for one package, and `chooseEdition` hands it to a chain of steps that
 * each fill in part of a single `Edition`. The order matters: `readIdentity` goes first because
 * later steps consult the flags, the family and the company it sets, and the version rules may
 * replace its first theme. `bundledArt` runs just the first steps that need nothing but the table
 * and configuration. The functions at the end answer questions from the edition held by the
 * current `Environment`.
 */
#include "Edition.h"

#include "Environment.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

// `flagNamed` looks the table's texts up here, so a new `EditionFlag` needs an entry before a row
// can list it.
constexpr std::pair<std::string_view, EditionFlag> kFlagNames[] = {
    {"AltArt", EditionFlag::AltArt},
    {"BlueArt", EditionFlag::BlueArt},
    {"ClickBuyLog", EditionFlag::ClickBuyLog},
    {"CommonDiamond", EditionFlag::CommonDiamond},
    {"DailyWheel", EditionFlag::DailyWheel},
    {"DoubleSizeLaunchArt", EditionFlag::DoubleSizeLaunchArt},
    {"FanPage", EditionFlag::FanPage},
    {"FlatLikeBonus", EditionFlag::FlatLikeBonus},
    {"GuestStart", EditionFlag::GuestStart},
    {"LateVideo", EditionFlag::LateVideo},
    {"LevelUpOta", EditionFlag::LevelUpOta},
    {"LevelUpOtaSplit", EditionFlag::LevelUpOtaSplit},
    {"LowConnectButton", EditionFlag::LowConnectButton},
    {"LuckyPointsLog", EditionFlag::LuckyPointsLog},
    {"NewPay", EditionFlag::NewPay},
    {"NoFanPageButton", EditionFlag::NoFanPageButton},
    {"NoLevelUpPack", EditionFlag::NoLevelUpPack},
    {"NoMonthCard", EditionFlag::NoMonthCard},
    {"NoMonthCardProduct", EditionFlag::NoMonthCardProduct},
    {"NoPiggyBank", EditionFlag::NoPiggyBank},
    {"NoRateUs", EditionFlag::NoRateUs},
    {"NoRevenueReports", EditionFlag::NoRevenueReports},
    {"NoSharing", EditionFlag::NoSharing},
    {"Orvane", EditionFlag::Orvane},
    {"Partner", EditionFlag::Partner},
    {"ReportsErrors", EditionFlag::ReportsErrors},
    {"TempPurchasePrefix", EditionFlag::TempPurchasePrefix},
    {"TrimmedSocialFeatures", EditionFlag::TrimmedSocialFeatures},
    {"WideScreen", EditionFlag::WideScreen},
};

// Pairs each key of a row's "adjust" object with the field it fills, so that one loop in
// `readSdkIds` can assign them all.
constexpr std::pair<std::string_view, std::string AdjustTokens::*> kAdjustTokens[] = {
    {"ADJUST_APP_CODE", &AdjustTokens::ADJUST_APP_CODE},
    {"ADJUST_LOGIN_CODE", &AdjustTokens::ADJUST_LOGIN_CODE},
    {"ADJUST_CODE_A", &AdjustTokens::ADJUST_CODE_A},
    {"ADJUST_LOGIN_FASTER", &AdjustTokens::ADJUST_LOGIN_FASTER},
    {"ADJUST_LOGIN_FAST", &AdjustTokens::ADJUST_LOGIN_FAST},
    {"ADJUST_LOGIN_SLOW", &AdjustTokens::ADJUST_LOGIN_SLOW},
    {"ADJUST_SENDUSERINFO_CODE", &AdjustTokens::ADJUST_SENDUSERINFO_CODE},
    {"ADJUST_FIRSTLOGIN", &AdjustTokens::ADJUST_FIRSTLOGIN},
    {"ADJUST_LOGIN_INVITE", &AdjustTokens::ADJUST_LOGIN_INVITE},
    {"ADJUST_DAY2LOGIN", &AdjustTokens::ADJUST_DAY2LOGIN},
    {"ADJUST_LEVEL5", &AdjustTokens::ADJUST_LEVEL5},
    {"ADJUST_LEVEL10", &AdjustTokens::ADJUST_LEVEL10},
    {"ADJUST_LEVEL15", &AdjustTokens::ADJUST_LEVEL15},
    {"ADJUST_LEVEL20", &AdjustTokens::ADJUST_LEVEL20},
    {"ADJUST_LEVEL30", &AdjustTokens::ADJUST_LEVEL30},
    {"ADJUST_REVENUE_CODE", &AdjustTokens::ADJUST_REVENUE_CODE},
    {"ADJUST_TOTALPAY", &AdjustTokens::ADJUST_TOTALPAY},
    {"ADJUST_NEWPAYER", &AdjustTokens::ADJUST_NEWPAYER},
    {"ADJUST_STORE_ITEM_CLICK", &AdjustTokens::ADJUST_STORE_ITEM_CLICK},
};

/// The themes whose packs have a variant in the first two families.
constexpr int kVariantThemes[] = {0,     43,    56,    67,    92,    93,    9056,  30013, 30016, 30018, 30024, 30027,
                                  30039, 40001, 40003, 40006, 40010, 40011, 40012, 40016, 40017, 40020, 40021, 40022,
                                  40026, 40028, 40042, 40043, 40045, 40048, 40051, 40053, 40055, 40058};

// First themes by game family, counted from 1: family 2 falls back to 10001 and family 4 to 56
// when no layer names a "theme1".
const List<int> DEFAULT_FISRT_THEME_ID{0, 10001, 20001, 56, 90000};

constexpr int kOrvaneOpenToAllLevel = 14;
// 36 hours in seconds, 129,600, to be compared with a difference of Unix times.
constexpr int kCrossPromotionPause = 36 * 3600;

/// An edition's row over the values of its company, of its family and of all editions, in that order of rank.
class Row {
public:
    // `own_` stays empty for a package the table doesn't list, and that emptiness is what tells a
    // borrowed row from a real one later on.
    Row(const Value& table, const std::string& package) : own_(table["Game_List"][package]) {
        // An unknown package borrows the default edition's row, but not what is said of that package itself.
        const Value row = own_ ? own_ : table["Game_List"][table["defaultEdition"].asText()];
        company_ = table["companies"][row["company"].asText()];
        // The family and company are read from the row alone, before any layering, since they
        // decide which layers there are.
        layers_ = {table["common"], table["families"][row["family"].asInt()], company_, row};
    }

    Value operator[](std::string_view key) const {
        // Searches from the row down to the common values and stops at the first layer that has
        // the key. Presence decides, not content: an empty text in the row still hides the
        // company's. Whole values are taken, so objects under the same key are not merged.
        for (int rank : range(layers_.size(), 1, -1))
            if (layers_[rank].has(key)) return layers_[rank][key];
        return {};
    }
    // For facts that must not be borrowed: an unlisted package gets an empty value here even where
    // `operator[]` would answer from the default edition's row.
    Value own(std::string_view key) const { return own_[key]; }
    const Value& company() const { return company_; }
    /// Lowest rank first; the row itself only when it is the package's own.
    List<Value> ownLayers() const { return {layers_[1], layers_[2], layers_[3], own_}; }

private:
    Value own_;
    Value company_;
    List<Value> layers_;
};

// The list is held in a local so that both iterators come from the same object.
std::vector<std::string> texts(const Value& list) {
    const List<std::string> items = list.asTexts();
    return {items.begin(), items.end()};
}

EditionFlag flagNamed(const std::string& name) {
    const auto* found = std::ranges::find(kFlagNames, name, &std::pair<std::string_view, EditionFlag>::first);
    // A misspelt flag is reported as an error and not skipped, since skipping it would silently
    // change how the edition behaves.
    if (found == std::end(kFlagNames)) fail(fmt::format("editions.json: unknown flag {}", name));
    return found->second;
}

// Any other name, an absent one included, gives `Company::None`, which is also the value that lets
// `chooseCrossPromotion` go ahead.
Company companyNamed(const std::string& name) {
    return name == "TESSALINE" ? Company::TESSALINE : name == "MARBEK" ? Company::MARBEK : Company::None;
}

void readIdentity(Edition& edition, const Row& row, const Config& config) {
    // Flags add up over the layers, so a row can add to its family's flags but cannot take one
    // away. Settings go in from the lowest rank to the highest, so that the row's text for a key
    // is the last one set.
    for (const Value& layer : row.ownLayers()) {
        for (const std::string& name : layer["flags"].asTexts())
            edition.flags.insert(flagNamed(name));
        for (const auto& [key, value] : layer["settings"].entries())
            edition.settings.set(key, value.asText());
    }
    edition.GAME_ID = row["family"].asInt(1);
    edition.GAME_COMPANY = companyNamed(row["company"].asText());
    edition.GAME_NAME = row["name"].asText("Slots");
    edition.GAME_SALE_PREFIX = row["sale_prefix"].asText();
    edition.GAME_MAIL = row["mail"].asText();
    // Needs the flags gathered above. A package "a.b" gives "a.b.", or "a.b.temp." with the flag.
    edition.PURCHASE_ITEM_PREFIX = config.package + (edition.has(EditionFlag::TempPurchasePrefix) ? ".temp." : ".");
    edition.FIRST_THEME = row["theme1"].asInt(DEFAULT_FISRT_THEME_ID.clamped(edition.GAME_ID));
    if (const Value migration = row.own("migration"))
        edition.migration = {migration["promotionPack"].asText(), migration["storeLink"].asText(),
                             migration["package"].asText()};
}

void readSdkIds(Edition& edition, const Row& row) {
    edition.ADMOB_APP_IDS = texts(row["ADMOB_APP_IDS"]);
    edition.ADCOLONY_APP_IDS = texts(row["ADCOLONY_APP_IDS"]);
    edition.VUNGLE_APP_ID = row["VUNGLE_APP_ID"].asText();
    edition.VUNGLE_APP_PLACEMENTS = texts(row["VUNGLE_APP_PLACEMENTS"]);
    edition.VUNGLE_AWARD_PLACEMENTS = texts(row["VUNGLE_AWARD_PLACEMENTS"]);
    edition.AF_IOS_APP_ID = row["AF_IOS_APP_ID"].asText();
    edition.AF_DEV_KEY = row["AF_DEV_KEY"].asText();
    // Read with `own`, so an unlisted package is left with empty tokens and does not report its
    // events under those of the default edition.
    for (const auto& [name, token] : kAdjustTokens)
        edition.adjust.*token = row.own("adjust")[name].asText();
}

void applyVersionRules(Edition& edition, const Row& row, double version) {
    // Stays unset when no layer names a version; the 0 used in its place below then announces no
    // update. With versions 2.1 running, 2.3 newest and 2.0 as the forced limit, the update is
    // announced but not forced.
    edition.NEWEST_GAME_VERSION = row["version"].optDouble();
    edition.GAME_FORCE_UPDATE = version < row["forceUpdateVersion"].asDouble();
    edition.NEWGAME_VERSION_SWITCH = edition.GAME_FORCE_UPDATE || version < edition.NEWEST_GAME_VERSION.value_or(0);

    if (const auto from = row.own("altServerFromVersion").optDouble()) edition.usesAltServer = version >= *from;
    // Replaces the theme that `readIdentity` chose, and only for versions strictly above the
    // limit.
    if (const Value later = row.own("laterFirstTheme"); later && version > later["aboveVersion"].asDouble())
        edition.FIRST_THEME = later["theme"].asInt();

    // The span includes "from" and excludes "below": with 1.5 and 2.0, version 1.5 has the
    // alternative art and 2.0 does not. Without a span, the flag alone decides.
    const Value span = row.own("altArtVersions");
    const bool inSpan = !span || (version >= span["from"].asDouble() && version < span["below"].asDouble());
    if (edition.has(EditionFlag::AltArt) && inSpan)
        edition.LobbyThemePictureType = edition.HeaderType = edition.FooterType = 1;

    // The themes and link are stored whatever the version; `SHOW_UPDATE_PROMOTION` says whether
    // the running version is old enough to use them.
    if (const Value promotion = row.own("updatePromotion")) {
        const List<int> themes = promotion["themes"].asInts();
        edition.updatePromotion = {{themes.begin(), themes.end()}, promotion["storeLink"].asText()};
        edition.SHOW_UPDATE_PROMOTION = version < promotion["version"].asDouble();
    }
}

void chooseLinks(Edition& edition, const Row& row, const Value& table, const Config& config) {
    // The table holds the start of each store's address, and the package id completes it.
    const auto storePage = [&](const char* store) { return table["storeLinks"][store].asText() + config.package; };
    // On Amazon the row's own "storeLink" is passed over, even when there is one.
    edition.GAME_STORE_LINK =
        config.platform == "amazon" ? storePage("amazon") : row.own("storeLink").asText(storePage("android"));

    edition.FACE_BOOK_FAN = row["faceBookFan"].asInt();
    // Leaving here keeps `faceBookFan` false and both page texts empty, while the fan-page number
    // is already set.
    if (edition.has(EditionFlag::NoFanPageButton)) return;
    // A company's page outranks the numbered one. If neither exists, `pages` is empty and
    // `faceBookFan` stays false; trimmed editions keep the texts but also get false.
    const Value pages =
        row.company().has("fanPage") ? row.company()["fanPage"] : table["fanPages"][edition.FACE_BOOK_FAN];
    edition.facebookfanpage = pages["page"].asText();
    edition.facebookgrouppage = pages["group"].asText();
    edition.faceBookFan = pages && !edition.has(EditionFlag::TrimmedSocialFeatures);
}

// Families 4 and 5 keep empty names. Families 2 and 3 get the second generation outright. Family 1
// gets it only if its header picture is on hand, and that also clears `NEWUIUPDATE_SWITCH`;
// otherwise it stays on "Version_1" with the switch on.
void chooseScreenGeneration(Edition& edition) {
    if (edition.GAME_ID > 3) return;
    edition.NEWUI_VERSION = "Version_2";
    edition.FLAG_PIC_NAME = "Version_2.png";
    if (edition.GAME_ID != 1) return;
    edition.FLAG_PIC_NAME = "brenlow113.png";
    if (files().exists("header/Version_2.png"))
        edition.NEWUIUPDATE_SWITCH = false;
    else
        edition.NEWUI_VERSION = "Version_1";
}

void setSwitches(Edition& edition) {
    edition.IS_NEW_COINS = !quor::isWP8();
    // Must follow `IS_NEW_COINS`, which it reads.
    edition.New_Pay_Open = edition.IS_NEW_COINS || quor::isIOS() || edition.has(EditionFlag::NewPay);
    edition.PAY_WHEEL_SWITCH = !edition.has(EditionFlag::DailyWheel);
    edition.EVENT29_CLOSED = edition.GAME_ID != 2;
    // The condition covers both tests, as `?:` binds more loosely than `||`: family 5 gets 1 with
    // or without the flag.
    edition.ADJUSTSTATE = edition.GAME_ID == 5 || edition.has(EditionFlag::LowConnectButton) ? 1 : 0;
    edition.OPEN_SCREEN_MATCH = edition.has(EditionFlag::WideScreen);
    edition.LEVELUP_OTA_SHOW = edition.has(EditionFlag::LevelUpOta);
    if (edition.has(EditionFlag::Orvane)) edition.OPEN_TO_ALL_MIN_LEVEL = kOrvaneOpenToAllLevel;
}

/// A row's "switches" turn on the branches that the usual values leave out.
void overrideSwitches(Edition& edition, const Value& switches) {
    static constexpr std::pair<const char*, bool Edition::*> kSwitches[] = {
        {"BUY8GIVE1_SWITCH", &Edition::BUY8GIVE1_SWITCH},
        {"ACTIVITY_SALE_SWITCH", &Edition::ACTIVITY_SALE_SWITCH},
        {"ACTIVITY_DIALOG_SWITCH", &Edition::ACTIVITY_DIALOG_SWITCH},
        {"GIFTACT_SWITCH", &Edition::GIFTACT_SWITCH},
        {"CAN_SHOW_CHALLENGE", &Edition::CAN_SHOW_CHALLENGE},
        {"payWheelEasedStop", &Edition::payWheelEasedStop},
        {"disableStoreVideo", &Edition::disableStoreVideo},
        {"useStoreActRes", &Edition::useStoreActRes},
    };
    // A key that is absent leaves the field at its initial value, and one that is present can also
    // turn a field off: `payWheelEasedStop` starts as true.
    for (const auto& [name, field] : kSwitches)
        if (switches.has(name)) edition.*field = static_cast<bool>(switches[name]);
}

/// A player who took up the first promotion is shown the second one a while later.
void chooseCrossPromotion(Edition& edition, const Config& config) {
    // Everyone else keeps `CROSS_PROMOTION_EVENT` unset, which differs from having the first
    // promotion, 1.
    if (edition.GAME_COMPANY != Company::None || !quor::isAndroid()) return;
    const std::int64_t acceptedAt = preferences().getInt64("CROSS_PROMOTION_EVENT_TIME");
    // A stored time of 0 counts as long enough ago. For one accepted at 1,000,000, the second
    // promotion waits until the clock has passed 1,129,600.
    const bool second = edition.GAME_ID <= 2 && config.platform != "amazon" &&
                        preferences().getInt("CROSS_PROMOTION_EVENT") == 1 &&
                        (acceptedAt == 0 || unixTime() - acceptedAt > kCrossPromotionPause);
    edition.CROSS_PROMOTION_EVENT = second ? 2 : 1;
    if (second) edition.CROSS_PROMOTION_NAME = "cross_promotion_real";
}

}

// The fallback is returned as it stands, without a look at the test-server ids. A package that is
// not among those ids comes back unchanged.
std::string settlePackage(const Value& editionsTable, const std::string& package) {
    if (package.empty()) return editionsTable["fallbackPackage"].asText();
    return editionsTable["testServerPackages"][package].asText(package);
}

// Uses `config.package` as given, unlike `bundledArt`, so the caller has to pass it through
// `settlePackage` first.
Edition chooseEdition(const Value& editionsTable, const Config& config) {
    const Row row(editionsTable, config.package);
    Edition edition;
    readIdentity(edition, row, config);
    readSdkIds(edition, row);
    applyVersionRules(edition, row, config.versionNumber());
    chooseLinks(edition, row, editionsTable, config);
    chooseScreenGeneration(edition);
    setSwitches(edition);
    // "switches" comes whole from the highest layer that has it: a row with its own object loses
    // the switches of its family.
    overrideSwitches(edition, row["switches"]);
    chooseCrossPromotion(edition, config);
    return edition;
}

BundledArt bundledArt(const Value& editionsTable, const Config& config) {
    const Row row(editionsTable, settlePackage(editionsTable, config.package));
    Edition edition;
    // `config` still carries the unsettled package, which here affects just the purchase prefix,
    // and that is dropped with the local edition.
    readIdentity(edition, row, config);
    // Needed for the round tiles, because the alternative art may be limited to a span of
    // versions.
    applyVersionRules(edition, row, config.versionNumber());
    return {.roundTiles = edition.LobbyThemePictureType == 1,
            .doubleSizeLaunch = edition.has(EditionFlag::DoubleSizeLaunchArt),
            .doubleSizeFourSale = edition.GAME_ID == 1};
}

// Hands out the shared object itself, so a change made through it is seen by every later reader.
Edition& edition() {
    return Environment::current().edition;
}

namespace quor {

bool isBlueUI() {
    // `FooterType` is 0 unless the alternative art applies, so a version outside that art's span
    // counts as blue.
    return edition().GAME_ID == 1 && edition().FooterType == 0;
}

bool isReveVir() {
    return edition().has(EditionFlag::Partner);
}

bool isFreePkg() {
    return edition().has(EditionFlag::GuestStart);
}

// Paths must match in full. In families 1 and 2, "theme_resource/theme56" becomes
// "theme_resource/theme56_sp", while "theme_resource/theme57" comes back as it is.
std::string FIX_DOWNLOAD(std::string_view path) {
    const auto isPackOf = [path](int theme) { return path == fmt::format("theme_resource/theme{}", theme); };
    const bool hasVariant =
        edition().GAME_ID <= 2 && (path == "res/pay_wheel" || std::ranges::any_of(kVariantThemes, isPackOf));
    return std::string(path) + (hasVariant ? "_sp" : "");
}

}
}
