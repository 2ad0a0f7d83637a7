#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Lobby/ThemeRecord.h"

#include <map>

namespace platform {
class Node;
}

namespace casino {

class LobbyMain;
class ThemeTile;

inline constexpr int LOBBY_THEME_COLUMN = 4;
inline constexpr int LOBBY_THEME_ROW = 2;
inline constexpr int LOBBY_THEME_COUNT = LOBBY_THEME_COLUMN * LOBBY_THEME_ROW;

/// The catalogue of machines: their order in the lobby, their locks, their downloads and the way into them.
///
/// The display list begins with four front blocks (new, featured, open to you, icon games) and goes on with the
/// ordinary list, so a machine can stand in it twice. Its positions and the lobby's pages count from 1.
class LobbyThemeControl : public Singleton<LobbyThemeControl> {
public:
    /// One position of the display list. It may hold neither.
    struct Place {
        std::optional<int> themeId = {};
        std::optional<IconGame> iconGame = {};
    };

    // The catalogue.

    void oncmd(std::string_view command, const Value& data);
    /// Null for an unknown machine. Good until the next catalogue arrives.
    const ThemeRecord* getThemeData(int themeId) const;
    bool isMaitenance(int themeId) const;
    /// When the catalogue arrived: the origin of every `left_time`.
    double getStartTime() const { return startTime_; }
    void unlockTheme(int themeId);
    void unlockThemeStar(int themeId, int stars);

    // The display list.

    void refreshLobbyThemeList();
    /// Builds the lobby's pages again, for a banner whose event has just become ready.
    void reloadLobbyPages();
    int getThemeCount() const { return themeIDs_.size(); }
    Place getThemeId(int position) const { return themeIDs_.valueOr(position); }
    const List<Place>& getAllThemeId() const { return themeIDs_; }
    /// The machines of the display list, in its order.
    List<int> displayedIds() const;
    /// The machines above the player's level, and those that are only announced.
    List<int> unlockThemeIDS;
    List<int> commingThemeIDS;

    bool isNew(int position) const { return newRange_.holds(position); }
    bool isOpenToAll(int position) const;
    bool isOpenToYou(int position) const { return openToYouRange_.holds(position); }
    bool isThemeIconGame(int position) const { return themeIconGameRange_.holds(position); }
    /// The positions at the front that a player of a low level does not see.
    int getIgnoreCnt() const;

    // The lobby's view. The one bound last is in charge until it closes.

    void setUI(LobbyMain& view);
    void closeUI(const LobbyMain& view);
    void loadUI();
    /// Lays the view out again, at the page from which the last machine was entered.
    void resume();
    /// Builds a second view inside `parent`, for choosing a machine.
    void openExtraUI(Node& parent);
    void onSlide();
    /// The tile slots that the first page gives to banners.
    void setBannerUseCount(int count) { bannerUseCnt_ = count; }
    /// The slots that the pages have to hold: banners and tiles.
    int slotCount() const { return getThemeCount() - getIgnoreCnt() + bannerUseCnt_; }
    int pageCount() const;
    /// The page at which the next view opens.
    int page = 1;

    // Tiles.

    /// Registers the tile and gives it its stars and lock. When `refreshing`, being featured no longer opens it.
    void refreshThemeUI(ThemeTile& tile, bool refreshing = false);
    /// The tiles on screen that show a machine.
    List<Ref<ThemeTile>> themeUIs(int themeId) const;
    /// What a tap on a tile does.
    void handleEvent(ThemeTile& tile);

    // Opening a machine.

    void enterTheme(int themeId);
    /// From outside the lobby's grid, whatever its lock. Without its pack, shows its download in the lobby.
    void openTheme(int themeId);

    // The roulette.

    void getGameResult(const IconGame& game);
    void dealRecLobbyGameData() {}

    // Packs.

    /// The server path of a machine's pack; an Amazon pack stands in for the ordinary one.
    static std::string packOf(int themeId);
    /// Whether the machine's pack is on the device.
    static bool exitResource(int themeId);
    void downloadTheme(int themeId);
    /// Queues the packs of the machines that the next levels open, the nearest first, for the background downloads.
    void queueNextUnlocks();
    /// Absent unless the pack is being fetched.
    std::optional<int> downloadPercent(int themeId) const;
    void reCheckDownLobbyIcon();

private:
    struct Block {
        int start = 0;
        int end = 0;

        bool holds(int position) const { return start > 0 && position >= start && position <= end; }
    };

    /// A machine's place in the ordinary list. An event lists its machines a second time, ahead of the others.
    struct Listing {
        int themeId = 0;
        int position = 0;
        bool isEventCopy = false;
    };

    struct Download {
        int percent = 0;
        std::int64_t startTime = 0;
    };

    ThemeRecord* find(int themeId);
    void readIconGames(const Value& entries);
    void readThemes(const Value& entries);
    void addEventCopies(const List<int>& eventThemes);
    void expireOpenToYou();
    List<Place> placesInState(ThemeType state) const;
    Block addFrontBlock(const List<Place>& places);
    std::optional<int> positionOf(int themeId, int from = 1) const;
    Ref<LobbyMain> ui() const;
    void openOrFetch(ThemeTile& tile);
    void logEntry(int themeId) const;
    void sendLobbyGameCmd(const Value& payload);
    void cleanIconGame(const IconGame& game);

    void startDownload(int themeId, int attempt);
    void onDownloadProgress(int themeId, int percent);
    void onDownloaded(int themeId);
    void onDownloadFailed(int themeId, int attempt);
    void endDownload(int themeId);

    std::map<int, ThemeRecord> themes_;
    List<Listing> loginThemeInfo_;
    List<IconGame> themeIconGames_;
    double startTime_ = 0;

    List<Place> themeIDs_;
    Block newRange_;
    Block openToAllRange_;
    Block openToYouRange_;
    Block themeIconGameRange_;
    int ignoreCnt_ = 0;

    List<Ref<LobbyMain>> views_;
    List<Ref<ThemeTile>> tiles_;
    std::optional<int> former_ui_page_;
    int bannerUseCnt_ = 0;
    std::map<int, Download> downloadThemeList_;
};

}
