/*
 * A carousel page that tells a tap from a drag: it reports presses and releases through beginEvent
 * and passes a short tap on to the quest control's lobby_click. Whether such a tap counts is
 * decided beforehand by resetActivityNotify from the user status.
 */
#include "UI/Quests/Event29Activity.h"

#include "UI/Quests/Event29Art.h"
#include "UI/Screen.h"

namespace casino {

using namespace event29_art;

// The carousel pages.

Event29Activity::Event29Activity(std::string_view layout, EventControl29& ctl) : ActBasePage(layout), ctl(ctl) {}

void Event29Activity::loadControls() {
    activityNotify = findControl("tishi");
}

void Event29Activity::initEvent() {
    addTouchListener({.began = call([this](const Touch& touch) {
                          // touchEnabled_ gates the whole touch, while touchEnable gates just the
                          // click at its end, so a page whose click is off still reports its
                          // presses.
                          if (!touchEnabled_ || !quor::containsPointByRepair(touch, *this)) return false;
                          startPosition = touch.location;
                          if (beginEvent) beginEvent(true);
                          return true;
                      }),
                      .ended = call([this](const Touch& touch) {
                          if (beginEvent) beginEvent(false);
                          // A move of 29 units still counts as a tap, one of 30 is a drag of the
                          // carousel.
                          const bool tap = startPosition && (touch.location - *startPosition).length() < 30;
                          if (quor::containsPointByRepair(touch, *this) && tap && touchEnable) ctl.lobby_click();
                          startPosition.reset();
                      }),
                      .cancelled = call([this](const Touch&) {
                          if (beginEvent) beginEvent(false);
                          startPosition.reset();
                      }),
                      .swallows = false,
                      .isButton = true});
}

void Event29Activity::resetActivityNotify() {
    const bool isNew = ctl.getUserStatus() == "new";
    if (activityNotify) activityNotify->setVisible(isNew);
    touchEnable = ctl.getUserStatus() == "opening";
}

}
