#pragma once

#include <string>
#include <string_view>

namespace platform {

/// A new, empty folder that goes away with this object: a throw-away profile or app folder.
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

private:
    std::string path_;
};

}
