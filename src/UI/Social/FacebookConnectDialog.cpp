/*
 * Runs one dialog with four pages, each a panel of the same layout, for connecting the social
 * account. Each show method calls open, which logs the view, swaps the panels and sets page_ and
 * panel_, and then wires the buttons of the new panel. That order matters, because inPanel builds
 * its paths from panel_. The login page ends in putOff, which lets the game go on, and the other
 * pages end in close. Two preferences carry the player's choice from one page to a later one.
 */
#include "UI/Social/FacebookConnectDialog.h"

#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"
#include "plugins/Facebook.h"
#include "plugins/Splunk.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "facebook/connect/MainScene.csb";
constexpr double kFadeTime = 0.3;

}

FacebookConnectDialog::FacebookConnectDialog() : LayoutNode(kLayout) {}

bool FacebookConnectDialog::hasRes() {
    return hasLayout(kLayout);
}

// Logs a view of the login page without opening the dialog, with the same key and number that open
// would send.
void FacebookConnectDialog::sendSplunkMsg() {
    Splunk::send(Value::map({{"see_fb", static_cast<int>(Page::Login)}}));
}

void FacebookConnectDialog::record(Tap tap) {
    Splunk::send(Value::map({{"fb_cli", static_cast<int>(tap)}}));
}

void FacebookConnectDialog::loadControls() {
    node->setScale(kLargeArtScale);
    setCascadeOpacity(true);
    for (const char* name : {"Panel_1", "Panel_2", "Panel_3", "Panel_4", "shadow"})
        setShown(name, false);
    // On Login and ReachFive the back key does nothing here, so those pages wait for a button.
    onBack([this] {
        if (page_ == Page::EnterGame || page_ == Page::Helper) close();
    });
}

void FacebookConnectDialog::open(Page page) {
    Splunk::send(Value::map({{"see_fb", static_cast<int>(page)}}));
    // A panel is already open when one page leads to another, as from btn_why to the helper. Its
    // running fade is stopped first, so that it can't work against the fade-out.
    if (panel_) {
        panel_->stopAllActions();
        panel_->run(act::sequence(act::fadeOut(kFadeTime), act::hide()));
        // Its buttons must not answer through the panel that takes its place.
        panel_->walk([](Node& each) { each.removeAllListeners(); });
    }
    page_ = page;
    // The page number is part of the panel's name: Page::Helper is 4 and opens "Panel_4".
    // Renumbering the pages would therefore break the layout lookup as well as the log.
    panel_ = control(fmt::format("Panel_{}", static_cast<int>(page)));
    panel_->setVisible(true);
    if (page != Page::Login) {
        setShown("shadow", true);
        panel_->setOpacity(0);
        panel_->run(act::fadeIn(kFadeTime));
    }
    // A change of page finds the dialog already in the scene, and it must not be added twice.
    if (!parent()) addToScene();
}

void FacebookConnectDialog::openInLobby(Page page) {
    open(page);
    // Wired after open, since inPanel needs the new panel's name.
    onClick(inPanel("btn_why"), [this] { showHelper(); });
    addExitHandler(call([] {
        if (GuideControl::getInstance().isOpen()) GuideControl::getInstance().notify(GuideMsg::CloseFbDialog);
    }));
}

std::string FacebookConnectDialog::inPanel(std::string_view name) const {
    return fmt::format("{}/{}", panel_->name(), name);
}

void FacebookConnectDialog::showLogin() {
    open(Page::Login);
    LoginControl::getInstance().isShowFBLogin = true;
    // Stays 1 until the player taps either button, so a value of 1 found later means that the page
    // was left without a choice.
    preferences().setInt("ExitInLogin", 1);
    preferences().setInt("LogOutLastTime", 0);

    onClick(inPanel("btn_fb"), [] {
        record(Tap::LoginConnect);
        Facebook::getInstance().login();
        preferences().setInt("ExitInLogin", 0);
    });
    onClick(inPanel("btn_later"), [this] { putOff(); });
}

void FacebookConnectDialog::putOff() {
    beginHiding();
    record(Tap::LoginLater);
    // Marks the offer as put off; showEnterGame sets it back to 0 once it has been shown.
    preferences().setInt("showEnterGameConnect", 1);
    preferences().setInt("ExitInLogin", 0);
    // Runs after the fade but before removeSelf. The flag is lowered before checkEnterGame is
    // called, so the check starts with the login page marked as closed.
    const auto goOn = [] {
        LoginControl::getInstance().isShowFBLogin = false;
        LoginControl::getInstance().checkEnterGame();
    };
    run(act::sequence(act::fadeOut(0.1), act::hide(), call(goOn), act::removeSelf()));
}

void FacebookConnectDialog::showEnterGame() {
    openInLobby(Page::EnterGame);
    preferences().setInt("showEnterGameConnect", 0);
    showFigure("BitmapFontLabel_1", "CONNECT BONUS");

    onClick(inPanel("btn_fb"), [this] {
        record(Tap::EnterGameConnect);
        close();
        Facebook::getInstance().login();
    });
    onClick(inPanel("btn_close"), [this] {
        record(Tap::EnterGameClose);
        close();
    });
}

void FacebookConnectDialog::showReachFive() {
    if (Facebook::getInstance().isLoggedIn()) return;
    openInLobby(Page::ReachFive);

    onClick(inPanel("btn_fb"), [] {
        record(Tap::ReachFiveConnect);
        Facebook::getInstance().login();
    });
    onClick(inPanel("btn_close"), [this] {
        record(Tap::ReachFiveClose);
        close();
    });
}

void FacebookConnectDialog::showHelper() {
    // Calls open and not openInLobby, so coming from a lobby page doesn't add the exit handler a
    // second time.
    open(Page::Helper);
    showFigure("BitmapFontLabel_1_Copy", "CONNECT BONUS_Copy");

    onClick(inPanel("btn_fb"), [this] {
        record(Tap::HelperConnect);
        Facebook::getInstance().login();
        close();
    });
    onClick(inPanel("btn_close"), [this] { close(); });
}

/// The figure grows to both sides, so the caption to its right makes way.
void FacebookConnectDialog::showFigure(std::string_view label, std::string_view caption) {
    const auto figure = control<Label>(label);
    // Measured before the text changes. If the width grows from 100 to 140, the caption moves
    // right by half the difference, 20; a narrower figure gives a negative shift.
    const double oldWidth = quor::getFntWidth(figure);
    figure->setText(economy().NUMBERICAL_VALUE_VERSION > 1 ? "1,000,000" : "100,000");
    quor::fixPos(*control(caption), {(quor::getFntWidth(figure) - oldWidth) / 2, 0});
}

void FacebookConnectDialog::close() {
    if (!beginHiding()) return;
    // Recorded here and not in the button's handler, so that the back key counts too.
    if (page_ == Page::Helper) record(Tap::HelperClose);
    control("shadow")->run(act::fadeOut(kFadeTime));
    // The fade-in from open may still be running and would work against the exit animation.
    panel_->stopAllActions();
    quor::popExitWin(panel_);
    run(act::sequence(act::fadeOut(kFadeTime), act::removeSelf()));
}

}
