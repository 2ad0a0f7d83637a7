#pragma once

#include <cstdint>
#include <string>

namespace platform {

class HttpTransport;
class PackStore;
class SocketTransport;

/// The kind of device that the shell presents itself as.
enum class TargetPlatform { Android, Amazon, IPhone, IPad, WindowsPhone };

/// Shell versions are dates, written yyyymmdd.
inline constexpr int kNewestShellVersion = 20181019;

struct ShellOptions {
    /// Where everything the player owns is written. Empty means defaultProfileFolder().
    std::string profileFolder{};
    /// The folder that holds the packaged "res". Relative search paths start here.
    std::string appFolder{};
    TargetPlatform platform = TargetPlatform::Android;
    int shellVersion = kNewestShellVersion;
    bool debugMode = false;
    /// Lets links, message boxes, notifications and the clipboard reach the real desktop. Otherwise they are only
    /// recorded (see Device::requests).
    bool useDesktop = false;
    /// Waits for the disk at each write. Without it data survives a killed process but not a power cut.
    bool durableWrites = true;
    /// Packs that arrive together share one frame's amount of unpacking, so that a frame that a player watches is not
    /// held up by all of them at once. Without it each pack is unpacked at that rate by itself.
    bool sharesUnpacking = false;
    /// A PEM file of authorities to trust in place of the system's.
    std::string certificateFile{};

    /// In-process stand-ins for the network (shell/InProcess.h). Not owned: they must outlive the shell.
    SocketTransport* socketTransport = nullptr;
    HttpTransport* httpTransport = nullptr;
    /// Where packs and downloads are kept (shell/PackStore.h); none keeps them in the profile on disk. Not owned.
    PackStore* packStore = nullptr;
    /// With an in-process socket a new profile's device identity follows from this, so that runs repeat.
    std::uint64_t identitySeed = 0;
};

/// The app's folder under $XDG_DATA_HOME, or under ~/.local/share.
std::string defaultProfileFolder();

}
