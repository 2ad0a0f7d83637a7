#pragma once

#include "Model/Theme/AnticipatingModel.h"
#include "Model/Theme/ThemeModel3.h"

namespace casino {

extern template class AnticipatingModel<ThemeModel3>;

/// Anticipation by rule under the "va" controller, on plain random strips.
class ThemeModel5 : public AnticipatingModel<ThemeModel3> {};

}
