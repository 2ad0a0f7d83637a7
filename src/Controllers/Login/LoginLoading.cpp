// LoginControl's downloads and its loading bar.

#include "Controllers/Login/LoginControl.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/SaleArt.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "UI/Login/LoginView.h"
#include "UI/Login/UpdateGameDialog.h"
#include "Utils/DownloadManager.h"
#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "Utils/Timers.h"
#include "dataconfig/ThemeInfo.h"
#include "plugins/Adjust.h"
#include "plugins/Facebook.h"
#include "plugins/Mixpanel.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::string_view kBackgroundDownloadsTimer = "startBackgroundDownloads";
constexpr std::string_view kUpdatePack = "updategamedialog";
constexpr std::string_view kUpdatePackPath = "res/updategamedialog";

/// What each step adds to the bar.
namespace share {
constexpr double kLoginReply = 20;
constexpr double kSingleFiles = 5;
constexpr double kLoginPacks = 5;
constexpr double kSaleArt = 24;
constexpr double kLobbyReply = 20;
constexpr double kThemeLogos = 26;
static_assert(kLoginReply + kSingleFiles + kLoginPacks + kSaleArt + kLobbyReply + kThemeLogos == 100);
}

List<PackRow> missingRows(List<PackRow> rows) {
    rows.removeIf([](const PackRow& row) { return !row.isMissing(); });
    return rows;
}

/// Requests a pack, and calls `counted` once, when loading need no longer wait for it.
void requestPack(const PackRow& row, Object& owner, const Callback<>& counted) {
    switch (row.wait) {
    case PackWait::None: quor::downloadZip(row.name, row.path); return counted();
    case PackWait::Force:
        return quor::downloadZip(row.name, row.path, counted, {}, owner.call([=] {
            if (row.mayFail) counted();
        }));
    case PackWait::Limit: {
        const Callback<> once = owner.call([pending = counted]() mutable { pending.take()(); });
        TimerCallFunc::getInstance().addCallFunc(once, row.timeout, owner);
        return quor::downloadZip(row.name, row.path, once, {}, owner.call([once] { once(); }));
    }
    }
}

void downloadLogos(const List<int>& themeIds, std::string_view fileName) {
    // A file that is present or already on its way is not asked for again.
    for (int id : themeIds)
        HttpRequest::getInstance().downloadFile(quor::themeLogoPath(id, fileName));
}

void forceDownloadSpecialRes() {
    if (edition().GAME_ID <= 2) HttpRequest::getInstance().downloadFile("theme_logo/theme10056/0.png", {}, true);
}

/// Whether the pack of a newer screen has come. If not, it is asked for.
bool hasUIRes(const std::string& pack, std::string_view checkFile) {
    if (files().exists(fmt::format("{}/{}", pack, checkFile))) return true;
    if (edition().NEWUIUPDATE_SWITCH) quor::downloadZip(pack, "res/" + pack);
    return false;
}

}

void LoginControl::setLoadingUI(Ref<LoginView> view) {
    loadingview_ = view;
    // The dialog left with the last loading screen; this one must hold the player at once, whatever its bar waits for.
    if (isUpdateForced_) holdForUpdate();
    // The bar of the view before may have been about to announce the end of loading.
    if (percent_ > 0) setPercent(percent_);
}

void LoginControl::setPercent(double percent) {
    percent_ = std::min(percent, 100.0);
    if (loadingview_ && loadingview_->hasBar())
        loadingview_->showProgress(percent_, call([this] { checkEnterGame(); }));
    else
        checkEnterGame();
}

void LoginControl::addPercent(double delta) {
    setPercent(percent_ + delta);
}

void LoginControl::addEntrancePercent(double delta) {
    entrancePercent_ += delta;
    checkEnterGame();
}

void LoginControl::downloadPacks(const List<PackRow>& rows, double total, const Callback<void(double)>& add) {
    if (rows.empty()) return add(total);
    const double each = total / rows.size();
    for (const PackRow& row : rows)
        requestPack(row, *this, call([add, each] { add(each); }));
}

void LoginControl::downloadEntranceFile() {
    downloadPacks(missingRows(fileDownloadConfig.entrance), 100,
                  call([this](double delta) { addEntrancePercent(delta); }));
}

void LoginControl::downloadLoginResource() {
    const List<PackRow> rows = missingRows(fileDownloadConfig.login);
    downloadPacks(rows, share::kLoginPacks, call([this](double delta) { addPercent(delta); }));
    if (rows.empty()) Splunk::checkLoading(Splunk::Loading::dl_login_res);
}

void LoginControl::downloadLobbyFile() {
    for (const PackRow& row : missingRows(fileDownloadConfig.lobby))
        quor::downloadZip(row.name, row.path);
}

void LoginControl::addDownLoadItem(PackRow row) {
    SaleArt::getInstance().addDownLoadItem(std::move(row));
}

void LoginControl::addStampPacks() {
    const StampControl& stamps = StampControl::getInstance();
    if (!stamps.isOpen() || !stamps.isReachLevelLimit()) return;
    for (const std::string name : {"stamp", "stampSeason2", "stampSeason1", "stampSeason3", "stampExchange"})
        fileDownloadConfig.login.push({name, "res/" + name});
    if (!stamps.isActive()) fileDownloadConfig.login.push({"stampover", "res/stampover"});
    fileDownloadConfig.lobby.push({"stampCollected", "res/stampCollected"});
}

void LoginControl::startLoginDownloads(const Value& sale) {
    setPercent(share::kLoginReply);
    addUpdateGameDialog();
    addPercent(share::kSingleFiles);
    downloadLoginResource();
    SaleArt::getInstance().downloadSale(sale, share::kSaleArt, call([this](double delta) { addPercent(delta); }));
}

void LoginControl::addUpdateGameDialog() {
    if (!std::exchange(edition().NEWGAME_VERSION_SWITCH, false)) return;
    // An update that cannot be declined holds the player from now on, also while its dialog's pack is on its way.
    isUpdateForced_ = edition().GAME_FORCE_UPDATE;
    if (isUpdateForced_) return holdForUpdate();
    if (!UpdateGameDialog::hasRes()) return quor::downloadZip(kUpdatePack, kUpdatePackPath);
    showUpdateGameDialog();
}

void LoginControl::holdForUpdate() {
    if (updategamedialog_) return;
    if (UpdateGameDialog::hasRes()) return showUpdateGameDialog();
    TimerCallFunc& timers = TimerCallFunc::getInstance();
    if (quor::isDownloading(kUpdatePackPath) || timers.isPending(kUpdatePackTimer, *this)) return;
    // Nothing else lets the player go on, so a pack that did not come is asked for again a while later.
    const Callback<> settle = call([this] {
        if (UpdateGameDialog::hasRes()) return holdForUpdate();
        TimerCallFunc::getInstance().addCallFunc(kUpdatePackTimer, call([this] { holdForUpdate(); }),
                                                 kUpdatePackRetryDelay, *this);
    });
    quor::downloadZip(kUpdatePack, kUpdatePackPath, settle, {}, call([settle](PackError) { settle(); }));
}

void LoginControl::showUpdateGameDialog() {
    const auto dialog = create<UpdateGameDialog>();
    setUpdateGameDialog(dialog);
    dialog->show();
    isUpdateForced_ = edition().GAME_FORCE_UPDATE;
}

void LoginControl::onLoginData(const List<int>& themeIds, const List<int>& comingIds) {
    Splunk::checkLoading(Splunk::Loading::recv_enter_lobby);
    addPercent(share::kLobbyReply);
    downloadThemeLogo(themeIds, comingIds);
    logMilestone("login_receive_lobby");
}

void LoginControl::downloadThemeLogo(const List<int>& themeIds, const List<int>& comingIds) {
    addPercent(share::kThemeLogos);
    Splunk::checkLoading(Splunk::Loading::dl_icon_res);
    downloadLogos(themeIds, "0.png");
    downloadLogos(themeIds, "round.png");
    downloadLogos(comingIds, "grey.png");
    for (int id : VIPControl::getInstance().getThemeIds())
        HttpRequest::getInstance().downloadFile(fmt::format("theme_logo/theme{}/0.png", id));
}

void LoginControl::checkEnterGame() {
    // The loading screen of a new login replaces the dialog of an update that cannot be declined, but must not lead
    // past it; nor may a start whose dialog has not come yet.
    if (isUpdateForced_) return holdForUpdate();
    if (updategamedialog_ || (quor::isFreePkg() && isShowFBLogin)) return;
    // A loading that a new login overtook waits for its answer: the balance and the pop-ups of the last one are stale.
    if (loggingIn_) return;
    if (percent_ <= 99.9 || (entrancePercent_ <= 99.99 && !enterGameTag_)) return;
    logEntry();
    enterGameTag_ = true;
    percent_ = entrancePercent_ = 0;
    enterGame();

    const AdjustTokens& tokens = edition().adjust;
    const std::int64_t seconds = unixTime() - initTime_;
    Adjust::getInstance().trackEvent(seconds > 30   ? tokens.ADJUST_LOGIN_SLOW
                                     : seconds > 20 ? tokens.ADJUST_LOGIN_FAST
                                                    : tokens.ADJUST_LOGIN_FASTER);
    Mixpanel::getInstance().addLoginMixPanelLog("ENTER_GAME");
    logMilestone("login_enter_game");
}

void LoginControl::logEntry() const {
    AddLogControl& analytics = AddLogControl::getInstance();
    if (!preferences().getBool("FIRST_OPEN_APP")) {
        preferences().setBool("FIRST_OPEN_APP", true);
        analytics.addLog({{LogTarget::Mixpanel, "FIRST_OPEN_APP"}, {LogTarget::Facebook, "Registration"}},
                         Value::map({{"FB_ID", 0}}));
    }
    const std::int64_t seconds = unixTime() - quor::GameStartTime();
    Facebook::getInstance().logEvent("login_delay", static_cast<double>(seconds));
    analytics.addLog(LogTarget::Mixpanel, "10OPEN_APP", Value::map({{"loadingtime", seconds}}));
}

void LoginControl::enterGame() {
    TimerCallFunc& timers = TimerCallFunc::getInstance();
    // A loading screen that came up after this would have nothing left to wait for.
    timers.unscheduleFunc(kReloginTimer, *this);
    LobbyControl::getInstance().initScene(SCENE_NAME::FACEBOOK_LOGIN);

    const auto startBackgroundDownloads = [] {
        forceDownloadSpecialRes();
        DownloadManager::getInstance().download();
    };
    // Keyed, so that the entry after a relogin adds no second start to the one that is waiting.
    timers.addCallFunc(kBackgroundDownloadsTimer, call(startBackgroundDownloads), DownloadManager::DOWNLOAD_INTERVAL,
                       "static");
}

void LoginControl::chooseScreens() {
    bool flagged = true;
    for (const std::string folder : {"header/", "footer/", "lobby/", "star/"})
        flagged = flagged && files().exists(folder + edition().FLAG_PIC_NAME);
    if (edition().GAME_ID >= 4 || flagged)
        newerScreens = {.header = true, .slotFooter = true, .lobbyFooter = true, .star = true};
}

void LoginControl::checkLoadFilesState(std::string_view sceneName) {
    if (files().exists("header/" + edition().FLAG_PIC_NAME) || !hasUIRes("newheader", "header.csb")) return;
    if (sceneName == "PlayScene" && hasUIRes("newfooter", "footer/footer.csb"))
        newerScreens.header = newerScreens.slotFooter = true;
    else if (sceneName == "LobbyScene" && hasUIRes("newlobby", "footer/lobbyfooter.csb"))
        newerScreens.header = newerScreens.lobbyFooter = true;
}

void LoginControl::checkLoadStarFiles() {
    if (!files().exists("star/" + edition().FLAG_PIC_NAME) && hasUIRes("newstar", "back.png")) newerScreens.star = true;
}

}
