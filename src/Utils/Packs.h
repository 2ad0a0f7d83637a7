#pragma once

#include "Prelude.h"
#include "Utils/Timers.h"
#include "shell/PackError.h"

#include <vector>

// Resource packs: a zip and its version file, side by side on the resource server.

namespace casino {

/// The pictures named by `format` (with one "%d", padded or not) for 1 to `count`.
struct ImageSeries {
    std::string format;
    int count = 1;
};

/// The frames of a pay-line light.
struct RoundLightFrames {
    std::string pattern; ///< with one "%d"
    int count = 0;
    int framesPerSecond = 0;
};

namespace quor {

/// Fetches the pack at the server `path` into `folder` of the download cache. A pack that is up to date counts as
/// done. A request for a pack that is under way joins it: every caller's callbacks run, in the order they asked.
void downloadZip(std::string_view folder, std::string_view path, Callback<> onDone = {},
                 Callback<void(int percent)> onProgress = {}, Callback<void(PackError)> onFailure = {});
bool isDownloading(std::string_view path);
/// Whether a version of the pack is stored. Ask only where `keepsPackVersions()`; older shells always say no.
bool isDownloadSuc(std::string_view path);
/// Makes the next `downloadZip` fetch the pack even if it has not changed.
void forgetPackVersion(std::string_view path);

/// The date or number in the folder's "version" file; empty without one.
std::string getResVerion(std::string_view folder);

/// Removes a downloaded theme's files and its stored version. One that came with the app stays.
void removeTheme(int themeId);

/// A sheet's name stands for its ".png" and its ".plist". The prefix goes before every name.
void preLoadResAsync(const std::vector<ImageSeries>& images, const std::vector<std::string>& sheets = {},
                     std::string_view prefix = {});
void unloadRes(const std::vector<ImageSeries>& images, const std::vector<std::string>& sheets = {},
               std::string_view prefix = {});

/// Looks for the file now and every `interval` seconds, asking for its download every `period` seconds, and runs the
/// action once it is there. The polling ends with the node's actions.
void checkResAndApply(Node& node, double interval, double period, std::string_view path, Callback<> action);
/// Tests the condition every `interval` seconds, first after one interval, and runs the action once it holds.
void checkConditionAndApply(const TimerGroup& group, double interval, Callback<bool()> condition, Callback<> action);

/// Nothing while their pack is missing; its download is then started.
std::optional<RoundLightFrames> checkRoundLightRes(int effectIndex, int rows);

}
}
