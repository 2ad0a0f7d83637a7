#pragma once

#include "core/Value.h"

#include <optional>
#include <string>
#include <vector>

// Each of these runs a game of its own and answers with a map, so that it can be a worker process's job.
namespace tools {

/// `calls`: the most draw calls in a frame while a machine plays every episode, with the panels of the timed events
/// beside its reels.
platform::Value measureMachineDrawCalls(int machineId);
/// The same while every page of the lobby is turned to.
platform::Value measureLobbyDrawCalls();

/// `speed`: the virtual seconds of simulated play per second, over all machines.
platform::Value measureSimSpeed();

/// Plays all machines three times over in one game: `peak_mb`, `growth` (of `third_mb` over `first_mb`, the memory
/// in use after the third tour and after the first), the nodes left alive beyond those of the
/// lobby (`leaked_nodes`), and the textures and callbacks that the third tour left beyond the second
/// (`leaked_textures`, `leaked_callbacks`).
platform::Value measureTours();

/// Drawn offscreen with one rasteriser thread, in real time: `fps`, the frames brought up to date on the screen each
/// second, and `drawn`, those of them that had to be drawn, in the lobby or in a machine at rest.
platform::Value measureOneThreadFps(std::optional<int> machineId);

/// The seconds from nothing to the lobby in view, drawn and paced as in a window, whose game clock keeps up with real
/// time, the stand-in's start included:
/// `seconds`, of which `game_seconds` went by on the game's clock; `launch_seconds` until the game runs, then
/// `loading_seconds` on its clock until the lobby's scene stands and `lobby_seconds` until it is drawn whole. The
/// first run on a profile downloads what the lobby
/// needs; a run after it finds that there. In a window of the display that DISPLAY names (`window`), else offscreen.
platform::Value measureStart(const std::string& profile);
/// The seconds from nothing to a machine at rest, without drawing: `seconds`.
platform::Value measureHeadlessStart(int machineId);

/// Which machines a drawn tour visits, and how many times it goes round them.
struct DrawnTourOptions {
    /// Empty for every machine.
    std::vector<int> machines{};
    int rounds = 1;
};

/// Drawn offscreen, tours of the machines: `lobby_mb` and `peak_mb`, the memory that the client allocates beside
/// the server's, in the lobby and at most after entering or playing a machine (`peak_machine`, 0 for the lobby);
/// `lobby_split`, what the textures take in the lobby (`textures_mb`, of which `wanted_mb` by pictures still wanted)
/// and the heap in use (`heap_mb`, the server's included); `frame_decodes`, the pictures decoded on the main thread
/// while the machines played, `frame_uploads`, those uploaded inside a frame, and `late_pictures`, those that a frame
/// left out since their pixels had yet to arrive, also for each round (`late_rounds`), while entering (`late_entering`)
/// and by what they waited for (`late_causes`); `frame_glyphs`, the glyphs rendered inside a frame while the machines
/// played, `frame_glyph_uploads`, those uploaded inside one, and `play_glyph_renders`, every glyph rendered on the
/// game's thread while they played, ahead of a draw or inside it, beside `worker_glyph_renders`, those rendered on the
/// glyphs' own thread.
platform::Value measureDrawnTour(const DrawnTourOptions& options = {});

}
