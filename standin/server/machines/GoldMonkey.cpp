#include "server/machines/CollectedSymbols.h"

namespace standin {
namespace {

/// Nine scatters make the three top symbols wild.
class GoldMonkey final : public CollectedSymbols {
public:
    GoldMonkey() : CollectedSymbols("s", 9) {}
};

const RegisterHook<GoldMonkey> registered{10076};

}
}
