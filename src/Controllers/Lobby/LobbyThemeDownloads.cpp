/*
 * Fetches the packs of the lobby's machines, tells whether a pack on the device is usable, and
 * queues the packs of machines that open soon. downloadTheme leads to startDownload, then progress
 * calls, and ends in onDownloaded or onDownloadFailed, which may schedule another attempt.
 * downloadThemeList_ holds a machine's entry just while an attempt runs, not during the wait
 * between two attempts. queueNextUnlocks hands its packs to DownloadManager instead, so those get
 * no entry in the list and no retry from here.
 */
#include "Config.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Lobby/ThemeMarkers.h"
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Lobby/ThemeTile.h"
#include "Utils/DownloadManager.h"
#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kAmazonTheme = 40033;
constexpr int kDownloadAttempts = 3;
/// The wait before a further attempt is this times the attempts made.
constexpr double kRetryDelay = 2;
/// How many levels ahead the lobby fetches the machines that they open.
constexpr int kQueuedLevels = 6;

// The numbers themselves go into the K0B log, so changing one changes what the logged statuses
// mean.
enum class DownloadStatus { Started = 1, Failed = 2, Done = 3 };

bool usesAmazonPack(int themeId) {
    return themeId == kAmazonTheme && quor::isAmazon();
}

// Both variants of a pack share this folder; only the pack name from packOf tells them apart.
std::string folderOf(int themeId) {
    return fmt::format("theme_resource/theme{}", themeId);
}

// One timer key per machine, so cancelling one machine's retry leaves the others waiting.
std::string retryKey(int themeId) {
    return fmt::format("retry {}", themeId);
}

void logStatus(int themeId, DownloadStatus status) {
    LoginControl::getInstance().addLog("K0B", Value::map({{"status", static_cast<int>(status)}, {"themeid", themeId}}));
}

}

std::string LobbyThemeControl::packOf(int themeId) {
    return folderOf(themeId) + (usesAmazonPack(themeId) ? "_amazon" : "");
}

bool LobbyThemeControl::exitResource(int themeId) {
    const auto inPack = [&](std::string_view file) { return fmt::format("{}/{}", folderOf(themeId), file); };
    if (quor::keepsPackVersions() && themeId != edition().FIRST_THEME && !quor::isDownloadSuc(packOf(themeId)))
        return false;
    // The ordinary pack uses the same folder, so its files alone don't prove that the Amazon
    // variant is there.
    if (usesAmazonPack(themeId) && !files().exists(inPack("v_amazon"))) return false;

    const ThemeMarker marker = ThemeMarker::of(edition().GAME_ID, themeId);
    // For a renewed marker, both files must come from the same root. If they differ, the pack
    // counts as absent, and the file cache is cleared before the caller acts on that answer.
    if (marker.needsSameRoot && files().rootOf(inPack(marker.file)) != files().rootOf(inPack(ThemeMarker::kUsual))) {
        files().clearCache();
        return false;
    }
    return files().exists(inPack(marker.file));
}

void LobbyThemeControl::downloadTheme(int themeId) {
    if (downloadThemeList_.contains(themeId)) return;
    // During the wait for a retry the machine has no list entry, so the check above lets the call
    // through. Without this cancellation the timer would later start a second download beside this
    // one.
    TimerCallFunc::getInstance().unscheduleFunc(retryKey(themeId), *this);
    startDownload(themeId, 1);
}

// Empty when no attempt is running, which includes the wait before a retry; 0 means that one has
// just begun.
std::optional<int> LobbyThemeControl::downloadPercent(int themeId) const {
    const auto download = downloadThemeList_.find(themeId);
    return download == downloadThemeList_.end() ? std::nullopt : std::optional(download->second.percent);
}

void LobbyThemeControl::startDownload(int themeId, int attempt) {
    // The entry must exist before the first progress call, which looks it up with at(). Each
    // attempt sets a new start time, so the logged duration covers the successful attempt alone.
    downloadThemeList_[themeId] = {.startTime = unixTime()};
    onDownloadProgress(themeId, 0);

    // The files may be gone or outdated although the stored version is current.
    if (quor::keepsPackVersions()) quor::forgetPackVersion(packOf(themeId));
    quor::downloadZip(folderOf(themeId), packOf(themeId), call([this, themeId] { onDownloaded(themeId); }),
                      call([this, themeId](int percent) { onDownloadProgress(themeId, percent); }),
                      call([this, themeId, attempt] { onDownloadFailed(themeId, attempt); }));

    logStatus(themeId, DownloadStatus::Started);
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Start Slot Download",
                                        Value::map({{"SLOT_ID", std::to_string(themeId)}}));
}

void LobbyThemeControl::onDownloadProgress(int themeId, int percent) {
    downloadThemeList_.at(themeId).percent = percent;
    for (const Ref<ThemeTile>& tile : themeUIs(themeId))
        tile->refreshDownload(percent);
}

void LobbyThemeControl::onDownloaded(int themeId) {
    // Read before endDownload, which erases the entry that holds the start time.
    const std::int64_t seconds = unixTime() - downloadThemeList_.at(themeId).startTime;
    endDownload(themeId);
    AddLogControl::getInstance().addLog(
        LogTarget::Facebook, "FINISH Slot Download",
        Value::map({{"SLOT_ID", std::to_string(themeId)}, {"USE_TIME", seconds}, {"EVENT_VALUE", seconds}}));
    logStatus(themeId, DownloadStatus::Done);
}

void LobbyThemeControl::onDownloadFailed(int themeId, int attempt) {
    endDownload(themeId);
    logStatus(themeId, DownloadStatus::Failed);
    // With three attempts, the first failure waits 2 * 1 = 2 and the second 2 * 2 = 4; the third
    // ends the series until downloadTheme is called again.
    if (attempt == kDownloadAttempts) return;
    TimerCallFunc::getInstance().addCallFunc(retryKey(themeId),
                                             call([this, themeId, attempt] { startDownload(themeId, attempt + 1); }),
                                             kRetryDelay * attempt, *this);
}

void LobbyThemeControl::endDownload(int themeId) {
    // Erased before the tiles are told, so downloadPercent already answers empty while they
    // update.
    downloadThemeList_.erase(themeId);
    for (const Ref<ThemeTile>& tile : themeUIs(themeId))
        tile->removeDownload();
}

void LobbyThemeControl::queueNextUnlocks() {
    const int level = User::getInstance().level;
    // At level 10 this picks machines that need level 11 to 16: those at 10 or below are already
    // within reach, and 17 is too far ahead.
    const auto opensSoon = [&](const ThemeRecord& record) {
        return record.state != THEME_TYPE_SOON && record.need_level > level &&
               record.need_level <= level + kQueuedLevels;
    };
    List<Listing> coming;
    for (const Listing& listing : loginThemeInfo_)
        if (!listing.isEventCopy && opensSoon(themes_.at(listing.themeId))) coming.push(listing);
    // The machine that opens first is queued first; at the same level the lobby position decides.
    std::ranges::stable_sort(coming, {}, [this](const Listing& listing) {
        return std::pair(themes_.at(listing.themeId).need_level, listing.position);
    });

    for (const Listing& listing : coming) {
        const int themeId = listing.themeId;
        // Skips a pack that the lobby is fetching, one already being downloaded elsewhere, and one
        // that is usable on the device.
        if (downloadThemeList_.contains(themeId) || quor::isDownloading(packOf(themeId)) || exitResource(themeId))
            continue;
        DownloadManager::getInstance().addTask(folderOf(themeId), packOf(themeId), DownloadManager::Kind::Pack);
    }
}

void LobbyThemeControl::reCheckDownLobbyIcon() {
    for (int themeId : displayedIds()) {
        const std::string icon = fmt::format("theme_logo/theme{}/0.png", themeId);
        if (!files().exists(icon)) HttpRequest::getInstance().downloadFile_2(icon);
    }
}

}
