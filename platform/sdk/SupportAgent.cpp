/*
 * Shows a placeholder panel when the game asks for the support conversation or the help pages. A
 * help section gets the same panel as the help pages as a whole. Every call, with or without a
 * panel, then goes on to the base agent, whose answer is returned.
 */
#include "sdk/SupportAgent.h"

#include "sdk/Overlay.h"

namespace platform::sdk {

namespace {

constexpr Size kCardSize{380, 200};
constexpr Size kButtonSize{152, 42};

constexpr Color kCard{250, 250, 252};
constexpr Color kInk{32, 37, 48};
constexpr Color kFaintInk{110, 118, 132};
constexpr Color kBadge{255, 193, 7};
constexpr Color kAccent{30, 110, 200};

class SupportPanel final : public Overlay {
public:
    explicit SupportPanel(std::string_view opens) : Overlay("sandboxSupport", Color::black(170), {}) {
        // Positions on the card count from its centre: the button at -64 is 42 high, so it ends at
        // -85, inside the card's lower edge at -100.
        Node& card = *addPlate(*this, size().center(), kCardSize, 16, kCard);
        addText(*addPlate(card, {0, 74}, {140, 22}, 10, kBadge), {}, "SANDBOX SUPPORT", 11, kInk);
        addText(card, {0, 38}, opens, 20, kInk);
        addText(card, {0, 2}, "would open here, with what the game told it.", 13, kFaintInk);
        addText(card, {0, -20}, "No message leaves this computer.", 12, kFaintInk);
        addButton(card, {0, -64}, kButtonSize, "sandboxClose", "Close", kAccent, false);
    }
};

}

Value SupportAgent::perform(std::string_view function, const Value& arguments) {
    if (function == "showConversation")
        create<SupportPanel>("The support conversation")->show();
    else if (function == "showFAQs" || function == "showFAQSection")
        create<SupportPanel>("The help pages")->show();
    return SdkAgent::perform(function, arguments);
}

}
