// The features that a LobbyPromotionDialog can advertise in place of a pack.

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StoreControl.h"
#include "UI/Progress/DailyMissionDialog.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

void openStore() {
    const Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog();
    store->fromHeader = true;
    store->show();
}

void openLuckyCodes() {
    if (LuckyCodeControl& codes = LuckyCodeControl::getInstance(); codes.isReady()) codes.showMain();
}

void openAlbum() {
    StampControl& album = StampControl::getInstance();
    // All three conditions have to hold; otherwise the dialog has closed and nothing follows it.
    if (album.isOpen() && album.isReady() && album.isReachLevelLimit()) album.show(StampControl::OpenWay::PURCHASE);
}

// Quest needs getInstance(), isOpen() and lobby_click(). Whether it is open is tested when the
// link runs, as that may have changed since the layout was loaded.
template <class Quest>
void openQuest() {
    if (Quest& quest = Quest::getInstance(); quest.isOpen()) quest.lobby_click();
}

}

// Markers are tested in a fixed order and the last one found decides: with both event27 and
// to_store, the button opens the store. The earlier helper has still run, so the quest's corner is
// filled and clickable. No marker leaves the link empty.
Callback<> LobbyPromotionDialog::chooseLink() {
    Callback<> link;
    if (findControl("event27")) link = linkToQuest();
    if (findControl("event29")) link = linkToFreshQuest();
    if (findControl("stamp")) link = linkToAlbum();
    if (findControl("playnow")) link = call([this] { hide(); });
    if (const Ref<Node> marker = findControl("inTheme")) link = linkToTheme(*marker);
    if (findControl("to_task")) link = linkToMissions();
    if (findControl("to_store")) link = closeThen(call(openStore));
    if (findControl("to_lp")) link = closeThen(call(openLuckyCodes));
    if (findControl("to_wildStamp")) link = linkToWildStamp();
    return link;
}

Callback<> LobbyPromotionDialog::closeThen(Callback<> followUp) {
    return call([this, followUp] {
        // The link leads on in place of the lobby's queue, whose pop-ups wait for a later sequence.
        LobbyControl::getInstance().endPopUps();
        // Replaced only on the press, so a dialog closed in another way keeps the event it was
        // given. It has to be set before hide().
        event = followUp;
        hide();
    });
}

Callback<> LobbyPromotionDialog::linkToQuest() {
    EventControl27& quest = EventControl27::getInstance();
    const Ref<Node> corner = control("event27");
    if (const auto clock = corner->findDescendant<Label>("time")) {
        // Only an open quest is given the label, so for a closed one these zeros stay.
        clock->setText("00:00:00");
        if (quest.isOpen()) quest.sale_time_bar = clock;
    }
    if (const auto jackpot = corner->findDescendant<Label>("jp_coins")) {
        if (quest.isOpen())
            quest.initJpCoinsLabel(*jackpot, "sale_jp", 12);
        else
            jackpot->setText(FONTS::formatFull(quest.jp_cions));
    }
    if (const auto plate = corner->findDescendant("jackpot_di")) quest.addLobbySpine(*plate, "quan", 1.65);

    // The corner and the buy button share this one link, so a press on either is reported as the
    // same click.
    Callback<> link = call([close = closeThen(call(openQuest<EventControl27>))] {
        close();
        Splunk::send(Value::map({{Splunk_Def::act_quest::click_sale, 1}}));
    });
    onClick("event27", link);
    return link;
}

Callback<> LobbyPromotionDialog::linkToFreshQuest() {
    // Leaves the visible button as the one to press, and relies on bindBuyButtons() having made
    // the panel.
    btnBuyHidden_->setVisible(false);
    if (const Ref<Node> reward = findControl("jp_coins")) EventControl29::getInstance().updatePromotionCoins(*reward);
    return closeThen(call(openQuest<EventControl29>));
}

Callback<> LobbyPromotionDialog::linkToAlbum() {
    playClip(*root, "quor1_lobbyPromotion/tx", {.position = {800, 450}});
    if (const Ref<Node> spot = findControl("new")) playClip(*spot, "quor1_lobbyPromotion/ftx", {.scale = 2}, 3, 0.8);
    return closeThen(call(openAlbum));
}

Callback<> LobbyPromotionDialog::linkToTheme(const Node& marker) {
    // The theme's number is the name of the marker's first child: a child named 12 gives 12, no
    // child gives 0. It is read now, so the link does not need the marker later. A number the
    // catalogue lacks opens nothing.
    const int themeId = marker.childCount() > 0 ? Value(marker.children().front()->name()).asInt() : 0;
    return closeThen(call([themeId] {
        LobbyThemeControl& catalogue = LobbyThemeControl::getInstance();
        if (catalogue.getThemeData(themeId)) catalogue.openTheme(themeId);
    }));
}

Callback<> LobbyPromotionDialog::linkToMissions() {
    // Unlike closeThen(), this leaves event and the lobby's queue alone. The missions are shown
    // first, if all three checks pass, and the dialog hides either way.
    return call([this] {
        DailyMissionControl& missions = DailyMissionControl::getInstance();
        if (missions.isReady() && missions.isReachLevelLimit() && missions.isMissionReady())
            create<DailyMissionDialog>()->show();
        hide();
    });
}

Callback<> LobbyPromotionDialog::linkToWildStamp() {
    return closeThen(call([] {
        if (StampControl& album = StampControl::getInstance(); album.isReachLevelLimit()) album.showWildStamp();
    }));
}

void LobbyPromotionDialog::playClip(Node& parent, const std::string& name, const Placement& place, double repeatEvery,
                                    double delay) {
    const std::string file = name + "/spine.json";
    // A clip needs both files; if one is missing, nothing is added.
    if (!files().exists(file) || !files().exists(name + "/spine.atlas")) return;
    const Ref<Clip> clip = parent.add<Clip>(place, file);
    if (repeatEvery == 0) return clip->play("animation", true);
    // The pause is counted from the start of a play, so 3 with a delay of 0.8 plays at 0.8, 3.8
    // and 6.8. Until the first play the clip is hidden.
    const Action replay = act::forever(call([clip] { clip->play("animation"); }, clip), act::delay(repeatEvery));
    clip->setVisible(false);
    clip->run(act::sequence(act::delay(delay), act::show(), replay));
}

}
