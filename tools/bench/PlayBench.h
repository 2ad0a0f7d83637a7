#pragma once

#include "core/Value.h"

// Each of these runs a game of its own and answers with a map, so that it can be a worker process's job.
namespace tools {

/// `calls`: the most draw calls in a frame while a machine plays every episode.
platform::Value measureMachineDrawCalls(int machineId);
/// The same while every page of the lobby is turned to.
platform::Value measureLobbyDrawCalls();

/// `speed`: the virtual seconds of simulated play per second, over all machines.
platform::Value measureSimSpeed();

/// Plays all machines three times over in one game: `peak_mb`, `growth` and `leaked_nodes`.
platform::Value measureTours();

}
