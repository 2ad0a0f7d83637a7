#pragma once

#include "core/Current.h"

#include <memory>

namespace casino {

struct AppOptions;

/// One run of the client: the platform's services, the configuration and every controller.
///
/// Destroying it is a kill: nothing is sent or saved on the way out. A new one on the same profile is a restart.
class App : public platform::Current<App> {
public:
    /// Reads the configuration and sets up the search paths. Throws when the app's own files are missing or damaged.
    explicit App(const AppOptions& options);
    ~App();

    /// Shows the launch screen, from which the update, the connection and the login follow.
    void start();
    /// Runs one frame, without drawing it.
    void frame();
    /// Runs and draws in real time until the window is closed or the player leaves.
    void run();

private:
    struct Services;
    std::unique_ptr<Services> services_;
};

}
