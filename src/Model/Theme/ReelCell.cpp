/*
 * Hangs one sprite on a cell, centred across, at an adjustable height.
 */
#include "Model/Theme/ReelCell.h"

namespace casino {

void ReelCell::init() {
    sprite = add<Sprite>();
}

void ReelCell::setAnthor(double height) {
    anthor = height;
    sprite->setAnchor({0.5, height});
}

}
