#pragma once

#include "Model/Theme/AnticipatingModel.h"
#include "Model/Theme/ThemeModel4.h"

namespace casino {

extern template class AnticipatingModel<ThemeModel4>;

/// Anticipation by rule under the "va" controller, on strips with bars and stacks.
class ThemeModel6 : public AnticipatingModel<ThemeModel4> {};

}
