#pragma once

#include "core/Current.h"
#include "shell/ShellOptions.h"

#include <memory>

namespace platform {

class AppKeyStore;
class Device;
class FileDownloader;
class Files;
class HttpClient;
class KeyValueStore;
class PackManager;
class PersistentSocket;
class Preferences;
class ProtectedStorage;

/// The client's door to the world outside the window: files, stored data, the device and the network.
/// It needs a Runtime that outlives it. Every callback comes from poll(), never from the call that asked for it.
class Shell : public Current<Shell> {
public:
    /// Throws std::runtime_error when the profile folder cannot be made.
    explicit Shell(ShellOptions options);
    ~Shell();

    /// Moves the network along and delivers what has arrived. Call it once a frame.
    void poll();

    /// Tell the socket's listener, at the next poll, that the app left or regained the screen.
    void enterBackground();
    void enterForeground();

    const ShellOptions& options() const;
    TargetPlatform platform() const { return options().platform; }
    bool debugMode() const { return options().debugMode; }

    Files& files();
    Preferences& preferences();
    KeyValueStore& keyValueStore();
    ProtectedStorage& protectedStorage();
    AppKeyStore& appKeys();
    Device& device();
    PersistentSocket& socket();
    HttpClient& http();
    FileDownloader& downloader();
    PackManager& packs();

private:
    struct Services;
    std::unique_ptr<Services> services_;
};

}
