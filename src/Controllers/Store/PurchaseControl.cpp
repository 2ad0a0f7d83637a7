#include "Controllers/Store/PurchaseControl.h"

namespace casino {

void PurchaseControl::init() {}

}
