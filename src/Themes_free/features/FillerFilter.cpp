#include "Themes_free/features/FillerFilter.h"

#include "Model/Theme/Theme.h"

namespace casino {

Symbol FillerFilter::filterKey(Symbol key, const CellSlot& slot) {
    const bool barred = key == rule_.key && !slot.isResult() && rule_.barredReels.contains(slot.col);
    return barred ? theme.getNormalKey(slot.col) : key;
}

}
