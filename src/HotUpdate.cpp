/*
 * Downloads and installs a signed script pack, then tells every caller that waited for it.
 * Requests share one queue: the first starts a run after a short delay, those that come during it
 * only join, and success and failure both finish in end(), which empties the queue. Progress goes
 * to the launch view's loading bar if that view was found. The URL from versionUrl() ties the
 * functions together: the update is given it, and the stored version is read and deleted under it.
 */
#include "HotUpdate.h"

#include "Config.h"
#include "Controllers/Controller.h"
#include "UI/Login/LoginView.h"
#include "Utils/Log.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "shell/Files.h"
#include "shell/PackManager.h"
#include "shell/Shell.h"

namespace casino {
namespace {

constexpr double kStartDelay = 0.4;
constexpr double kRedrawInterval = 0.1;
/// How much of the bar the download fills, and the seconds that the bar would take from end to end.
constexpr double kBarShare = 0.6;
constexpr double kBarSweep = 2;

const std::string& scriptServer() {
    // Both the pack's URL and the version's URL start from this choice, so a developer's server
    // replaces the usual one for the two together.
    const std::string& own = developerConfig().script_server;
    return own.empty() ? quor::resourceServer() : own;
}

std::string versionUrl() {
    return scriptServer() + config().md5 + ".md5";
}

std::string_view describe(PackError error) {
    switch (error) {
    case PackError::NoNewVersion: return "no new version";
    case PackError::Network: return "network error";
    case PackError::BadSignature: return "the script pack's signature does not verify";
    default: return "the script pack could not be installed";
    }
}

class HotUpdate : public Singleton<HotUpdate> {
public:
    void request(Callback<> done) {
        waiting_.push(std::move(done));
        // A run is already on its way, so this caller only waits for its end.
        if (waiting_.size() > 1) return;
        // Nothing is downloaded here, and the callback runs before request() returns.
        if (developerConfig().runOnIosSimulator) return end();
        view_ = quor::scene() ? quor::scene()->findChild<LoginView>(LoginView::kLaunchViewName) : nullptr;
        quor::laterCall(kStartDelay, call([this] { start(); }));
    }

private:
    void start() {
        const std::string& ownKey = developerConfig().updatePublicKey;
        Shell::current().packs().update({.packUrl = scriptServer() + "DYNAMICALLY_REPLACED_FILE_NAME.zip",
                                         .versionUrl = versionUrl(),
                                         .folder = files().createDownloadDir(),
                                         .publicKey = ownKey.empty() ? config().settings["UpdatePublicKey"] : ownKey},
                                        {.onSuccess = call([this] { onSuccess(); }),
                                         .onError = call([this](PackError error) { onError(error); }),
                                         .onProgress = call([this](int percent) { onProgress(percent); })});
    }

    void onProgress(int percent) {
        // Multiples of ten pass at once, and other steps wait for the interval: 41 right after 40
        // is dropped, but 50 right after 49 is drawn.
        if (percent % 10 != 0 && preciseTime() - lastRedraw_ < kRedrawInterval) return;
        if (!view_ || !view_->basePercent) return;
        // The download's share is added to where the bar stood: from a base of 20, a download at
        // 50 percent gives 20 + 0.6 x 50 = 50.
        view_->updateLoadingPercent(*view_->basePercent + kBarShare * percent, kBarSweep);
        lastRedraw_ = preciseTime();
    }

    void onSuccess() {
        log::d("downloading ok");
        if (view_) view_->stopBar();
        end();
    }

    void onError(PackError error) {
        log::d("{}", describe(error));
        end();
    }

    void end() {
        // The queue is emptied before the callbacks run, so one that asks for another update
        // starts a new run instead of changing the list under this loop.
        for (const Callback<>& done : std::exchange(waiting_, {}))
            done();
    }

    List<Callback<>> waiting_;
    Ref<LoginView> view_;
    double lastRedraw_ = 0;
};

}

void checkScriptCode(Callback<> done) {
    HotUpdate::getInstance().request(std::move(done));
}

void forgetScriptVersion() {
    Shell::current().packs().deleteVersion(versionUrl());
}

std::string quor::code_ver() {
    // Two placeholders stand in for a version: "x.x" where pack versions are not kept at all,
    // "pkgVersion" where none is stored under this URL.
    if (!keepsPackVersions()) return "x.x";
    const std::string stored = Shell::current().packs().storedVersion(versionUrl());
    return stored.empty() ? "pkgVersion" : stored;
}

}
