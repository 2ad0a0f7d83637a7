/*
 * Fetches resource packs into the download cache, reads and forgets their versions, loads and
 * drops pictures, and waits for files or conditions. A pack request is turned into a version
 * address, which is the key both for the pack manager and for the list of waiting callers. Callers
 * are listed before the update starts, and the manager's reports go to whoever is listed at that
 * moment. File waits are timers on a node that look again until the file exists, with their
 * interval and counter kept per node in a shared singleton.
 */
#include "Utils/Packs.h"

#include "Config.h"
#include "Edition.h"
#include "UI/common/Display.h"
#include "Utils/HttpRequest.h"
#include "Utils/Log.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TextureCache.h"
#include "shell/Files.h"
#include "shell/PackManager.h"
#include "shell/Shell.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace casino {
namespace {

// 18 frames at 18 per second, so one pass of the light lasts one second.
constexpr int kRoundLightFrames = 18;
constexpr int kRoundLightRate = 18;

PackManager& packs() {
    return Shell::current().packs();
}

/// A pack's address without its ending. A developer may list the pack by either of its two files.
std::string packAddress(std::string_view path) {
    const std::string fixed = quor::FIX_DOWNLOAD(path);
    // One listed file is enough to move both to "test/", so the zip and its version file come from
    // the same place.
    const bool isTest = developerConfig().isTestFile(fixed + ".zip") || developerConfig().isTestFile(fixed + ".md5");
    return quor::resourceServer() + (isTest ? "test/" : "") + fixed;
}

// This address identifies a pack throughout: running updates, stored versions and waiting callers
// are looked up by it, so they must be built from the same path.
std::string versionAddress(std::string_view path) {
    return packAddress(path) + ".md5";
}

// Shared by loading and unloading, so that both arrive at the same names. A count of zero gives
// none.
std::vector<std::string> imageNames(const std::vector<ImageSeries>& images, std::string_view prefix) {
    std::vector<std::string> names;
    for (const ImageSeries& series : images) {
        for (int i = 1; i <= series.count; ++i)
            names.push_back(std::string(prefix) + Display::frameName(series.format, i));
    }
    return names;
}

// One caller's interest in a pack, kept if at least one of the three callbacks is set.
struct PackWaiter {
    Callback<> onDone;
    Callback<void(int)> onProgress;
    Callback<void(PackError)> onFailure;
};

/// Owns the waits of this file, which outlive the calls that start them.
class ResourceWaits : public Singleton<ResourceWaits> {
public:
    /// All waits on one node share its interval and its counter.
    struct NodePoll {
        Ref<Node> node;
        double interval = 0;
        // Seconds of polling booked so far. It starts at zero, a multiple of every period, so a
        // node's first look asks for the download at once.
        double counter = 0;
    };

    // Entries of vanished nodes are dropped before the search. The reference points into the
    // vector, so use it before the next call, which may move the entries.
    NodePoll& pollOf(Node& node) {
        std::erase_if(polls_, [](const NodePoll& poll) { return !poll.node; });
        const auto known = std::ranges::find_if(polls_, [&](const NodePoll& poll) { return poll.node == &node; });
        return known != polls_.end() ? *known : polls_.emplace_back(NodePoll{node});
    }

    /// Everyone who asked for a pack while it is under way hears how it ends, not only the last to ask.
    void joinPack(const std::string& versionUrl, PackWaiter waiter) {
        // Callers left from an update that is no longer running must not hear about the new one.
        // This has to happen before the update starts, as afterwards the pack would count as under
        // way.
        if (!packs().isUpdating(versionUrl)) packWaiters_.erase(versionUrl);
        // Callers that only want the pack on hand may ask again and again while it comes.
        if (!waiter.onDone && !waiter.onProgress && !waiter.onFailure) return;
        packWaiters_[versionUrl].push_back(std::move(waiter));
    }

    // Gives a copy, so a progress callback may join or end a wait while the caller loops over the
    // list.
    std::vector<PackWaiter> packWaiters(const std::string& versionUrl) const {
        const auto found = packWaiters_.find(versionUrl);
        return found == packWaiters_.end() ? std::vector<PackWaiter>{} : found->second;
    }

    // Empties the entry before any callback runs. A callback that asks for the same pack again
    // thus starts a new list and is not called twice.
    std::vector<PackWaiter> takePackWaiters(const std::string& versionUrl) {
        const auto found = packWaiters_.find(versionUrl);
        if (found == packWaiters_.end()) return {};
        std::vector<PackWaiter> waiting = std::move(found->second);
        packWaiters_.erase(found);
        return waiting;
    }

private:
    std::vector<NodePoll> polls_;
    std::map<std::string, std::vector<PackWaiter>, std::less<>> packWaiters_;
};

bool isMultiple(double value, double of) {
    constexpr double kTolerance = 1e-6;
    // Summed intervals drift: three times 0.1 is slightly more than 0.3. The remainder is taken to
    // the nearest multiple, so a value just below or just above one passes. A period of zero or
    // less matches at counter zero alone, which means a single request.
    return of <= 0 ? value == 0 : std::abs(std::remainder(value, of)) < kTolerance;
}

void pollForFile(Node& node, double period, const std::string& path, const Callback<>& action) {
    if (files().exists(path)) return action();

    auto& poll = ResourceWaits::getInstance().pollOf(node);
    // With an interval of 0.5 and a period of 2, the counter runs 0, 0.5, 1, 1.5, 2 and the
    // download is asked for at 0 and 2. The period should be a whole multiple of the interval:
    // with 0.4 and 1, the first repeat comes at 2.
    if (isMultiple(poll.counter, period)) HttpRequest::getInstance().downloadFile(path);
    poll.counter += poll.interval;
    node.after(poll.interval, [self = Ref(&node), period, path, action] { pollForFile(*self, period, path, action); });
}

}

namespace quor {

void downloadZip(std::string_view folder, std::string_view path, Callback<> onDone, Callback<void(int)> onProgress,
                 Callback<void(PackError)> onFailure) {
    const Object& owner = ResourceWaits::getInstance();
    if (!isSafeName(folder)) {
        log::i("refused the pack folder \"{}\": it would lie outside the cache", folder);
        // The refusal is handed to the runtime instead of being called here, and nobody is listed
        // as waiting.
        Runtime::current().post(owner.call([onFailure] { onFailure(PackError::Storage); }));
        return;
    }
    const std::string versionUrl = versionAddress(path);
    ResourceWaits& waits = ResourceWaits::getInstance();
    // Joined before the update starts, so that even an end reported from within that call would
    // find this caller.
    waits.joinPack(versionUrl, {std::move(onDone), std::move(onProgress), std::move(onFailure)});
    // The reports hold the address and not the callbacks, so callers who join later are served as
    // well.
    const auto onSuccess = [versionUrl] {
        for (const PackWaiter& waiter : ResourceWaits::getInstance().takePackWaiters(versionUrl))
            waiter.onDone();
    };
    // An unchanged pack arrives as an error, but for the caller its files are on hand, so it ends
    // in `onDone`.
    const auto onError = [versionUrl](PackError error) {
        for (const PackWaiter& waiter : ResourceWaits::getInstance().takePackWaiters(versionUrl))
            error == PackError::NoNewVersion ? waiter.onDone() : waiter.onFailure(error);
    };
    const auto onPackProgress = [versionUrl](int percent) {
        for (const PackWaiter& waiter : ResourceWaits::getInstance().packWaiters(versionUrl))
            waiter.onProgress(percent);
    };
    packs().update(
        {.packUrl = packAddress(path) + ".zip",
         .versionUrl = versionUrl,
         .folder = resourceRoot() + std::string(folder)},
        {.onSuccess = waits.call(onSuccess), .onError = waits.call(onError), .onProgress = waits.call(onPackProgress)});
}

bool isDownloading(std::string_view path) {
    return packs().isUpdating(versionAddress(path));
}

bool isDownloadSuc(std::string_view path) {
    return keepsPackVersions() && !packs().storedVersion(versionAddress(path)).empty();
}

void forgetPackVersion(std::string_view path) {
    packs().deleteVersion(versionAddress(path));
}

// Takes the first run of digits and dashes: "v2018-11-22b" gives "2018-11-22". A run without a
// dash before two digits, such as "125", is returned whole.
std::string getResVerion(std::string_view folder) {
    constexpr std::string_view kVersionCharacters = "0123456789-";
    const std::string text = files().read(fmt::format("{}/version", folder)).value_or("");
    const auto start = text.find_first_of(kVersionCharacters);
    if (start == std::string::npos) return {};
    std::string run = text.substr(start, text.find_first_not_of(kVersionCharacters, start) - start);

    // A date ends with its day, whatever digits follow.
    for (std::size_t end = run.size(); end >= 3; --end) {
        // Scanning from the back finds the day first; from the front, "2018-11" would already
        // match. In "2018-11-223" the match at length 10 cuts off the last digit.
        if (run[end - 3] == '-' && run[end - 2] != '-' && run[end - 1] != '-') return run.substr(0, end);
    }
    return run;
}

void removeTheme(int themeId) {
    const std::string path = fmt::format("theme_resource/theme{}", themeId);
    // The lookup tells which copy of the theme is in use; unless it lies in the download cache,
    // neither version nor files are touched.
    if (!files().findFolder(path).starts_with(resourceRoot())) return;

    const std::string folder = resourceRoot() + path + "/";
    log::i("Dir Remove: {}", folder);
    // The version goes first, so that a kill in between cannot leave a theme that counts as present without files.
    forgetPackVersion(path);
    files().remove(folder);
}

void preLoadResAsync(const std::vector<ImageSeries>& images, const std::vector<std::string>& sheets,
                     std::string_view prefix) {
    for (const std::string& sheet : sheets) {
        const std::string name = std::string(prefix) + sheet;
        // The sheet waits for its picture's preload to call back, as its frames are cut from that
        // picture.
        const auto addFrames = [name] { engine().textures().loadSheet(name + ".plist"); };
        engine().textures().preload(name + ".png", ResourceWaits::getInstance().call(addFrames));
    }
    for (const std::string& name : imageNames(images, prefix))
        engine().textures().preload(name);
}

// Pass the same lists and prefix as for the preload, since the names are built anew from them.
void unloadRes(const std::vector<ImageSeries>& images, const std::vector<std::string>& sheets,
               std::string_view prefix) {
    for (const std::string& sheet : sheets) {
        engine().textures().removeSheet(fmt::format("{}{}.plist", prefix, sheet));
        engine().textures().remove(fmt::format("{}{}.png", prefix, sheet));
    }
    for (const std::string& name : imageNames(images, prefix))
        engine().textures().remove(name);
}

void checkResAndApply(Node& node, double interval, double period, std::string_view path, Callback<> action) {
    // Set before the first look, which already books the next one with it. Waits running on this
    // node take over the new interval too.
    ResourceWaits::getInstance().pollOf(node).interval = interval;
    pollForFile(node, period, std::string(path), action);
}

// Each failed test books the next by calling this function again, so testing stops with the first
// success and the action runs once.
void checkConditionAndApply(const TimerGroup& group, double interval, Callback<bool()> condition, Callback<> action) {
    const auto test = [group, interval, condition, action] {
        if (condition())
            action();
        else if (condition) // a condition whose owner is gone will never hold
            checkConditionAndApply(group, interval, condition, action);
    };
    TimerCallFunc::getInstance().addCallFunc(ResourceWaits::getInstance().call(test), interval, group);
}

std::optional<RoundLightFrames> checkRoundLightRes(int effectIndex, int rows) {
    const std::string folder = fmt::format("roundLight/round_light_{}_{}", effectIndex, rows);
    // The first frame stands for the whole pack. While it is missing, repeated calls are harmless
    // to the waiting list, as they bring no callbacks.
    if (files().exists(folder + "/1.png"))
        return RoundLightFrames{folder + "/%d.png", kRoundLightFrames, kRoundLightRate};
    downloadZip(folder, "res/" + folder);
    return std::nullopt;
}

}
}
