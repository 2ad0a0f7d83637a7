#pragma once

#include "shell/SharedBytes.h"

#include <optional>
#include <string>
#include <string_view>

/// The shell's own file operations. Paths are not checked here, and a failure throws std::system_error.
namespace platform::disk {

struct WriteMode {
    bool durable = false;
    bool ownerOnly = false;
};

/// The absolute, normal form of a folder's path, ending with "/".
std::string folderPath(std::string_view path);

bool isFile(const std::string& path);
bool isFolder(const std::string& path);
/// Nothing when the file cannot be read.
std::optional<std::string> read(const std::string& path);
/// How much of a mapped file its reader will look at.
enum class Reading {
    /// All of it, as a zip's checks do: its pages are mapped at once rather than one fault at a time.
    Whole,
    /// Little or none, as of a file that is only passed on: a page is mapped when it is first read.
    Sparse,
};
/// The file mapped read-only, so that its bytes are shared without a copy; nothing when it cannot be read. The file
/// must never be changed in place while it is mapped (replacing or removing it is safe), since the view would change
/// with it or fault where it was cut.
std::optional<SharedBytes> map(const std::string& path, Reading reading);
/// At most the first `limit` bytes; what could be read of them, and nothing when the file cannot be opened.
std::string readStart(const std::string& path, std::size_t limit);

// Both make the folders on the way.
void write(const std::string& path, std::string_view bytes, WriteMode mode = {});
/// Writes a temporary file and renames it, so that no reader ever sees a part.
void replace(const std::string& path, std::string_view bytes, WriteMode mode);

/// Moves the files of `staged` into `target` in one step, keeping the files of `target` that `staged` lacks.
/// What is left at `staged` afterwards is rubbish.
void mergeFolder(const std::string& staged, const std::string& target, bool durable);

void discard(const std::string& path) noexcept;

}
