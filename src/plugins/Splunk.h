#pragma once

#include "Controllers/Controller.h"
#include "plugins/Splunk_Def.h"

namespace casino {

/// The log collector, for funnels and diagnostics. Fire and forget; a build without its host posts nothing.
class Splunk : public Singleton<Splunk> {
public:
    using Loading = Splunk_Def::loading;

    /// Posts a map of numbers and texts, with who the player is. A field "limit" names a sampling rule.
    static void send(const Value& fields);
    static void send_freshQuest(const Value& fields);
    static void sendErrorData(std::string_view text);
    /// Reports how far a brand-new player has come.
    static void checkLoading(Loading stage);
    /// Posts the player's social profile, once per installation.
    static void sendFbData(const Value& profile);

private:
    std::string loadingFlow_;
};

}
