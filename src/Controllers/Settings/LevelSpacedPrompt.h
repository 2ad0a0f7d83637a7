#pragma once

#include "Controllers/Controller.h"
#include "Model/Numbers.h"

namespace casino {

/// A rewarded question that the lobby asks after a visit to a machine, and again some levels later, until the server
/// knows the answer.
class LevelSpacedPrompt : public Object {
public:
    void onEnterTheme() { bTheme_ = true; }
    void onExitLobby() {}
    /// True when the prompt has opened.
    bool onEnterLobby();
    /// Starts the download when only the pack is missing.
    virtual bool isOpen() = 0;
    void saveLastLevel(int level);
    static constexpr Coins getRewardCoin() { return 100'000; }

protected:
    struct Rule {
        /// The server confirms the answer under this name.
        std::string_view command;
        /// The preference that holds the level at which the prompt last opened.
        std::string_view lastLevelKey;
        int firstLevel;
        int spacing;
    };

    explicit LevelSpacedPrompt(const Rule& rule) : rule_(rule) {}
    void init() override;
    /// 0 means unanswered; an absent value changes nothing.
    void setStatus(const Value& status);
    virtual void showDialog() = 0;

private:
    Rule rule_;
    bool isAnswered_ = true;
    bool bTheme_ = false;
};

}
