#pragma once

#include <string>
#include <string_view>

namespace platform {

/// A new, empty folder that goes away with this object: a throw-away profile or app folder.
///
/// A process that is killed cannot remove its folders, and those in memory would pile up until the machine ran out of
/// it. So each folder is held by a lock beside it for as long as it lives, and a new one sweeps away the folders
/// whose lock nobody holds any more.
class TempFolder {
public:
    /// In $TMPDIR when that is set, and otherwise in memory where there is room.
    TempFolder();
    explicit TempFolder(const std::string& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Ends with "/".
    const std::string& path() const { return path_; }
    /// Writes a file below the folder, making the folders on the way.
    void write(std::string_view name, std::string_view bytes) const;

    /// Removes the folders in `parent` that an ended process left behind; gives how many.
    static int sweep(const std::string& parent);

private:
    std::string path_;
    std::string lockPath_;
    int lock_ = -1;
};

}
