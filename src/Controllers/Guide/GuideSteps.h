#pragma once

#include "Controllers/Guide/GuideControl.h"

namespace casino {

/// How a step reports to the guide.
struct StepReport {
    /// As its layer shows.
    Callback<> started;
    /// When the player has gone through it, or when there is nothing that it could point at.
    Callback<> finished;
};

/// Runs a step of the guide if its time has come. Gives the node that it lives on while it is under way.
/// No step keeps its shade up once what it points at has gone.
Ref<Node> runGuideStep(GuideType step, const StepReport& report);

}
