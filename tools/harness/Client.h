#pragma once

#include "core/Callback.h"
#include "core/Value.h"

#include <cstdint>
#include <string>

namespace platform {
class Node;
}

/// All that the harness and the tools know of the client's classes and screens. The App must be running.
namespace tools::client {

using platform::Node;
using platform::Ref;
using platform::Value;

std::string resourceServer();
/// Starts the download of a pack into a folder of the cache.
void downloadPack(const std::string& folder, const std::string& serverPath);
bool isDownloading();
/// A login has been asked and its answer not yet read.
bool isLoggingIn();
Value databaseRecord(std::string_view key);

// Without the start-up.

void showEmptyScene();
void connect();
void applyLogin(const Value& reply);

// The player.

std::int64_t coins();
/// What the header's counter shows or is counting towards; the balance itself where that cannot be told.
std::int64_t shownCoins();
int level();
void giveCoins(std::int64_t amount);
/// How often this run of the client has taken the server's balance for its own, or raised its own to it.
int balancesTaken();

// Screens.

/// "LobbyScene", "PlayScene", or for other scenes their node's name or their class.
std::string sceneName();
bool isInLobby();
void openLobby();
/// A control that can be reached whenever no pop-up covers the lobby.
Ref<Node> lobbyLandmark();
/// The header's way back to the lobby from a scene that is neither the lobby nor a machine.
Ref<Node> sceneExit();
/// Whether a node is a control of the header or of a machine's footer.
bool isInBar(const Node& node);
/// Whether a node's name says that it closes a pop-up without buying or joining anything.
bool isDismissButton(const Node& node);

/// What keeps this player out of the machines by design: an update that cannot be declined, or a lobby closed to
/// the players whom the edition moves to another app.
enum class Barrier { None, Update, Migration };
Barrier barrier();
/// The dialog that asks for the update is on screen.
bool showsUpdateDialog();
/// Whether a server path, such as "res/updategamedialog.md5", belongs to the update dialog's pack.
bool isUpdatePack(std::string_view serverPath);
/// The update dialog's button that leads to the app store; empty while the dialog is not there.
Ref<Node> updateDownloadButton();
/// How often the device has opened the edition's page in the app store since the client started.
int storePageOpenings();

// Machines.

platform::List<int> builtMachines();
/// Runs the machine's scene; its pack must be there.
void openMachine(int id);
/// The server path of the pack that this build plays a machine with.
std::string machinePack(int id);
/// Whether the lobby would open the machine now rather than download it.
bool hasMachine(int id);
/// 0 outside a machine.
int machineId();
/// No spin, free-spin round or auto spin is going on. A dialog may still be open.
bool isMachineIdle();
bool areReelsTurning();
std::int64_t totalBet();
/// These are empty outside a machine.
Ref<Node> spinButton();
Ref<Node> leaveButton();
/// The keys in the reel window, in the form of `item_list`.
Value reelKeys();
/// For each pay line its rows, from 1.
platform::List<platform::List<int>> payLines();

// Events.

/// Asks to join the diamond tournament, as its free join does.
void joinTournament();

}
