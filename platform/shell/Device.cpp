/*
 * Gives the client a made-up device: stable ids derived from one stored install value, and
 * requests that may reach the real desktop. Requests to show, copy or open something are recorded
 * first and then passed to the desktop, if the options asked for one. Notifications wait in a list
 * until poll, which the shell must call regularly, finds them due.
 */
#include "shell/Device.h"

#include "shell/KeyValueStore.h"
#include "shell/Shell.h"
#include "shell/detail/Crypto.h"
#include "shell/detail/Desktop.h"
#include "shell/detail/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/core.h>

namespace platform {
namespace {

constexpr std::string_view kStore = "shell/device";
constexpr std::string_view kInstallKey = "install";
constexpr std::string_view kReferrerKey = "referrer";
constexpr std::string_view kPushKey = "push";

constexpr std::size_t kIdentityBytes = 32;
// When the list is full, record drops the oldest entry, so after 101 requests the second to the
// last remain.
constexpr std::size_t kMaxRequests = 100;

constexpr std::array<std::string_view, 7> kLinkSchemes{
    "http://", "https://", "mailto:", "sms:", "market://", "itms-apps://", "amzn://"};

// Schemes are matched exactly, in lower case. A link with a null character is refused too, since C
// functions would take it to end there.
bool isAllowedLink(std::string_view url) {
    return std::ranges::any_of(kLinkSchemes, [&](std::string_view scheme) { return url.starts_with(scheme); }) &&
           url.find('\0') == std::string_view::npos;
}

}

Device::Device(const ShellOptions& options, KeyValueStore& store)
    : options_(options), store_(store), desktop_(options.useDesktop ? std::make_unique<Desktop>() : nullptr) {}

Device::~Device() = default;

// The first call creates the install value and stores it, so even this const method may write.
// Hashing it together with the purpose gives each purpose its own id, which stays the same as long
// as the stored value does. Changing a purpose text would change that id in existing profiles. At
// most 64 digits are available, two for each of the 32 bytes.
std::string Device::identity(std::string_view purpose, std::size_t digits) const {
    auto install = store_.get(kStore, kInstallKey);
    if (!install) {
        // With a socket transport the seed from the options is used, so a new profile with the
        // same seed gets the same ids.
        install = options_.socketTransport ? std::to_string(options_.identitySeed)
                                           : crypto::toHex(crypto::randomBytes(kIdentityBytes));
        store_.set(kStore, kInstallKey, *install);
    }
    return crypto::toHex(crypto::digest(fmt::format("{}/{}", *install, purpose), kIdentityBytes)).substr(0, digits);
}

// Ten digits make five pairs after the prefix: "a1b2c3d4e5" becomes "02:a1:b2:c3:d4:e5".
std::string Device::macAddress() const {
    std::string address = "02"; // the prefix of locally administered addresses
    const std::string digits = identity("mac", 10);
    for (std::size_t at = 0; at < digits.size(); at += 2)
        address += ":" + digits.substr(at, 2);
    return address;
}

std::string Device::imei() const {
    return identity("imei", 32);
}

std::string Device::deviceId() const {
    return identity("android-id", 16);
}

std::string Device::model() const {
    return "Linux desktop";
}

std::string Device::referrer() const {
    return store_.get(kStore, kReferrerKey).value_or("");
}

void Device::setReferrer(std::string_view referrer) {
    store_.set(kStore, kReferrerKey, referrer);
}

// The id follows from the stored push value, so repeated calls give the same one until the
// registration is removed.
std::string Device::registerForPush() {
    return identity("push/" + store_.get(kStore, kPushKey).value_or(""), 2 * kIdentityBytes);
}

void Device::removePushRegistration() {
    // Stores the current id as the input for the next one, so each removal moves on to a new id.
    store_.set(kStore, kPushKey, registerForPush());
}

void Device::addNotification(std::string_view title, std::string_view text, double delay) {
    notifications_.push_back({std::string(title), std::string(text), delay, Runtime::current().clock().now() + delay});
}

void Device::keepScreenOn(bool on) {
    screenKeptOn_ = on;
    if (desktop_) desktop_->keepScreenOn(on);
}

void Device::showMessageBox(std::string_view text, std::string_view title) {
    record(DeviceRequest::Kind::MessageBox, text);
    if (desktop_) desktop_->showMessageBox(std::string(title), std::string(text));
}

void Device::copyText(std::string_view text) {
    record(DeviceRequest::Kind::CopyText, text);
    if (desktop_) desktop_->copyText(std::string(text));
}

bool Device::openUrl(std::string_view url) {
    if (!isAllowedLink(url)) {
        logWarning("refused to open \"{}\": not a web, mail, message or store link", url);
        return false;
    }
    record(DeviceRequest::Kind::OpenUrl, url);
    // Without a desktop the link counts as opened.
    return !desktop_ || desktop_->openUrl(std::string(url));
}

void Device::poll(bool inBackground) {
    if (desktop_) desktop_->poll();
    // The time is read once, so the loop and the removal below agree. Otherwise an entry falling
    // due between them would be removed without being shown.
    const auto isDue = [now = Runtime::current().clock().now()](const LocalNotification& entry) {
        return entry.dueAt <= now;
    };
    for (const LocalNotification& notification : notifications_) {
        if (!inBackground || !isDue(notification)) continue;
        record(DeviceRequest::Kind::Notification, notification.text);
        if (desktop_) desktop_->showNotification(notification.title, notification.text);
    }
    // Due entries go even when the loop skipped them, so one that falls due in the foreground is
    // dropped unshown.
    std::erase_if(notifications_, isDue);
}

void Device::record(DeviceRequest::Kind kind, std::string_view text) {
    if (requests_.size() == kMaxRequests) requests_.erase(requests_.begin());
    requests_.push_back({kind, std::string(text)});
}

Device& device() {
    return Shell::current().device();
}

std::string urlEncode(std::string_view text) {
    constexpr std::string_view kUnreserved = "-._~";
    std::string encoded;
    for (const char c : text) {
        // isalnum must not be given a negative value, which a plain char can hold. Bytes from 0x80
        // up are always encoded, whatever the locale: a space becomes "%20" and a UTF-8 "é"
        // becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || kUnreserved.find(c) != std::string_view::npos)
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

}
