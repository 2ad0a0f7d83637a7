#pragma once

#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"

namespace casino {

/// A game test on one machine: the controller of the machine on screen, and the machine as its own type.
template <class Machine>
class MachinePlay : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Machine& machine() { return dynamic_cast<Machine&>(*ctl().theme); }
};

}
