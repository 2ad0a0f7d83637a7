#pragma once

#include "Controllers/Controller.h"
#include "shell/MessageType.h"

namespace casino {

class ConnectLostDialog;

/// Shows the connection-lost dialog, one at a time.
class ConnectLost : public Singleton<ConnectLost> {
public:
    /// Waits for a running scene when there is none yet.
    void show();
    void onStateChange(MessageType code);

private:
    Ref<ConnectLostDialog> dialog_;
};

}
