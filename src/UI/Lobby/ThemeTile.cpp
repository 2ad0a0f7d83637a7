/*
 * Polls for a missing picture with a chain of timers, asking the server for it now and then, and
 * shakes locks.
 */
#include "UI/Lobby/ThemeTile.h"

#include "Utils/HttpRequest.h"
#include "engine/Actions.h"
#include "shell/Files.h"

namespace casino {

void ThemeTile::awaitArt(std::string path, Wait wait, Callback<> arrived) {
    // With no initial delay, a file already present runs the callback before this returns.
    if (wait.firstCheck == 0) return checkArt(path, wait, arrived, 1);
    after(wait.firstCheck, [=, this] { checkArt(path, wait, arrived, 1); });
}

void ThemeTile::checkArt(const std::string& path, Wait wait, const Callback<>& arrived, int check) {
    constexpr int kChecksPerRequest = 30;
    if (files().exists(path)) return arrived();
    // With a first request of 1, checks 1, 31, 61 and so on ask.
    if (check % kChecksPerRequest == wait.firstRequest) HttpRequest::getInstance().downloadFile(path);
    after(wait.interval, [=, this] { checkArt(path, wait, arrived, check + 1); });
}

bool ThemeTile::wobble(Node& lock, double growth) {
    // A scale read in mid-shake would become the resting size.
    if (lock.actionCount() > 0) return false;
    const double scale = lock.scale();
    lock.run(act::sequence(act::scaleTo(0.2, scale + growth), act::rotateBy(0.1, 3), act::rotateBy(0.2, -6),
                           act::rotateBy(0.2, 6), act::rotateBy(0.2, -6), act::rotateBy(0.1, 3),
                           act::scaleTo(0.2, scale)));
    return true;
}

}
