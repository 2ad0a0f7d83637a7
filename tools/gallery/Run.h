#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

class Studio;

/// The entries whose name contains the filter. Every machine is one: "machines/10084".
std::vector<std::string> galleryNames(const std::string& filter);

enum class Device {
    /// Each entry as it is written: nearly all are phones.
    AsWritten,
    /// Each entry that is not a tablet already runs as one, in the tablet edition at 1024 x 768.
    Tablet,
    /// Each phone entry on a phone of 19.5:9, laid out by its shape in the edition that can do so.
    WidePhone,
};

/// Pictures them into `folder` and makes their contact sheets. Gives the number that had errors or missing resources.
/// With `drawCalls`, each entry's line also gives the most draw calls of a frame that it pictured.
/// With `chest`, as `findSideMeetings` enters them. With `edition`, each entry that names no edition of its own runs in
/// that one, so that a family's own branches of every screen can be seen; a tablet or a wide phone keeps its own.
int makeGallery(const std::string& folder, const std::string& filter, int workers, Device device = Device::AsWritten,
                bool drawCalls = false, bool chest = false, const std::string& edition = {});

/// Plays the entries as `makeGallery` would, but in place of each picture notes where a widget beside a machine's reels
/// meets one of the machine's own texts or buttons: one line each, after the entry's and the picture's names. A meeting
/// that the asked list names for the machine on screen and the entry's screen goes to `asked`, if given, and not into
/// the lines returned.
/// With `chest`, each entry is entered where the video chest shows beside the reels: in the family that has it, at the
/// first economy and with its pack (a tablet then keeps the phone's layout, stretched, as that family does).
std::vector<std::string> findSideMeetings(const std::string& filter, int workers, Device device, bool chest = false,
                                          std::vector<std::string>* asked = nullptr);
/// The same for the entries that match any of the filters.
std::vector<std::string> findSideMeetings(const std::vector<std::string>& filters, int workers, Device device,
                                          bool chest = false, std::vector<std::string>* asked = nullptr);

/// Sets the stage of the entry of that name and shows it as its picture would, then gives the game to `look` in place
/// of the picture. The entry must run without errors or missing resources.
void lookAtEntry(const std::string& name, Device device, const std::function<void(Studio&)>& look);

}
