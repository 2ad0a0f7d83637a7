/*
 * Fetches the coin, diamond and win rankings and keeps the replies in `data` under their catalogue
 * number, counted from 1. `show` opens the newer or older board, then `checkRefreshTime` either
 * asks for the coin ranking or draws it from the cache; `checkData` asks for another ranking when
 * it is missing. Replies pass through `oncmd`, which stores them even when no dialog is open. The
 * getters read whichever catalogue and time point the dialog has selected.
 */
#include "Controllers/Social/LeaderboardControl.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Model/User.h"
#include "UI/Social/LeaderboardDialog.h"
#include "UI/Social/NewLeaderboardDialog.h"
#include "UI/common/LazySprite.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "engine/Engine.h"
#include "plugins/Facebook.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr const char* kMarker = "newleaderboard/leaderboard.csb";
constexpr const char* kOlderLayout = "gift/leaderboard.csb";
constexpr const char* kPackFolder = "newleaderboard";
constexpr const char* kPackPath = "res/newleaderboard";
constexpr const char* kPlaceholder = "touxiang.png";
constexpr int kCoinCatalog = 1;

double engineNow() {
    return Runtime::current().clock().elapsed();
}

// An id that is not text is written as a number, so 42 gives "Player42".
std::string defaultName(const Value& id) {
    return "Player" + id.asText(std::to_string(id.asInt64()));
}

}

// The order is part of the contract: `kCoinCatalog`, the keys of `data` and the dialog's `index`
// all count positions in this list from 1.
const List<LeaderboardControl::Catalog>& LeaderboardControl::catalogs() {
    static const List<Catalog> all{{"coin", "get_lb_coin", {"current", "history"}},
                                   {"diamond", "get_lb_diamond", {"today", "yesterday", "total"}},
                                   {"win", "get_lb_win", {"today", "yesterday", "total"}}};
    return all;
}

void LeaderboardControl::init() {
    for (const Catalog& catalog : catalogs())
        quor::potp().registerCmd(
            catalog.command, call([this, command = catalog.command](const Value& reply) { oncmd(command, reply); }));
}

// Asking has a side effect: while the marker file is missing, a call requests the pack.
bool LeaderboardControl::isOpen() const {
    if (files().exists(kMarker)) return true;
    quor::downloadZip(kPackFolder, kPackPath);
    return false;
}

void LeaderboardControl::show() {
    // The older board serves while the newer one's pack is on its way.
    if (isOpen()) {
        const auto dialog = create<NewLeaderboardDialog>();
        ui = dialog;
        dialog->show();
    } else {
        if (!LayoutNode::hasLayout(kOlderLayout)) return awaitPack();
        const auto dialog = create<LeaderboardDialog>();
        ui = dialog;
        dialog->show();
    }
    // Set before the refresh check, because the coin reply logs the time that has passed since
    // this moment.
    createleaderboardtime = unixTime();
    checkRefreshTime();
}

// Without an older board to serve meanwhile, the tap is kept until the pack has come, so that it is not lost.
void LeaderboardControl::awaitPack() {
    showLoading();
    // The player may have left the lobby or opened a board meanwhile, so both are checked again.
    // Testing `isOpen` again also keeps a finished download without the marker file from leading
    // back into `show` and another wait.
    quor::downloadZip(kPackFolder, kPackPath, call([this] {
                          hideLoading();
                          if (isOpen() && !dialogIsOpen() && quor::isInLobby()) show();
                      }),
                      {}, call([this](PackError) { hideLoading(); }));
}

// A dialog that is already hiding counts as closed, although `ui` still refers to it.
bool LeaderboardControl::dialogIsOpen() const {
    return ui && !ui->isHiding;
}

void LeaderboardControl::checkRefreshTime() {
    const double now = engineNow();
    // The cache holds for one player and for less than 300 seconds since the last coin reply. At
    // 299 seconds it is still used, and the dialog is told 4 minutes.
    const bool fresh =
        lastRefreshTime && now - *lastRefreshTime < kCacheSeconds && user_id == User::getInstance().user_id;
    if (!fresh) {
        // All catalogues are dropped together, so an old diamond or win ranking cannot appear
        // beside a new coin ranking.
        data.clear();
        getLeaderBoard();
        return showLoading();
    }
    if (!ui) return;
    ui->showTime(static_cast<int>((now - *lastRefreshTime) / 60));
    showLoading();
    // A cached board is drawn after a short busy moment, and only if the dialog has not been
    // closed in the meantime.
    ui->after(kCachedBusySeconds, [this] {
        if (!dialogIsOpen()) return;
        hideLoading();
        ui->showTab(kCoinCatalog);
    });
}

bool LeaderboardControl::checkData(int catalog) {
    if (data.contains(catalog)) return true;
    // The force flag is only read here; `getLeaderBoard` is what clears it.
    request(catalog, forceRefresh);
    showLoading();
    return false;
}

// The flag starts out true, so the first request is forced unless the caller says otherwise. Later
// ones are not, until `setForceRefresh` sets it again.
void LeaderboardControl::getLeaderBoard(std::optional<bool> force) {
    request(kCoinCatalog, force.value_or(forceRefresh));
    forceRefresh = false;
}

void LeaderboardControl::request(int catalog, bool force) {
    quor::potp().send(catalogs()[catalog].command, Value::map({{"is_force_refresh", force ? 1 : 0}}));
}

void LeaderboardControl::oncmd(std::string_view command, const Value& reply) {
    // Only the coin reply restarts the cache time; diamond and win replies do not prolong it.
    if (command == catalogs()[kCoinCatalog].command) lastRefreshTime = engineNow();
    const auto found = std::ranges::find(catalogs(), command, &Catalog::command);
    if (found == catalogs().end()) return;
    // Turns the iterator's offset into a catalogue number: win has offset 2 and is stored under 3.
    const int catalog = static_cast<int>(found - catalogs().begin()) + 1;
    data[catalog] = reply;
    // Marks whose rankings these are, so that a change of account makes `checkRefreshTime` discard
    // them.
    user_id = User::getInstance().user_id;
    hideLoading();
    if (!dialogIsOpen()) return;
    // A tab that the player has left by the time its answer comes is drawn from the cache when shown again.
    if (catalog != kCoinCatalog) {
        if (catalog == ui->index) ui->showTimePoints();
        return;
    }
    ui->showTab(kCoinCatalog);
    ui->showTime(0);
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10ENTER_LEADERBOARD",
                                        Value::map({{"in_time", std::to_string(unixTime() - createleaderboardtime)}}));
}

// Nothing selected gives an empty result; a catalogue not yet loaded gives its name with an empty
// ranking. With index 2 and time point 3 this reads "total" from the diamond reply.
LeaderboardControl::Current LeaderboardControl::getCurrentCatalog() const {
    if (!ui || !catalogs().has(ui->index)) return {};
    const Catalog& catalog = catalogs()[ui->index];
    const auto stored = data.find(ui->index);
    if (stored == data.end() || !catalog.timePoints.has(ui->timePoint)) return {{}, catalog.name};
    return {stored->second[catalog.timePoints[ui->timePoint]], catalog.name};
}

Value LeaderboardControl::getCurrentPlayers() const {
    const Value players = getCurrentCatalog().ranking["players"];
    // Callers get a list in any case, empty while there is no ranking.
    return players ? players : Value::list();
}

// A player is a row read by position: 1 is the id, 2 the score, 3 the name and 4 the social id.
std::string LeaderboardControl::getPlayerName(const Value& player) {
    const std::string name = player[3].asText();
    return name.empty() ? defaultName(player[1]) : name;
}

LeaderboardControl::PlayerPicture LeaderboardControl::getPlayerPicture(const Value& player) {
    const std::string socialId = player[4].asText();
    if (socialId.empty()) return {.path = kPlaceholder};
    return {.path = kPlaceholder, .url = socialPictureUrl(socialId)};
}

std::optional<std::string> LeaderboardControl::getMySelfFaceBookId() {
    const Facebook& facebook = Facebook::getInstance();
    if (!facebook.isLoggedIn()) return std::nullopt;
    return facebook.getUserID();
}

std::string LeaderboardControl::getSelfName() {
    const std::string name = Facebook::getInstance().getName();
    return name.empty() ? fmt::format("Player{}", User::getInstance().user_id.value_or(0)) : name;
}

void LeaderboardControl::showLoading(std::string_view text) {
    // Any earlier layer is taken down first and its timer cancelled below, so an old timeout
    // cannot end a newer wait.
    loading.hideLoading();
    loading.showLoading(text);
    // A lost reply must not leave a layer that takes every touch.
    engine().scheduler().cancel(std::exchange(loadingTimer_, TimerId::None));
    loadingTimer_ = engine().scheduler().after(kReplyTimeout, call([this] {
                                                   // The timer has fired, so its id is forgotten before
                                                   // `hideLoading` would try to cancel it.
                                                   loadingTimer_ = TimerId::None;
                                                   hideLoading();
                                               }));
}

void LeaderboardControl::hideLoading() {
    engine().scheduler().cancel(std::exchange(loadingTimer_, TimerId::None));
    loading.hideLoading();
}

}
