#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The pop-up that invites the player to the edition's fan page while the quest event runs.
class FanPageControl : public Singleton<FanPageControl> {
public:
    static constexpr const char* kPackVersion = "2018-02-27";

    /// Whether the pop-up may show: by the login reply's events, or else by the quest event. Keeps the page's link.
    bool isOpen(const Value& loginReply = {}) const;
    bool isResDownLoad() const;
    void showPage();

private:
    mutable std::string url;
};

}
