#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

struct PopIn {
    double delay = 0.01;
    double time = 0.3;
    Callback<> onDone = {};
    /// The node's scale at rest.
    double scale = 1;
};

struct PopOut {
    /// The node that waits for `onDone` and is removed; by default the one that pops out.
    Ref<Node> removeTarget = {};
    double delay = 0.01;
    bool remove = false;
    Callback<> onDone = {};
    /// By default the moment at which the node has vanished. The removal always comes after it.
    std::optional<double> doneDelay = {};
    double scale = 1;
};

/// How dialogs come and go. Each returns the time over which the caller fades its mask.
namespace quor {

/// From half size and transparent, overshooting a little.
double popWin(NodeArg node, const PopIn& options = {});
/// As `popWin`, and nothing beneath the node gets a touch until `popExitWin_2`. The node needs a parent.
double popWin_2(NodeArg node, const PopIn& options = {});
/// As `popWin`, from the scale that the node has.
double popWin_3(NodeArg node, const PopIn& options = {});
/// From a tenth of the size with a springy ending; takes 1.6 times `time`.
double popWin_4(NodeArg node, const PopIn& options = {});

double popExitWin(NodeArg node, const PopOut& options = {});
double popExitWin_2(NodeArg node, const PopOut& options = {});
/// A short throb while fading.
double popExitWin_3(NodeArg node, const PopOut& options = {});

}

}
