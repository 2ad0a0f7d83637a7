#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Button;
class Control;
class Sprite;
enum class TouchPhase;
}

namespace casino {

class LobbyFooterControl;

/// The feature buttons on either side of the bonus panel, with their badges and tips. It lies on the footer's
/// background; without the newest art it only binds the buttons that the background has.
class LobbyFooterButtons final : public Node {
public:
    LobbyFooterButtons(LobbyFooterControl& control, Ref<Sprite> background)
        : ctl_(control), background_(std::move(background)) {}

    void setVipLevel(int level);

private:
    void init() override;
    void bindTournaments();
    /// Opens the feature on release, or says at the press that it is coming, as the missions' button does.
    void bindFeature(Control& button, Callback<bool()> isOpen, Callback<> open);
    void replaceBackground();
    Ref<Button> addButton(std::string_view name, Vec2 place, std::string_view picture, double scale = 1);
    void addMissionButton();
    void addMissionCountDown(Button& button);
    void onMissionTouch(TouchPhase phase);
    void addVipCard();
    void addStampButton();
    void addSeasonLabel();
    /// Shows a picture over a button for a while, fetching it if need be.
    void showTip(const std::string& picture, double x, double seconds = 3);

    LobbyFooterControl& ctl_;
    Ref<Sprite> background_;
    Ref<Button> vipLabel_;
    Ref<Node> tip_;
    bool beGuideClick_ = false;
};

}
