#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace platform {
class MenuItem;
}

namespace casino {

/// A line of text over one button. It needs no art, so it can be shown before any pack has come.
class Dialog : public ColorLayer {
public:
    explicit Dialog(std::string_view text, Callback<> event = {}, std::string_view buttonText = "OK");

    void setBtn(std::string_view text);
    /// A scene must be running.
    void show();
    /// Calls the event, once, and removes the dialog.
    void hide();

private:
    Ref<MenuItem> btn_;
    Callback<> event_;
};

}
