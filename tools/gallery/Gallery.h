#pragma once

#include "harness/Harness.h"

#include <functional>
#include <string>
#include <vector>

namespace tools {

/// Where the game stands when an entry takes over.
enum class Stage {
    Bare,   ///< an empty scene
    Launch, ///< started as a player would, before the first frame
    Lobby,
    Machine,
};

struct Setting {
    Stage stage = Stage::Bare;
    /// Naming a machine implies Stage::Machine.
    int machine = 0;
    /// Server paths of the packs to install first.
    std::vector<std::string> packs{};
    std::string edition{};
    std::vector<std::string> sets{};
    Player player = Player::Veteran;
    std::optional<int> economy{};
    /// Empty keeps the harness's date.
    std::string date{};
    /// The server's timed events that run, by id.
    std::vector<int> events{};
    /// Runs an iOS edition on an iPad, at 4:3.
    bool tablet = false;
    /// The screen in pixels, for the shapes of phones other than 16:9.
    std::optional<platform::Size> frame{};
    /// Seconds between the entry's end and its picture.
    double wait = 1.5;
    /// Seconds added to each moment at which a machine's episodes are pictured, for symbols that blink.
    double episodeDelay = 0;
    /// Runs before the game starts, so that the login already finds the account as it leaves it.
    std::function<void(standin::Account&)> account{};
};

/// The harness, for an entry that shows several steps of one screen.
class Studio : public Harness {
public:
    Studio(GameOptions initial, std::string fileStem) : Harness(std::move(initial)), fileStem_(std::move(fileStem)) {}

    /// Takes a further picture now, named after the entry and this word.
    void snap(std::string_view word);
    /// Writes a PNG of the frame, and notes its draw calls.
    void shot(const std::string& file);
    /// The most draw calls of a frame pictured so far.
    int mostDrawCalls() const { return mostDrawCalls_; }
    /// In place of each picture, notes where a widget beside the reels meets the machine's texts and buttons.
    void checkSidesInstead() { checksSides_ = true; }
    /// Those that no layout asks for, and apart from them those that one does.
    const std::vector<std::string>& sideMeetings() const { return sideMeetings_; }
    const std::vector<std::string>& askedSideMeetings() const { return askedSideMeetings_; }

private:
    std::string fileStem_;
    int mostDrawCalls_ = 0;
    bool checksSides_ = false;
    std::vector<std::string> sideMeetings_;
    std::vector<std::string> askedSideMeetings_;
};

/// One screen of the gallery, in a file of entries/. The part of the name before the slash is its contact sheet.
/// An entry named "machines/ID" takes the place of that machine's own, which pictures its episodes too.
///
///     const GalleryEntry exit{"dialogs/exit", {.packs = {"res/exit"}}, [](Studio&) { create<ExitDialog>()->show(); }};
///     const GalleryEntry store{"store/coins", {.stage = Stage::Lobby}, [](Studio& game) { game.tap("buy"); }};
struct GalleryEntry {
    GalleryEntry(std::string name, Setting setting, std::function<void(Studio&)> show = {});
};

}
