#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino::ShaderUtil {

/// While it is grey, a sprite shows neither its tint nor its opacity.
inline void setGreyShader(NodeArg sprite) {
    sprite->setGrey(true);
}

inline void cleanShaderForSprite(NodeArg sprite) {
    sprite->setGrey(false);
}

}
