/*
 * Registers a step that plays its sound, takes the multiplier out of the reply and draws it on a
 * layout, whose length is then how long the machine waits.
 */
#include "Themes_free/features/MultiplierShow.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/common/Display.h"
#include "Utils/Stage.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

namespace casino {

void MultiplierShow::onInit() {
    theme.defineStep(rules_.step, [this](Value& rets) {
        theme.playMusic(rules_.sound);
        show(rets.take(rules_.step).asInt());
    });
}

void MultiplierShow::show(int multiple) {
    // The leading slash is a marker and is cut off: "/a/b.csb" is looked up as "a/b.csb".
    const std::string file = rules_.layout.starts_with('/') ? rules_.layout.substr(1) : theme.getPic(rules_.layout);
    // A missing layout still hands on, with no wait, because the step has to end on every path.
    if (!files().exists(file)) return theme.handOn(0);
    const auto [seconds, layout] = addLayoutAnimation(quor::scene(), {.file = file, .lastFrame = 90, .speed = 1});
    layout->descendant<Sprite>("multiple")->setPicture(figureOf(multiple));
    theme.handOn(seconds);
}

std::string MultiplierShow::figureOf(int multiple) const {
    return theme.getPic(Display::frameName(rules_.figure, multiple));
}

}
