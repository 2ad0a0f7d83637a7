/*
 * Opens a rewarded question on a return to the lobby when a machine visit came before it, the
 * server has reported it unanswered and the level is far enough past the last opening.
 */
#include "Controllers/Settings/LevelSpacedPrompt.h"

#include "Model/User.h"
#include "Utils/Socket.h"
#include "shell/Preferences.h"

namespace casino {

void LevelSpacedPrompt::init() {
    quor::potp().registerCmd(rule_.command, call([this](const Value& reply) {
                                 if (reply) isAnswered_ = true;
                             }));
}

void LevelSpacedPrompt::setStatus(const Value& status) {
    if (!status.isAbsent()) isAnswered_ = status.optDouble() != 0.0;
}

bool LevelSpacedPrompt::onEnterLobby() {
    // isOpen() comes first, so a visit made while it fails still counts at the next lobby entry.
    if (!isOpen() || !std::exchange(bTheme_, false) || isAnswered_) return false;
    const int level = User::getInstance().level;
    const int lastLevel = preferences().getInt(rule_.lastLevelKey);
    if (level < rule_.firstLevel || (lastLevel != 0 && level < lastLevel + rule_.spacing)) return false;
    showDialog();
    saveLastLevel(level);
    return true;
}

void LevelSpacedPrompt::saveLastLevel(int level) {
    preferences().setInt(rule_.lastLevelKey, level);
}

}
