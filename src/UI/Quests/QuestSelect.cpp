/*
 * Builds the quest's difficulty select, sends the player's choice, and supplies the skeleton and
 * press-style helpers that quest screens share. showSelect reads the offers from ctl.data, fills a
 * dialog and keeps it in select_layer, from which closeSelect takes it. Its controls are bound at
 * once but answer only when active_ turns true, after the opening animation. A choice ends in
 * chooseDifficulty, which sends the request, starts the download if the resources are missing and
 * runs the caller's callback; it does not close the dialog itself.
 */
#include "UI/Quests/QuestScreens.h"

#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Quests/QuestPanel.h"
#include "UI/Screen.h"
#include "Utils/NumberText.h"
#include "engine/TextureCache.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"

namespace casino {
namespace {

// Seconds after a choice during which a further one is ignored.
constexpr double kChoiceLock = 2;

// This array and the label and button arrays below are indexed by difficulty - 1, so the three
// must keep the same order and length.
constexpr const char* kSelectPanels[] = {"e_btn", "m_btn", "h_btn"};
constexpr const char* kSelectCoinLabels[] = {"BitmapFontLabel_2_Copy_Copy", "BitmapFontLabel_2_Copy",
                                             "BitmapFontLabel_2"};
constexpr const char* kSelectButtons[] = {"Button_8", "Button_8_Copy", "Button_8_Copy_Copy"};

constexpr double kPressTime = 0.05;
constexpr double kPressScale = 0.95;
constexpr Color kPressGrey{163, 163, 163};
constexpr Color kPressWhite{255, 255, 255};
// Marks the press scaling, so that a new press or release stops the running one and leaves a
// child's other actions alone.
constexpr int kPressTag = 0x5171;

/// What a choice offers; one that is no amount offers nothing.
Coins offerCoins(const Value& offer) {
    return replyCoins(offer, "quest offer").value_or(0);
}

}

using namespace quest_panel;

// The select.

void Event27_UI::showSelect(std::optional<int> chapter, Callback<> done) {
    // With a chapter the offers lie one level deeper, under the chapter number as a string:
    // chapter 2 reads select_rewards["2"]. Without offers no dialog opens and `done` is dropped.
    const Value offers = chapter ? ctl.data["select_rewards"][std::to_string(*chapter)] : ctl.data["select_rewards"];
    if (!offers) return;
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(lobbyLayout("select"));
    const Ref<QuestPanel> dialog = madeDialog;
    select_layer = dialog;
    dialog->open();
    if (const Ref<Node> shadow = dialog->findControl("shadow")) shadow->setSize({2400, 1200});
    dialog->runTimeLine(0, 120);
    dialog->blockBackKey();
    playMusic("quest_popup");
    // Outside the big map the screen closes only by a choice or the quest's end.
    dialog->setShown("wr_blackboard2/Button_1", ctl.hasBigMap());
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const std::string panel = kSelectPanels[difficulty - 1];
        // offers["1"] holds the main amount of each difficulty; offers["2"] holds an extra one,
        // read below for medium and hard.
        dialog->setText(panel + "/" + kSelectCoinLabels[difficulty - 1],
                        "J" + quor::threeDigitStr(offerCoins(offers["1"][difficulty])));
        dialog->setText(panel + "/star", "+" + quor::threeDigitStr(EventControl27::QUEST_SELECT_STARS[difficulty - 1]));
    }
    if (const Ref<Label> medium = dialog->findControl<Label>("m_btn/BitmapFontLabel_7_Copy_Copy"))
        medium->setText("+" + quor::int2String(offerCoins(offers["2"][2])));
    if (const Ref<Label> hard = dialog->findControl<Label>("h_btn/BitmapFontLabel_7_Copy_Copy_Copy")) {
        const std::int64_t extra = offerCoins(offers["2"][3]);
        // An extra of 9,999 goes through int2String, one of 10,000 through FONTS::format.
        hard->setText("+" + (extra < 10'000 ? quor::int2String(extra) : FONTS::format(extra)));
    }
    if (chapter) dialog->setPicture("wr_blackboard2/logo1", fmt::format("act_wr_lobby/select_4/round{}.png", *chapter));
    loadMapTextures();
    if (!StampControl::getInstance().isActive())
        for (const char* panel : {"m_btn/Node_1", "h_btn/Node_1"})
            dialog->setShown(panel, false);
    // The sparkles start in turn, at about 1.67, 2.27 and 2.87 seconds, from the easy panel to the
    // hard one.
    for (int sparkle = 1; sparkle <= 3; ++sparkle)
        dialog->after(5.0 / 3 + 0.6 * (sparkle - 1), [this, dialog, sparkle] {
            const Ref<Node> panel = dialog->control(kSelectPanels[sparkle - 1]);
            addSpine(*panel, fmt::format("shanxingxing_{}", sparkle), 2);
        });

    // The controls wait for the opening.
    active_ = false;
    // The flag belongs to Event27_UI and not to the dialog, so it is reset at each showing, and
    // each handler below tests it when it runs.
    dialog->after(4.0 / 3, [this] { active_ = true; });
    dialog->onRelease("wr_blackboard2/Button_1", [this, dialog] {
        if (!active_) return;
        playMusic("quest_click");
        // Emptied before the dialog hides, so that a later closeSelect does not hide it a second
        // time.
        select_layer = {};
        dialog->hide();
    });
    for (const char* help : {"wr_blackboard2/Button_13", "Button_14"})
        if (dialog->findControl(help))
            dialog->onRelease(help, [this] {
                if (!active_) return;
                playMusic("quest_click");
                showRankHelp();
            });
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        // Serves both the button and the whole panel. If one touch reached both, the time lock in
        // chooseDifficulty would still let a single choice through.
        const auto choose = [this, difficulty, chapter, done] {
            if (active_) chooseDifficulty(difficulty, chapter, done);
        };
        bindQuestButton(*dialog, std::string(kSelectPanels[difficulty - 1]) + "/" + kSelectButtons[difficulty - 1],
                        choose);
        dialog->addNormalTouchEventToPic(dialog->control(kSelectPanels[difficulty - 1]), dialog->call(choose));
    }
}

void Event27_UI::chooseDifficulty(int difficulty, std::optional<int> chapter, const Callback<>& done) {
    if (preciseTime() - lastChoice < kChoiceLock) return;
    lastChoice = preciseTime();
    // A placeholder, so that the coming record counts as a new choice.
    ctl.data = Value::map({{"user_quest_diffculty", 0}});
    // The placeholder replaced the whole record, the offers included, so showSelect returns early
    // until ctl.data holds offers again.
    ctl.requestInfo(difficulty, chapter);
    logQuest(Splunk_Def::act_quest::select_lv, difficulty);
    if (!ctl.isResDownLoaded()) {
        ctl.showMap = true;
        toDownLoadRes();
    }
    // Runs without waiting here for the request's answer or for the download.
    if (done) done();
}

// The skeleton's .json file decides the pack. The lobby path is the fallback and is not checked
// for existence.
Ref<Clip> Event27_UI::addSpine(Node& parent, std::string_view name, double scale) const {
    const std::string inArt = fmt::format("act_wr/spine/{}/spine", name);
    const std::string path = files().exists(inArt + ".json") ? inArt : fmt::format("act_wr_lobby/spine/{}/spine", name);
    return addSpineAnimation(
        parent, {.path = path, .position = parent.size().center(), .scale = scale, .keep = true, .loop = true});
}

// When the path names no Control, the plain onClick of the panel is used, without the quest's
// sound and press look.
Ref<Node> Event27_UI::bindPressStyle(LayoutNode& panel, std::string_view path, Callback<> released) const {
    const Ref<Control> button = panel.findControl<Control>(path);
    if (!button) return panel.onClick(path, [released] { released(); });
    // Each part returns to the scale it had before its first press, however quickly the presses come.
    const auto ownScales = std::make_shared<std::map<const Node*, double>>();
    const auto press = [ownScales](Control& pressed, Color color, double factor) {
        for (const Ref<Node>& child : pressed.children()) {
            // try_emplace keeps the first scale it saw. A child at 0.8 shrinks to 0.76, and a
            // second press halfway still works from 0.8, so the shrinking does not add up.
            const double own = ownScales->try_emplace(child.get(), child->scaleX()).first->second;
            child->stopActionsByTag(kPressTag);
            child->setColor(color);
            child->run(act::scaleTo(kPressTime, own * factor), kPressTag);
        }
    };
    button->setTouchEnabled(true);
    const Ref<LayoutNode> owner(panel);
    quor::addBtnClickEvent(button, ctl.call([owner, released] {
        // Tested at the release, because the screen may have begun to close after the press.
        if (owner && !owner->isHiding) released();
    }),
                           {.down = ctl.call([this, press](Control& pressed, bool fresh) {
                                if (fresh) playMusic("quest_click");
                                press(pressed, kPressGrey, kPressScale);
                            }),
                            .up = ctl.call([press](Control& pressed) { press(pressed, kPressWhite, 1); })});
    return button;
}

void Event27_UI::closeSelect() {
    // The member is emptied before hide() runs, so a repeated call finds nothing to close.
    if (const Ref<LayoutNode> dialog = std::exchange(select_layer, {})) dialog->hide();
}

}
