#include "UI/Progress/HeaderPaytable.h"

#include "Controllers/Settings/SettingControl.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/PaytableView.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "dailymission/paytable/paytable";
constexpr const char* kTimerGroup = "SettingMenu";
constexpr double kFoldTime = 0.35;

}

HeaderPaytable::HeaderPaytable(ThemeControl& control) : LayoutNode(kLayout), control_(control) {}

void HeaderPaytable::loadControls() {
    // The menu hangs under the header's settings button, not in the middle of the screen: a taller screen's lift
    // would raise it over the header and its fold button past the screen's top.
    node->setY(0);
    root = node;
    for (const char* unused : {"tips4", "Button_1_Copy"})
        if (const auto found = findControl(unused)) found->setVisible(false);
    onClick("Button_1", [this] { fold(); });
    onClick("paytabledi/Button_3", [this] {
        SettingControl::getInstance().showSettingDialog();
        fold();
    });
    onClick("paytabledi/Button_2", [this] {
        if (control_) PaytableView::open(*control_);
        fold();
    });

    // A touch that ends outside the menu folds it.
    outside_ = addTouchListener({.ended = call([this](const Touch& touch) {
                                     if (control("paytabledi")->worldBox().contains(touch.location)) return;
                                     fold();
                                 }),
                                 .swallows = false});
    addExitHandler(call([this] {
        TimerCallFunc::getInstance().unscheduleGroup(kTimerGroup);
        if (outside_) removeListener(*outside_);
    }));
}

void HeaderPaytable::expand() {
    runTimeLine(0, 40);
}

void HeaderPaytable::fold() {
    if (outside_) removeListener(*std::exchange(outside_, {}));
    if (!beginHiding()) return;
    stopTimeLines();
    runTimeLine(90, 110);
    setTouchable("Button_1", false);
    TimerCallFunc::getInstance().addCallFunc(call([this] { LayoutNode::hide(); }), kFoldTime, kTimerGroup);
}

}
