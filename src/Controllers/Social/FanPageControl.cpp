/*
 * Decides whether the fan page pop-up may show, and shows it once its pack is there at the
 * expected version, with the link that the last successful `isOpen` kept.
 */
#include "Controllers/Social/FanPageControl.h"

#include "Controllers/Quests/EventControl27.h"
#include "Edition.h"
#include "UI/Social/FanPageDialog.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr int kQuestEvent = 27;

bool hasQuestEvent(const Value& loginReply) {
    for (const Value& event : loginReply["event_list"])
        if (event["event"].asInt() == kQuestEvent) return true;
    return false;
}

}

bool FanPageControl::isOpen(const Value& loginReply) const {
    if (!edition().has(EditionFlag::FanPage) || edition().facebookfanpage.empty()) return false;
    const bool open = loginReply ? hasQuestEvent(loginReply) : EventControl27::getInstance().isOpen();
    // `showPage` hands this kept link to the dialog, so a true answer from here has to come first.
    if (open) url = edition().facebookfanpage;
    return open;
}

bool FanPageControl::isResDownLoad() const {
    return quor::getResVerion("fanpage") == kPackVersion;
}

void FanPageControl::showPage() {
    if (isResDownLoad()) create<FanPageDialog>(url)->show();
}

}
