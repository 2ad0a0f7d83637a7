#pragma once

#include "server/Account.h"

namespace standin {

class GameServer;
struct Request;

/// The experience at which a level begins.
std::int64_t levelStart(int economy, int level);
/// The experience that one spin gives. The client works out the same and complains when the two differ.
std::int64_t spinExperience(const Account& account, Coins totalBet);
/// Adds experience, and gives the level-up records that it brings; absent when there are none.
Value grantExperience(Request& request, std::int64_t amount);

/// What reaching a level pays, as the client's tables have it.
Coins levelUpBonus(int level);
/// Lets one video double this amount, which the server has just paid: a level's bonus or the daily bonus.
void allowVideoDouble(Request& request, Coins amount);
/// Spends one such grant of the amount; false when none is left.
bool takeVideoDouble(Request& request, Coins amount);

/// The bets per line open at a level, ascending.
List<Coins> unlockedBets(int level, int higher = 0);
Coins defaultBet(int level);

/// What the client scales coin amounts by at the player's level, and the third store its daily bonus.
double coinRatio(const Account& account);
double dailyBonusRatio(const Account& account);

inline constexpr int kVeteranLevel = 60;
/// The level from which a machine can be played.
int unlockLevel(GameServer& server, int machineId);
/// The machine that the guide sends a new player into.
bool opensAnEdition(int machineId);
/// The VIP level that opens a machine, if it stands in this account's VIP room and so not in its lobby.
std::optional<int> vipRoomLevel(const Request& request, int machineId);

}
