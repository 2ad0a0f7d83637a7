#pragma once

namespace casino {

/// Shows the frame rate, the draw calls and the node count in the corner of every scene from now on.
void showFrameStats();

}
