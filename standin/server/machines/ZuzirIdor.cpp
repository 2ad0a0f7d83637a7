#include "server/machines/CollectedSymbols.h"

namespace standin {
namespace {

/// Twelve wilds, as horses, make the four top symbols wild.
class ZuzirIdor final : public CollectedSymbols {
public:
    ZuzirIdor() : CollectedSymbols("w", 12) {}
};

const RegisterHook<ZuzirIdor> registered{10095};

}
}
