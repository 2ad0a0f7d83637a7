#pragma once

#include "Model/Theme/ThemeModel7.h"

namespace casino {

/// A plain machine on the seventh model: nine symbols, a wild and a scatter, fifty lines, a frame of three pictures,
/// and the model's anticipation for three scatters. It is made of settings alone, and stands under no id of its own.
class ThemeEmpty : public ThemeModel7 {
protected:
    void init() override;
};

}
