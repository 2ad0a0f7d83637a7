/*
 * Queues the server's announcements and feeds them one at a time to a strip in the lobby's header.
 * The socket command leads to `showBoradcast`, which checks the art and queues by type. `update`
 * has to be called again and again: it moves the front message to the strip, whose callback then
 * clears the way for the next.
 */
#include "Controllers/Lobby/BoradcastManager.h"

#include "Edition.h"
#include "UI/Header/Header.h"
#include "UI/Header/TickerStrip.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::string_view kCommand = "broadcast";
constexpr int kQueueLength = 3;
constexpr double kFrequentInterval = 0.5;

struct Art {
    std::string folder;
    std::string_view serverPath;
};

Art stripArt() {
    return edition().GAME_ID == 1 ? Art{"optionsbigbg", "res/broadcastbigbg"} : Art{"options", "res/optionsbroadcast"};
}

}

void BoradcastManager::init() {
    showBoradcastSetting = preferences().getInt("announcement", 1);
    quor::potp().registerCmd(kCommand, call([this](const Value& data) {
                                 if (!quor::isInTheme())
                                     showBoradcast(data["broadcast_msg"].asText(),
                                                   Type{data["broadcast_type"].asInt()});
                             }));
}

bool BoradcastManager::showBoradcast(std::string_view message, Type type) {
    if (const Art art = stripArt(); !files().exists(art.folder + "/flag.png")) {
        quor::downloadZip(art.folder, art.serverPath);
        // The message that finds the art absent is not kept; it only starts the download.
        return false;
    }
    if (showBoradcastSetting != 0) enqueue(message, type);
    return true;
}

void BoradcastManager::enqueue(std::string_view message, Type type) {
    switch (type) {
    case Type::Urgent: queue_.insert(1, std::string(message)); break;
    case Type::Frequent:
        // After one accepted at 10.0, a message at 10.4 is dropped and one at 10.6 passes.
        if (preciseTime() - timeCalculator_ <= kFrequentInterval) break;
        timeCalculator_ = preciseTime();
        [[fallthrough]];
    case Type::Normal: queue_.push(std::string(message)); break;
    }
    // With three waiting, a new normal message is itself the one dropped, while an urgent one
    // pushes out the last.
    if (queue_.size() > kQueueLength) queue_.popBack();
}

void BoradcastManager::update() {
    if (queue_.empty() || !quor::isInLobby()) return;
    const Ref<Header> header = quor::getHeader();
    if (!header) return;

    Ref<TickerStrip> strip = header->findChildByTag<TickerStrip>(TickerStrip::kTag);
    if (!strip) strip = header->add<TickerStrip>(stripArt().folder + "/boradcastbg.png");
    // An empty strip is enough, since a new header's strip has no earlier message to report.
    if (!completeOneMsg_ && !strip->isEmpty()) return;
    completeOneMsg_ = false;
    strip->addAMessage(queue_.popFront(), call([this] { clearCurrentMsg(); }));
}

}
