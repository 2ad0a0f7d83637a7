#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Footer/ProgressHooks.h"
#include "Controllers/Stamps/StampConfigDef.h"
#include "Model/HeldCoins.h"
#include "UI/Dialog/LoadingDialog.h"
#include "dataconfig/Economy.h"

#include <map>

namespace platform {
class Node;
}

namespace casino {

class StampGetNew;
class StampLobby;
class StampWild;
class StampWildChoose;
class StampWildConfirm;
class LayoutNode;

/// Whether a machine is the reward of a season, and whether that season is complete.
enum class StampTheme { None = 1, Earned, Locked };
/// How a parcel of stamps was won; the server and the history know these numbers.
enum class StampSource { None = 0, Spin, Purchase, LevelUp, Quest, FirstOpen, Wild, Login, Mission };

/// Whether an award of a parcel that came that way pays its prize here: a login's balance and a mission's collect
/// have brought it already.
inline bool awardPaysHere(StampSource way) {
    return way != StampSource::Login && way != StampSource::Mission;
}

/// Whether what was to follow the screens of a parcel that came that way opens on the next scene when the scene changes
/// under them: a purchase's chain ends with what the purchase still pays, while a spin's goes back to its machine.
inline bool followsPastSceneChange(StampSource way) {
    return way == StampSource::Purchase;
}

struct NewStamp {
    int id = 0;
    /// The player had no copy before this parcel.
    bool isNew = false;
};

/// What the new-stamps layer shows: one batch of a parcel, or the mission form.
struct NewStampsData {
    List<NewStamp> stamp;
    std::optional<int> index;
    StampSource way = StampSource::None;
    bool autoClose = false;
    bool gold = false;
    /// The mission form, which shows no stamps.
    bool showSeason3 = false;
};

struct ChapterPrize {
    /// Counted over all seasons, 1 to 36.
    int id = 0;
    Coins prize = 0;
    /// The prize, held from the parcel's answer until its award pays it.
    std::optional<HeldCoins> held = {};
};

/// What the award dialog celebrates.
struct StampAwardData {
    enum Type { AWD_CHAPTERCOMPLETE = 1, AWD_ALLCOMPLETE = 2 };
    Type type = AWD_CHAPTERCOMPLETE;
    ChapterPrize chapter;
    StampSource getWay = StampSource::None;
    int season = 0;
    Coins completeCoins = 0;
    /// The season's prize, held from the parcel's answer; a chapter's is the chapter's own. Without one, the award
    /// holds its prize as it opens.
    std::optional<HeldCoins> completeHeld = {};
};

/// A parcel of stamps as the award sequence reads it.
struct StampParcel {
    List<NewStamp> stamps;
    std::optional<int> index;
    List<ChapterPrize> chapters;
    bool complete = false;
    Coins completeCoins = 0;
    std::optional<HeldCoins> completeHeld = {};
    int season = 1;
    bool gold = false;
    std::optional<double> lastPurchase;
    std::optional<std::int64_t> completeTime;
};

/// The counts that the album shows for one season.
struct AlbumSummary {
    int getCount = 0;
    int totalCount = kStampsPerSeason;
    int historyCount = 0;
    int season = 3;
};

struct StampHistoryEntry {
    int id = 0;
    int way = 0;
    std::int64_t timestamp = 0;
};

/// One spare stamp that the exchange can take.
struct SpareStamp {
    int id = 0;
    int count = 0;
    int star = 1;
    int gold = 0;
};

/// Where two offers put the badge of their stamps.
struct Stamp_Purchase_Type {
    static constexpr Vec2 Happy_Hour{10, -85};
    static constexpr Vec2 Banner{6.5, 65};
};

/// One busy layer at a time for the album and its screens. The dialog's own place is under the album, so a wait
/// that the album's screens must show stands in front of them; its back key may give up the wait.
class StampLoading {
public:
    void showLoading(std::optional<int> z = {}, Callback<> onBack = {});
    void hideLoading();

private:
    Ref<LoadingDialog> dialog_;
};

/// The stamp album: its switches, packs, seasons, what the player owns, the four messages and the award sequence.
class StampControl : public Singleton<StampControl>, public StampLoading {
public:
    enum class OpenWay { UNKNOWN = -1, LOBBY_FOOTER = 1, LOBBY_ICON = 2, CHECK_CARD = 3, PURCHASE = 4 };

    static constexpr std::string_view COLLECTION_INFO = "slotstamp_info";
    static constexpr std::string_view COLLECTION_HISTORY = "slotstamp_history";
    static constexpr std::string_view EXCHANGE_INFO = "slotstamp_exchange";
    static constexpr std::string_view USE_WILD_STAMP = "use_wild_stamp";
    static constexpr int kCurrentSeason = 3;
    /// How long a screen waits for the server before it gives up.
    static constexpr double kReplyTimeout = 10;

    // Switches.
    bool isOpen() const;
    bool isInSeason(int season) const;
    bool isActive() const;
    bool isReachLevelLimit() const;
    bool isExchangeOpen() const { return isOpen(); }
    bool isLobbyFooter2nd() const;

    // Packs.
    bool checkReady() const;
    bool isSeasonReady(int season) const;
    /// Starts the downloads of what is missing.
    bool isReady() const;
    bool isSubSysReady(std::string_view pack) const;
    bool checkExchangeReady() const;
    bool isExchangeReady() const;
    void downloadStampRes() const;
    void downloadStampSeason(int season) const;
    void downloadStampExRes() const;

    // Seasons.
    int getCurSeason() const { return kCurrentSeason; }
    void changeAlbum(int season);
    bool hasSeason(int season) const;
    int getPreSeason() const;
    int getNextSeason() const;

    // The album screen.
    void onEnterLobby();
    void onExitLobby() { quit2(); }
    /// False when nothing opens: the packs are missing or the album shows already.
    bool show(OpenWay way, Callback<> callback = {});
    void quit();
    void quit2();

    // Stamps owned and the queries on them.
    const StampRecord* getStampInfo(int chapter, int location) const;
    const StampRecord* getStampInfoWithAlbum(int season, int chapter, int location) const;
    const StampRecord* getStampInfoByID(int stampId) const;
    int getStampStatus(int stampId) const;
    void addStamp(int stampId);
    void updatePageAndAllCount();
    AlbumSummary refreshPageCount(std::optional<int> season = {});
    int getPageCount(int chapter) const;
    int getPageCountWithAlbum(int season, int chapter) const;
    bool isPageComplete(int chapter) const { return isPageCompleteWithAlbum(curAlbum, chapter); }
    bool isPageCompleteWithAlbum(int season, int chapter) const;
    bool isSeasonComplete(int season) const;
    bool isSeasonInit(int season) const;
    int getCount() const { return getCount_; }
    int albumCount(int season) const;
    StampTheme isThemeCanOpen(int themeId) const;
    void checkStampTheme() const;
    void openNewAlbum(int season);
    const List<StampHistoryEntry>& getHistoryData() const { return historyData_; }
    const StampHistoryEntry* findStampInHistory(int stampId) const;
    bool isInSeasonPrize() const;
    std::int64_t getExchangeCountdownTime() const;
    Coins getPrize(bool final, int globalChapter) const;
    Coins getAlbumPrize(bool final, int season, int chapter = 1) const;
    std::string getTextByIndex(int n) const;
    List<SpareStamp> getExtraStampInfo(int season) const;
    /// Indexes the album by season, chapter and kind, once.
    void checkStampByType() const;
    /// The ids of one kind in a chapter, in slot order; empty when it has none.
    List<int> getStampByType(int season, int type, int chapter) const;
    int prizeGroupOf(int season) const { return prizeGroup.valueOr(season); }

    // Messages.
    void requestStampCollection(bool open = false);
    void requestSeasonStampInfo(int open, int season);
    void requestHistory(bool clearNew = false);
    void sendExchangeInfo(const Value& payload);
    void useWildStamp(int season, int stampId);

    // Awards.
    /// Shows the stamps that a reply awards, then runs `done`; it always runs, also when nothing shows.
    void onSlotStampData(Value reply, StampSource source, bool autoClose = false, Callback<> done = {});
    StampParcel checkStampData(const Value& block) const;
    void onStampDataChecked(StampParcel parcel, StampSource way, bool autoClose, Callback<> done);
    void onGetNewStamp(const NewStampsData& data, Callback<> next);
    /// The mission form of the layer, which shows no stamps: a prize that is itself a stamp.
    void onGetNewStamp(const Value& reply, bool showSeason3, int way, Callback<> onClose);
    void showAward(const StampAwardData& data, Callback<> next);
    void showNewGuide(Callback<> event);
    void onSeasonCollectAll();

    // Wild stamps.
    Ref<StampWild> showWildStamp();
    void closeWildStamp();

    // Offers and the lobby's second page.
    void checkActAndFixData() {}
    Ref<Node> addPurchaseNode(Node& offer, const std::optional<StampReward>& reward, double scale = 1,
                              std::optional<Vec2> position = {}, int layout = 1);
    Ref<Node> addTagByX2(Node& tag, int placement);
    bool isDoubleStampTime() const;
    bool isBannerResReady() const;
    bool isShowBanner() const;
    bool isUseStampSecPage() const;
    void initStampSecPage(Node& page, int area);

    /// The level at which stamps open; absent in none of the editions.
    std::optional<int> STAMP_OPEN_LVL;
    /// The season shown in the album.
    int curAlbum = kCurrentSeason;
    /// Whether the album was asked for and not closed since.
    bool isShow = false;
    /// The first collection reply has come.
    bool initialised = false;
    ProgressHooks funcProgress;
    mutable std::optional<int> prgStampRes;
    mutable std::optional<int> prgStampSeason;

    List<int> prizeGroup{0, 0, 0};
    List<std::int64_t> exchangeEnabledTime{0, 0, 0};
    std::optional<std::int64_t> timeSeasonComplete;
    /// The last exchange reply; absent while one is awaited.
    Value exchangeData;

    Ref<StampLobby> lobby;
    Ref<StampGetNew> newStamp;
    Ref<LayoutNode> guide;
    Ref<StampWild> stampWild;
    Ref<StampWildChoose> stampWildChoose;
    Ref<StampWildConfirm> stampWildConfirm;

private:
    void init() override;
    void oncmd(std::string_view cmd, const Value& data);
    void updateStampCollection(const Value& data);
    int readStampCounts(const Value& data);
    void openLobby();
    void readStampCounts(const Value& data, int season);
    void showLobbyAfterReply(int season);
    void updateHistory(const Value& data);
    void updateExchangeData(const Value& data);
    void updateUseWildStamp(const Value& data);
    void showBatches(NewStampsData batch, int limit, Callback<> last);
    void showChapterAwards(List<ChapterPrize> chapters, StampSource way, Callback<> last);
    void downloadProgressPack(std::string_view folder, bool isBase) const;
    void sendOpenReport(OpenWay way) const;
    Coins scalePrize(double factor) const;
    void noteCompleteTime(std::optional<std::int64_t> time);
    /// Gives the album up when the collection reply to this request does not come.
    void awaitAlbum();
    /// Adds the x2 tag once its picture has come.
    void awaitTag(Node& tag, int placement);

    /// Copies owned of each stamp of the seasons whose data has come.
    std::map<int, int> stampSingleData_;
    List<int> seasonCount_{0, 0, 0};
    List<bool> seasonInit_{false, false, false};
    int getCount_ = 0;
    int historyCount_ = 0;
    List<StampHistoryEntry> historyData_;
    /// Stamps owned of each chapter, by season.
    List<List<int>> chapterCounts_ = List<List<int>>::filled(kStampSeasons, List<int>::filled(kStampChapters, 0));
    List<int> albumCounts_{0, 0, 0};
    /// [season][chapter][kind] -> ids, built on first use.
    mutable std::optional<List<List<List<List<int>>>>> stampByTypes_;
    /// The album was asked for and its answer has not come.
    bool awaitingAlbum_ = false;
    /// Counts the album's requests, so that only the time-out of the last one acts.
    int albumRequests_ = 0;
    /// The x2 tags' checks for their picture, all tags together.
    int tagTries_ = 0;
    /// Keeps a new album until the first reply puts it on screen.
    Owned<StampLobby> lobbyHold_;
};

}
