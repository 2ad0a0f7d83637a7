#pragma once

#include "Themes_free/features/GrandLock.h"
#include "Themes_free/features/JackpotPools.h"

namespace casino {

class JackpotCounter;

/// Four rolling meters over the reels, the grand's with its lock. A machine with a bar of another kind takes the pools
/// and the lock by themselves.
class JackpotBar {
public:
    struct Config {
        JackpotPools::Multiples multiples;
        /// In the machine's folder, with the height of a meter, the advance of a character and their scale.
        std::string_view font;
        double panelHeight = 20;
        double fontSize = 10;
        double fontScale = 1.6;
        /// How far a meter stands below the text whose place it takes.
        double drop = 12;
        /// The grand's meter is shortened from this many digits.
        int grandShortFrom = 8;
        GrandLock::Config lock = {};
    };

    JackpotBar(Theme& owner, const Config& config);

    /// The layout has the texts "grand", "major", "minor" and "mini", and the grand's "button" if it locks.
    void attach(Ref<Node> layout);

    JackpotPools pools;
    GrandLock lock;
    Ref<Node> node;
    std::map<JackpotTier, Ref<JackpotCounter>> labels;

private:
    Theme& theme_;
    Config config_;
};

/// The respin counter of three flags, "one", "two" and "three", of which the one for the count is lit.
class RespinFlags {
public:
    explicit RespinFlags(Theme& owner, std::string_view sound = {}) : theme_(owner), sound_(sound) {}

    void attach(Ref<Node> counter);
    /// Shown, the flags may stand where the event widgets found their room while they were away.
    void setRespinCountVisible(bool visible);
    void setRespinCount(int left);
    /// The burst of a full count.
    void sparkle(double seconds);

    /// Fades any counter in, or hides it.
    static void showCounter(Node& counter, bool visible);

    Ref<Node> node;
    /// Of the flags that are not lit.
    int unlitOpacity = 102;

private:
    Theme& theme_;
    std::string_view sound_;
};

}
