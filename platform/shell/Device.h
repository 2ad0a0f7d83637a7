#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Desktop;
class KeyValueStore;
struct ShellOptions;

struct LocalNotification {
    std::string title;
    std::string text;
    double delay = 0; ///< seconds, as asked for
    double dueAt = 0; ///< Unix time
};

/// Something the client asked the device to show or open.
struct DeviceRequest {
    enum class Kind { OpenUrl, MessageBox, Notification, CopyText };

    Kind kind;
    std::string text;

    bool operator==(const DeviceRequest&) const = default;
};

/// The device's identity and the functions that reach outside the window.
class Device {
public:
    Device(const ShellOptions& options, KeyValueStore& store);
    ~Device();

    // The identity is random and fixed per profile; nothing is read from the real hardware.
    std::string macAddress() const;
    /// The id that goes to the server as "duid".
    std::string imei() const;
    /// The Android id.
    std::string deviceId() const;
    std::string model() const;
    /// The install referrer; empty when there is none.
    std::string referrer() const;
    void setReferrer(std::string_view referrer);

    /// Registers for push messages if need be, and gives the registration id.
    std::string registerForPush();
    /// The next registration gets a new id.
    void removePushRegistration();

    /// A desktop has no service to hand a notification to, so it shows only if it falls due in the background.
    void addNotification(std::string_view title, std::string_view text, double delay);
    void clearAllNotifications() { notifications_.clear(); }
    const std::vector<LocalNotification>& pendingNotifications() const { return notifications_; }

    void keepScreenOn(bool on);
    bool isScreenKeptOn() const { return screenKeptOn_; }
    void showMessageBox(std::string_view text, std::string_view title = {});
    void copyText(std::string_view text);
    /// Opens a web, mail, text-message or store link. Any other kind is logged and refused.
    bool openUrl(std::string_view url);

    /// The latest requests, oldest first.
    const std::vector<DeviceRequest>& requests() const { return requests_; }

    /// For the shell: shows the notifications that have fallen due.
    void poll(bool inBackground);

private:
    std::string identity(std::string_view purpose, std::size_t digits) const;
    void record(DeviceRequest::Kind kind, std::string_view text);

    const ShellOptions& options_;
    KeyValueStore& store_;
    std::unique_ptr<Desktop> desktop_;
    std::vector<LocalNotification> notifications_;
    std::vector<DeviceRequest> requests_;
    bool screenKeptOn_ = false;
};

/// The current shell's device.
Device& device();

/// Percent-encodes everything but letters, digits and "-._~", for use inside a link.
std::string urlEncode(std::string_view text);

}
