#pragma once

#include "server/Handlers.h"

namespace standin {

/// The store sales, the month card and the tournament keep records of their own shape, which they add to the login
/// reply themselves.
bool hasOwnRecords(int eventId);
/// The blast board, which the client asks for with messages of its own.
inline constexpr int kBlastEvent = 30;
/// The quest, whose record the client asks for with "quest_info".
inline constexpr int kQuestEvent = 27;
/// The box ladder, whose record carries its own progress.
inline constexpr int kBoxLadderEvent = 28;
/// The new player's quest, which the client asks for with a message of its own.
inline constexpr int kNewPlayerQuestEvent = 29;
/// Whether the new player's quest is announced or open: the client then hands every spin's quest block to it.
bool newPlayerQuestTakesSpins(Request& request);
/// Gives the new player's quest to an account that would be too old for it, as for a look at the quest's screens.
void makeNewcomer(Account& account);
/// Pays such an event's collect once and fills its reply.
void collectOwnEvent(Request& request, int eventId, Value& reply);
/// The tournament's prize, by its id in the payload.
void collectTournament(Request& request);

}
