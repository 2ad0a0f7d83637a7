#include "Config.h"
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/Event29UI.h"
#include "UI/Quests/QuestScreens.h"
#include "UI/Screen.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/CollectJackpot.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "dataconfig/ThemeMatch.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/audio/Audio.h"
#include "engine/layout/Clip.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "server/StoreEvents.h"
#include "shell/Files.h"
#include "shell/Preferences.h"
#include "src/ThemeControls/SpinRig.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace casino {
namespace {

constexpr int kMachine = 10084;

class HousePrizeTest : public SpinRig {
protected:
    void enterWithPack(int spinsPlayed) {
        game.startBare({"res/houseprize"});
        game.account().state("houseprize").set("spins", spinsPlayed);
        game.enter(kMachine);
        game.wait(1);
        if (game.sees("btn_close")) game.tap("btn_close"); // the detail page opens once by itself
    }

    Ref<HousePrizeIcon> icon() { return game.find("houseprize").as<HousePrizeIcon>(); }

    // The collect dialog shows the reward that the round's last spin paid: "$" and the figure in full.
    void expectTheRewardPaidShown() {
        Coins paid = 0;
        for (const Value& spin : game.received("batch_spin")["list"])
            paid += spin["hp_data"]["hp_reward"].asInt64();
        ASSERT_GT(paid, 0) << "the round's last spin paid no reward";
        EXPECT_EQ(game.text("label_reward"), "$" + FONTS::formatFull(paid));
    }
};

// The icon keeps clear of the reels on machines whose first reel starts well left of the usual 115: beside the last
// reel, or shrunk into the narrow column left of the first (the phoenix and the gorillas start theirs at 71.5), clear
// of the slim rim that their frame draws there.
TEST_F(HousePrizeTest, TheIconStandsLeftOfTheFirstReel) {
    constexpr double kSlimRim = 6;
    game.startBare({"res/houseprize"});
    const struct {
        int machine;
        double rim = 0;
    } cases[] = {{kMachine}, {30043}, {40039}, {40079}, {30030, kSlimRim}, {40072, kSlimRim}, {30047, kSlimRim}};
    for (const auto& [machine, rim] : cases) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        if (game.sees("btn_close")) game.tap("btn_close");
        const Theme& theme = *ctl().theme;
        const double reelsLeft = theme.spinLayer->toWorld({}).x,
                     reelsRight = theme.spinLayer->toWorld({theme.getWidth(), 0}).x;
        const Rect icon = game.find("houseprize/btn_bg")->worldBox();
        // The card machine's album button holds the spot, so the icon goes beside the last reel.
        EXPECT_TRUE(icon.right() <= reelsLeft - rim || icon.x >= reelsRight) << icon.x;
        EXPECT_GE(icon.x, 0);
        EXPECT_GE(icon.width, 80 * 0.7 - 1e-6);
        game.leave();
    }
}

// A meter beside the reels that is taller than half the screen is the machine's own panel, not scenery: the icon does
// not stand over the wolves' free-game bar.
TEST_F(HousePrizeTest, TheIconKeepsOffATallMeter) {
    game.startBare({"res/houseprize"});
    game.enter(10064);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    const Rect bar = game.find("fsBar")->worldBox();
    ASSERT_GT(bar.height, 450 / 2);
    EXPECT_FALSE(game.find("houseprize/btn_bg")->worldBox().intersects(bar));
}

// The basketball meter stands at (-3, 73), its frame starting a point past the screen's left edge: it is still the
// machine's panel, and the icon above it leaves its rim and the top of its bar in view.
TEST_F(HousePrizeTest, TheIconKeepsOffAMeterThatStartsPastTheScreensEdge) {
    constexpr double kTouch = 2;
    game.startBare({"res/houseprize", "res/commonJackpot/jackpot_item"});
    game.enter(10058);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    const Ref<CollectJackpot> meter = ctl().theme->collectJackpot;
    ASSERT_TRUE(meter && meter->isVisible());
    // The meter's frame, where it takes touches.
    const Ref<Node> face = meter->findDescendant<Node>("shangceng");
    ASSERT_TRUE(face);
    const Rect frame = face->worldBox();
    ASSERT_LT(frame.x, 0);
    const Rect icon = game.find("houseprize/btn_bg")->worldBox();
    const Rect inner{icon.x + kTouch, icon.y + kTouch, icon.width - 2 * kTouch, icon.height - 2 * kTouch};
    EXPECT_FALSE(inner.intersects(frame)) << icon.y << " against the meter's top at " << frame.top();
}

// The card machine's album holds the icon's spot, so the icon stands in the right-hand column, where the header's first
// tip about the pay table hangs under the settings button: the icon stands below the tip, which covers no reel.
TEST_F(HousePrizeTest, TheIconStandsClearOfThePaytableTip) {
    game.toLobby();
    game.install("res/houseprize");
    game.enter(40079);
    game.wait(1);
    // The tip gives way to the page that opens by itself at the first entry.
    game.find("houseprize").as<HousePrizeIcon>()->hideDetailPage();
    game.wait(0.5);
    const Ref<Node> tip = game.find("paytableTip");
    ASSERT_TRUE(tip);
    const Rect box = tip->worldBox(), icon = game.find("houseprize/btn_bg")->worldBox();
    EXPECT_FALSE(box.intersects(icon));
    const Theme& theme = *ctl().theme;
    const Vec2 low = theme.spinLayer->toWorld({}),
               high = theme.spinLayer->toWorld({theme.getWidth(), theme.getHeight()});
    EXPECT_FALSE(box.intersects(Rect{low.x, low.y, high.x - low.x, high.y - low.y}));
    EXPECT_LE(icon.top(), box.y);
}

// 40050's entry tip and its locked tier's banner show for their first seconds where the page that opens by itself at
// the first entry opens: the page waits for them, so that the three no longer lie on one another.
TEST_F(HousePrizeTest, ThePageThatOpensByItselfWaitsForTheMachinesPassingTips) {
    game.toLobby();
    game.install("res/houseprize");
    game.enter(40050);
    game.wait(1);
    const Ref<HousePrizeIcon> icon = game.find("houseprize").as<HousePrizeIcon>();
    ASSERT_TRUE(icon && icon->isVisibleInTree());
    ASSERT_TRUE(game.showsPicture("bg_tips.png"));
    EXPECT_FALSE(icon->isDetailOpen()) << "the page opened under the entry's tip";
    game.waitUntil([&] { return icon->isDetailOpen(); }, 10);
    ASSERT_TRUE(icon->isDetailOpen()) << "the page never opened";
    EXPECT_FALSE(game.showsPicture("bg_tips.png"));
}

// The detail page, which opens by itself at the first entry, reaches under the header over the pay-table tip's
// corner: the tip gives way while it is open, and shows its five seconds once it has closed.
TEST_F(HousePrizeTest, ThePaytableTipWaitsForTheDetailPage) {
    game.toLobby();
    game.install("res/houseprize");
    game.enter(40079);
    game.wait(1);
    const Ref<HousePrizeIcon> icon = game.find("houseprize").as<HousePrizeIcon>();
    // The machine's help panel over the middle of the screen comes first: the page opens once it is shut.
    ASSERT_TRUE(icon && game.sees("com_tanban"));
    EXPECT_FALSE(icon->isDetailOpen());
    game.tap("com_tanban/panel/btn_close");
    game.wait(1);
    ASSERT_TRUE(icon->isDetailOpen());
    const auto tip = [] { return platform::engine().runningScene()->findDescendant<Node>("paytableTip"); };
    ASSERT_TRUE(tip());
    EXPECT_FALSE(tip()->isVisibleInTree());
    game.wait(6);
    ASSERT_TRUE(tip()) << "its time runs only while it shows";
    EXPECT_FALSE(tip()->isVisibleInTree());
    icon->hideDetailPage();
    game.wait(1);
    ASSERT_TRUE(tip());
    EXPECT_TRUE(tip()->isVisibleInTree());
    game.wait(5);
    EXPECT_FALSE(tip());
}

// A tap on the face held while 40079's help panel stands is dropped once the player does something else, as a tap
// beside the panel, or has read the panel for a while: the page does not open long after, with no tap just before it.
TEST_F(HousePrizeTest, ATapHeldForTheHelpPanelIsDroppedAtATouchElsewhereOrAfterAWhile) {
    struct Case {
        const char* name;
        bool touchesElsewhere;
        double reads;
    };
    for (const Case& held : {Case{"a touch beside the panel", true, 0.5}, Case{"read for long", false, 6}}) {
        SCOPED_TRACE(held.name);
        game.toLobby();
        // It has opened by itself before, so that only the tap opens it.
        HousePrizeControl::getInstance().saveFirstShowDetailPage();
        game.install("res/houseprize");
        game.enter(40079);
        game.wait(1);
        const Ref<HousePrizeIcon> icon = game.find("houseprize").as<HousePrizeIcon>();
        ASSERT_TRUE(icon && game.sees("com_tanban"));
        game.tap("houseprize/btn_bg");
        game.wait(0.5);
        ASSERT_FALSE(icon->isDetailOpen());
        if (held.touchesElsewhere) {
            const Rect panel = side::drawnParts(*game.find("com_tanban/panel"));
            game.tap(Vec2{(panel.right() + quor::winSize().width) / 2, panel.y + panel.height / 2});
        }
        game.wait(held.reads);
        if (game.sees("com_tanban")) game.tap("com_tanban/panel/btn_close");
        game.wait(1);
        EXPECT_FALSE(icon->isDetailOpen()) << "the page opened with no tap just before it";
        game.toLobby();
        game.wait(0.5);
    }
}

// A player who taps for the page while 40079's help panel stands over the screen reads the panel whole: the page opens
// once the panel is shut, stores that it was seen, and does not open again by itself.
TEST_F(HousePrizeTest, APageOpenedByATapDuringTheWaitDoesNotOpenAgainByItself) {
    game.toLobby();
    game.install("res/houseprize");
    game.enter(40079);
    game.wait(1);
    const Ref<HousePrizeIcon> icon = game.find("houseprize").as<HousePrizeIcon>();
    ASSERT_TRUE(icon && game.sees("com_tanban"));
    ASSERT_FALSE(icon->isDetailOpen());
    game.tap("houseprize/btn_bg");
    game.wait(0.5);
    EXPECT_FALSE(icon->isDetailOpen()) << "opened under the album's tips, which cut it";
    game.tap("com_tanban/panel/btn_close");
    game.wait(0.5);
    ASSERT_TRUE(icon->isDetailOpen()) << "the tapped page opens once the tips are shut";
    EXPECT_EQ(preferences().getInt("KEY_FIRST_SHOW_DETAIL", 1), 0) << "stored at the first opening";
    game.tap("panel_desc/bg_desc/btn_close");
    game.wait(2);
    EXPECT_FALSE(icon->isDetailOpen()) << "the page opened a second time by itself";
}

// While the blast event runs, its node stands in the footer over the left-hand column, where the star would: the icon
// goes beside it.
TEST_F(HousePrizeTest, TheIconKeepsOffTheBlastNode) {
    game.options.events = {standin::kBlastEvent};
    game.toLobby();
    game.install("res/blast");
    game.install("res/houseprize");
    game.enter(kMachine);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    const Rect icon = game.find("houseprize/btn_bg")->worldBox();
    for (const char* part : {"progress", "label_remaining"}) {
        SCOPED_TRACE(part);
        const Ref<Node> found = game.find(part);
        ASSERT_TRUE(found);
        EXPECT_FALSE(icon.intersects(found->worldBox()));
    }
}

// A panel that took the event icons' room, as the card album does, gives it back when it goes; the prize may have come
// into their column meanwhile: the icons find their room around it rather than stand back over it.
TEST_F(HousePrizeTest, EventIconsBackFromAGonePanelKeepOffThePrize) {
    game.options.events = {4, 7};
    game.toLobby();
    game.install("res/houseprize");
    game.enter(kMachine);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    Theme& theme = *ctl().theme;
    const std::vector<EventIconPlace> before = eventIconPlaces(theme);
    const auto shown = std::ranges::find_if(before, [](const EventIconPlace& place) { return place.visible; });
    ASSERT_NE(shown, before.end());
    const Ref<Node> prize = theme.findChild("houseprize");
    ASSERT_TRUE(prize);
    const Rect icons = side::iconsBox(*shown->holder), face = game.find("houseprize/btn_bg")->worldBox();
    prize->setPosition(prize->position() + Vec2{icons.x - face.x, icons.y - face.y});
    keepEventWidgetsBesideGonePanel(theme, before);
    const std::optional<Rect> box = HousePrizeControl::getInstance().iconBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(shown->holder->isVisible());
    for (const EventIconPlace& place : before)
        if (place.holder->isVisible()) EXPECT_FALSE(side::inset(*box, 2).intersects(side::iconsBox(*place.holder)));
}

// Where the machine's own panels fill both columns beside the reels, as the toy machine's four slots do, the icon
// shows in its smaller form where they leave room, rather than hide: clear of the reels and the slots, under the
// header and above the footer, and no smaller than its labels read at.
TEST_F(HousePrizeTest, WhereTheMachinesPanelsFillItsColumnsTheIconTakesItsSmallerForm) {
    constexpr double kFaceWidth = 80, kSmallestUsual = 0.7, kReadableLeast = 0.6, kFooter = 75, kHeader = 44;
    game.startBare({"res/houseprize"});
    game.enter(30020);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    const Ref<Node> shown = ctl().theme->findChild("houseprize");
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->isVisible());
    const Rect icon = game.find("houseprize/btn_bg")->worldBox();
    EXPECT_LT(icon.width, kFaceWidth * kSmallestUsual);
    EXPECT_GE(icon.width, kFaceWidth * kReadableLeast - 1e-6);
    EXPECT_GE(icon.x, 0);
    EXPECT_LE(icon.right(), 800);
    EXPECT_GE(icon.y, kFooter);
    EXPECT_LE(icon.top(), 450 - kHeader);
    const Theme& theme = *ctl().theme;
    const Vec2 low = theme.spinLayer->toWorld({}),
               high = theme.spinLayer->toWorld({theme.getWidth(), theme.getHeight()});
    EXPECT_FALSE(icon.intersects({low.x, low.y, high.x - low.x, high.y - low.y}));
    for (const char* name : {"roll_slot_1", "roll_slot_2", "roll_slot_3", "roll_slot_4"}) {
        SCOPED_TRACE(name);
        const Ref<Node> slot = theme.findDescendant<Node>(name);
        ASSERT_TRUE(slot);
        EXPECT_FALSE(icon.intersects(slot->worldBox()));
    }
}

// Where the machine's panels fill both columns but for a strip at the screen's left edge, the prize stands there as a
// tab, most of it past the edge, rather than hide: its strip is 24 points wide, all that it draws keeps off the panels
// and the reels, and a tap on the strip opens its page whole on the screen.
TEST_F(HousePrizeTest, WhereNoFormFitsThePrizeStandsAsATabAtTheScreensEdge) {
    constexpr double kStrip = 24, kTouch = 2, kFooter = 75, kHeader = 44;
    enterWithPack(10);
    Theme& machine = *ctl().theme;
    const Vec2 first = machine.spinLayer->toWorld({}),
               last = machine.spinLayer->toWorld({machine.getWidth(), machine.getHeight()});
    const Rect reels{first.x, first.y, last.x - first.x, last.y - first.y};
    const Size screen = quor::winSize();
    // Two panels in each column, one over the other, each short of a frame's upright.
    const double low = kFooter, middle = screen.height / 2, high = screen.height - kHeader;
    std::vector<Rect> covers;
    for (const auto& [from, to] : {std::pair{low, middle}, std::pair{middle, high}}) {
        covers.push_back({kStrip + 6, from, reels.x - kStrip - 6, to - from});
        covers.push_back({reels.right(), from, screen.width - reels.right(), to - from});
    }
    std::vector<Ref<Sprite>> panels;
    for (const Rect& cover : covers) {
        const Ref<Sprite> panel = machine.add<Sprite>({.anchor = Vec2{0, 0}}, machine.getPic("i_0.png"));
        panel->setScale(cover.width / panel->width(), cover.height / panel->height());
        panel->setPosition(machine.toLocal(cover.origin()));
        panels.push_back(panel);
    }
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.findRoom(machine);
    ASSERT_TRUE(icon()->isVisible());
    EXPECT_FALSE(prize.isLeftOut());
    const Rect face = game.find("houseprize/btn_bg")->worldBox();
    EXPECT_LT(face.x, 0);
    EXPECT_GT(face.right(), kStrip - 1);
    EXPECT_LE(face.right(), kStrip + 1e-6);
    const std::optional<Rect> drawn = prize.iconBox();
    ASSERT_TRUE(drawn);
    const Rect inner{drawn->x + kTouch, drawn->y + kTouch, drawn->width - 2 * kTouch, drawn->height - 2 * kTouch};
    EXPECT_GE(drawn->y, kFooter);
    EXPECT_LE(drawn->top(), screen.height - kHeader);
    EXPECT_FALSE(inner.intersects(reels));
    for (const Rect& cover : covers)
        EXPECT_FALSE(inner.intersects(cover)) << cover.x;
    // The strip reads as the prize's handle: no text of its face shows cut at the edge, and a picture of it, the house,
    // shows whole in the strip.
    bool handle = false;
    for (const Value& node : game.tree()) {
        const std::string path = node["path"].asText(), kind = node["kind"].asText();
        if (path.find("houseprize") == std::string::npos || path.find("panel_desc") != std::string::npos) continue;
        const Value& box = node["box"];
        const double left = box[1].asDouble(), right = left + box[3].asDouble();
        if (kind == "label") EXPECT_GE(left, 0) << path << " " << node["text"].asText();
        if (kind == "sprite" && left >= 0 && right <= face.right() + 1e-6) handle = true;
    }
    EXPECT_TRUE(handle);

    // The page that the entry opened by itself has slid shut by now.
    game.wait(0.5);
    game.tap({face.right() / 2, face.y + face.height / 2});
    game.wait(0.5);
    ASSERT_TRUE(icon()->isDetailOpen());
    const Rect page = icon()->control("panel_desc")->worldBox();
    EXPECT_GE(page.x, 0);
    EXPECT_LE(page.right(), screen.width);
    EXPECT_LE(page.top(), screen.height - kHeader);

    // Back in its column once the panels have gone, it shows its texts again.
    for (const Ref<Sprite>& panel : panels)
        panel->removeFromParent();
    prize.findRoom(machine);
    EXPECT_FALSE(prize.standsAsTab());
    EXPECT_TRUE(game.sees("houseprize/label_goal"));
}

// The fire dog's first reel starts at 42.5, but right of its last reel, below its jackpots and beside its dog, a phone
// without the event's pool box leaves the smaller icon a column.
TEST_F(HousePrizeTest, BesideTheFireDogTheIconStandsBelowTheJackpots) {
    game.startBare({"res/houseprize"});
    game.enter(30017);
    game.wait(1);
    const Ref<Node> shown = ctl().theme->findChild("houseprize");
    ASSERT_TRUE(shown && shown->isVisible());
    // As beside a frame's rim, the panel's edge may reach a little under a neighbour's.
    constexpr double kEdge = 8;
    const Rect box = game.find("houseprize/btn_bg")->worldBox();
    const Rect icon{box.x + kEdge, box.y + kEdge, box.width - 2 * kEdge, box.height - 2 * kEdge};
    EXPECT_GE(icon.x, ctl().theme->spinLayer->toWorld({ctl().theme->getWidth(), 0}).x);
    for (const char* other : {"root_jackpot/bg_minor", "dog_effect_1"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(icon.intersects(game.find(other)->worldBox()));
    }
}

// Where the video chest stands above the fire dog's jackpots, they stand lower, between the dog and the chest, right of
// the last reel; the house prize then finds no room of its own there and is left out rather than drawn over any of
// them, and stands as a tab at the screen's edge.
TEST_F(HousePrizeTest, BesideTheFireDogTheChestStandsAboveTheJackpots) {
    game.options.economy = 1;
    game.startBare({"res/houseprize", "res/treasurebox"});
    game.enter(30017);
    game.wait(1);
    const Ref<Node> box = AdsTreasureBoxControl::getInstance().adsBox;
    ASSERT_TRUE(box && box->isVisibleInTree());
    const Rect chest = box->descendant("root")->worldBox();
    const double reelsRight = ctl().theme->spinLayer->toWorld({ctl().theme->getWidth(), 0}).x;
    const Rect dog = game.find("dog_effect_1")->worldBox();
    const Ref<Node> prize = ctl().theme->findChild("houseprize");
    const std::optional<Rect> face = HousePrizeControl::getInstance().faceBox();
    for (const char* name : {"root_jackpot/bg_grand", "root_jackpot/bg_major", "root_jackpot/bg_minor"}) {
        SCOPED_TRACE(name);
        const Rect jackpot = game.find(name)->worldBox();
        EXPECT_FALSE(jackpot.intersects(chest));
        EXPECT_FALSE(jackpot.intersects(dog));
        EXPECT_GE(jackpot.x, reelsRight);
        if (face) EXPECT_FALSE(face->intersects(jackpot));
    }
    // It stands as a tab at the screen's left edge instead, clear of them all.
    ASSERT_TRUE(prize && prize->isVisible() && face);
    EXPECT_LT(face->x, 0);
}

class HousePrizeOnATablet : public HousePrizeTest {
protected:
    void SetUp() override {
        HousePrizeTest::SetUp();
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
        game.startBare({"res/houseprize", "res/padBar"});
    }

    void enterMachine(int machine) {
        game.enter(machine);
        game.wait(1.5);
        if (game.sees("btn_close")) game.tap("btn_close");
    }
};

/// The farthest right that the node or a visible picture under it reaches.
double farthestRight(const Node& node) {
    double right = node.worldBox().right();
    for (const Ref<Node>& child : node.children())
        if (child->isVisible() && child->opacity() > 0) right = std::max(right, farthestRight(*child));
    return right;
}

// On a tablet a machine is shown no larger than its table scale, and small enough that its framed reels, the house
// prize and its own bars beside the frame stay on the screen and clear of the side bar: a plain machine, a wide one, a
// narrow one, one that shifts itself to the right, one with a scale of its own in the table, one whose fuse bar runs
// past its frame to a help button, one whose jackpots stand over its frame's edge and one whose count overlaps the
// frame's rim. So do the panels on the reel layer's frame (the jackpots beside it, the gift board across it, the
// level badge at the end of its bar over the rim, the lever beside it, and one that comes with the frame only on
// entry), a plate that reaches over the frame's edge, and a bar and plates that come only with the entry's reply, and a
// jar beside the frame with the tip that hangs from it. Its rows show whole in the band that a phone shows.
TEST_F(HousePrizeOnATablet, TheReelsTheHousePrizeAndTheMachinesBarsFitBesideTheSideBar) {
    constexpr double kRim = 15;
    struct Case {
        int machine;
        std::string_view panel;
        /// The panel is the named node's holder.
        bool holder = false;
    };
    const Case machines[] = {{kMachine, ""},
                             {30043, ""},
                             {40060, ""},
                             {30016, "bg_lv"},
                             {40050, ""},
                             {50002, "btn_1"},
                             {30017, "bg_minor"},
                             {40062, "label_count"},
                             {92, "bg_jackpot"},
                             {93, "bg_normal"},
                             {94, "swith_bg"},
                             {30013, "swith_bg"},
                             {30039, "mega"},
                             {40010, "pijiu1", true},
                             {10055, "plateValue_3", true},
                             {40016, "bottle"},
                             {40016, "tip"}};
    for (const auto& [machine, panel, holder] : machines) {
        SCOPED_TRACE(machine);
        enterMachine(machine);
        const Theme& theme = *ctl().theme;
        const double scale = theme.scaleX(), left = game.find("houseprize/btn_bg")->worldBox().x,
                     reelsLeft = theme.spinLayer->toWorld({}).x - kRim * scale,
                     reelsRight = theme.spinLayer->toWorld({theme.getWidth(), 0}).x + kRim * scale,
                     bar = game.find("padBar")->worldBox().x;
        EXPECT_LE(scale, ThemeMatch(machine).x + 1e-9);
        EXPECT_GE(std::min(left, reelsLeft), 0);
        EXPECT_LE(reelsRight, bar + 1e-6);
        EXPECT_NEAR(bar, quor::winSize().width - 100, 1e-6); // the painted bar's width, at its own size
        if (!panel.empty()) {
            const Ref<Node> shown = game.find(panel);
            ASSERT_TRUE(shown);
            EXPECT_LE(farthestRight(holder ? *shown->parent() : *shown), bar + 1e-6);
        }

        const Node& cells = *theme.spinLayer->node;
        const std::optional<Rect> band = cells.clipArea();
        ASSERT_TRUE(band);
        constexpr double kEdge = 2; // a phone's header and footer may hide as much of a tall window's rows
        EXPECT_LE(band->y, kEdge);
        EXPECT_GE(band->top(), theme.getHeight() - kEdge);
        game.leave();
    }
}

/// Whether a visible text under the node overlaps the box.
bool coversAText(const Node& node, const Rect& box) {
    if (dynamic_cast<const Label*>(&node) && node.worldBox().intersects(box)) return true;
    return std::ranges::any_of(node.children(), [&](const Ref<Node>& child) {
        return child->isVisible() && child->opacity() > 0 && coversAText(*child, box);
    });
}

// Where the machine's jackpots fill the house prize's column left of the reels and the side bar takes the right-hand
// one, the prize stands in the narrow room beside the last reel, clear of the jackpots' values and of the bar.
TEST_F(HousePrizeOnATablet, ThePrizeKeepsOffTheJackpotsInItsColumn) {
    enterMachine(40060);
    const Ref<Node> face = game.find("houseprize/btn_bg"), jackpots = game.find("jackpot_all_node");
    ASSERT_TRUE(face && jackpots);
    const Rect box = face->worldBox();
    const Theme& theme = *ctl().theme;
    EXPECT_FALSE(coversAText(*jackpots, box));
    EXPECT_GE(box.x, theme.spinLayer->toWorld({theme.getWidth(), 0}).x);
    EXPECT_LE(box.right(), game.find("padBar")->worldBox().x + 1e-6);
}

/// The ice jackpot's panel stands left of the first reel, clear of its cells, on a phone and on a tablet.
void expectPanelLeftOfTheReels(tools::Harness& game) {
    game.enter(9064);
    game.wait(1.5);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    const Ref<Node> panel = game.find("xiao");
    ASSERT_TRUE(panel);
    EXPECT_LE(panel->worldBox().right(), theme.spinLayer->toWorld({}).x);
    game.leave();
}

TEST_F(HousePrizeTest, APanelBesideTheFirstReelLeavesItsCellsClear) {
    game.startBare({"res/houseprize"});
    expectPanelLeftOfTheReels(game);
}

TEST_F(HousePrizeOnATablet, APanelBesideTheFirstReelLeavesItsCellsClear) {
    expectPanelLeftOfTheReels(game);
}

/// The pure black points of the reels' window, on a grid: the floor under the cells paints the whole window.
int blackInTheWindow(const Theme& theme) {
    constexpr int kStep = 4;
    const Image frame = engine().capture();
    const double pixels = frame.width() / quor::winSize().width;
    const Vec2 low = theme.spinLayer->toWorld({}) * pixels,
               high = theme.spinLayer->toWorld({theme.getWidth(), theme.getHeight()}) * pixels;
    int black = 0;
    for (int y = frame.height() - static_cast<int>(high.y); y < frame.height() - static_cast<int>(low.y); y += kStep)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); x += kStep) {
            const auto& pixel = frame.at(x, y);
            black += pixel.r + pixel.g + pixel.b == 0;
        }
    return black;
}

/// Under a frame drawn over them the cells show only through its window (40002, 40008, and the first farm's, which a
/// tablet raises with its reels, 40004): the spare cells above and below would show wherever the frame is shorter than
/// the band between the header and the footer. Without such a frame a phone leaves them uncut, and a tablet cuts them
/// to the band that a phone shows. The floor under the cells follows reels that a lever moves aside on a tablet (94,
/// 95), so no bare corner of the window shows black.
void expectCellsThroughTheFrame(tools::Harness& game, bool tablet) {
    for (const int machine : {40002, 40008, 40004, 94, 95, kMachine}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        const std::optional<Rect> shown = theme.spinLayer->node->clipArea();
        EXPECT_EQ(blackInTheWindow(theme), 0);
        if (machine != kMachine) {
            ASSERT_TRUE(shown);
            EXPECT_NEAR(shown->y, 0, 1e-6);
            EXPECT_NEAR(shown->top(), theme.getHeight(), 1e-6);
        } else if (tablet) {
            constexpr double kEdge = 2; // a phone's header and footer may hide as much of a tall window's rows
            ASSERT_TRUE(shown);
            EXPECT_LE(shown->y, kEdge);
            EXPECT_GE(shown->top(), theme.getHeight() - kEdge);
        } else {
            EXPECT_FALSE(shown);
        }
        game.leave();
    }
}

TEST_F(HousePrizeTest, UnderAFrameTheCellsShowOnlyThroughItsWindow) {
    game.startBare({"res/houseprize"});
    expectCellsThroughTheFrame(game, false);
}

TEST_F(HousePrizeOnATablet, UnderAFrameTheCellsShowOnlyThroughItsWindow) {
    expectCellsThroughTheFrame(game, true);
}

// Left of the side bar and between the header and the footer, nothing of the taller screen stays black: not beside a
// narrow stage whose side pictures leave the reels' columns bare above and below, not round a machine's own backdrop
// shrunk to fit, not under a board drawn for the phone's screen, not above a floor drawn a little off the middle, not
// above a frame of the whole screen, nor beside one drawn over the reels (30030, 30032, 30038), nor left of one that
// its machine shifts right (30016, 10099), nor above and below a bezel drawn on a clear screen over the reels or
// beneath their cells (10090, 10098), nor under the header of a stage that comes with its lever only on entry (30013).
TEST_F(HousePrizeOnATablet, TheStageFillsTheScreenBesideTheSideBar) {
    constexpr int kHeader = 70, kFooter = 100, kStep = 8;
    for (const int machine : {kMachine, 10016, 9064, 30043, 30045, 30017, 40008, 40065, 30030, 30032, 30038, 30016,
                              10099, 10090, 10098, 30013}) {
        SCOPED_TRACE(machine);
        enterMachine(machine);
        const Image frame = engine().capture();
        const double pixels = frame.width() / quor::winSize().width;
        const int bar = static_cast<int>(game.find("padBar")->worldBox().x * pixels);
        int black = 0;
        for (int y = kHeader; y < frame.height() - kFooter; y += kStep)
            for (int x = 0; x < bar; x += kStep) {
                const auto& pixel = frame.at(x, y);
                black += pixel.r + pixel.g + pixel.b == 0;
            }
        EXPECT_EQ(black, 0);
        game.leave();
    }
}

/// Along a row of the frame between two points: how much its grey deviates, and how far its grey's course differs on
/// average, point by point, from that of the row `gap` pixels below it (an even shade over both rows does not count).
struct RowLook {
    double deviation = 0, change = 0;
};

RowLook lookAlong(const Image& frame, int row, int from, int to, int gap) {
    const auto greys = [&](int y) {
        std::vector<double> values;
        for (int x = from; x < to; ++x) {
            const auto& pixel = frame.at(x, y);
            values.push_back((pixel.r + pixel.g + pixel.b) / 3.0);
        }
        return values;
    };
    const auto meanOf = [](const std::vector<double>& values) {
        return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    };
    const std::vector<double> here = greys(row), there = greys(row + gap);
    const double mean = meanOf(here), otherMean = meanOf(there);
    double squares = 0, change = 0;
    for (std::size_t i = 0; i < here.size(); ++i) {
        squares += (here[i] - mean) * (here[i] - mean);
        change += std::abs((here[i] - mean) - (there[i] - otherMean));
    }
    const auto count = static_cast<double>(here.size());
    return {std::sqrt(squares / count), change / count};
}

// Above and below the reels the taller screen goes on with the stage's own scenery, not with a row of its art drawn out
// into streaks: where a row of either band varies along the reels, the row a little further out runs differently (a row
// drawn out gave changes of 0.2 at most, scenery 1.6 and more). So for a night sky, a city, a temple and a frame of the
// whole screen, and for the rays of the forest and of the sea. A narrow stage leaves the reels' columns to their
// backgrounds, which a phone shows from its header to its footer: beyond the frame's top and bottom a tablet shows the
// stage's scenery there too, not the backgrounds and separators drawn out (the temple, the sea, the forest).
TEST_F(HousePrizeOnATablet, TheBandsAboveAndBelowTheReelsShowNoStreaks) {
    constexpr int kAbove = 62, kBelowFromTheBottom = 120, kGap = 8;
    constexpr double kCalm = 6, kLeastChange = 1;
    for (const int machine : {10003, 10020, 10001, 30017, 10024, 10041, 10045, 10, 10032, 10081}) {
        SCOPED_TRACE(machine);
        enterMachine(machine);
        const Image frame = engine().capture();
        const double pixels = frame.width() / quor::winSize().width;
        const SpinLayer& reels = *ctl().theme->spinLayer;
        // Along the left half of the reels, clear of the side bar's arrow beside the last one.
        const int from = static_cast<int>(reels.toWorld({}).x * pixels),
                  to = static_cast<int>(reels.toWorld({ctl().theme->getWidth() / 2, 0}).x * pixels);
        for (const auto& [row, gap] : {std::pair(kAbove, kGap), {frame.height() - kBelowFromTheBottom, -kGap}}) {
            SCOPED_TRACE(row);
            const RowLook look = lookAlong(frame, row, from, to, gap);
            if (look.deviation > kCalm) EXPECT_GE(look.change, kLeastChange);
        }
        game.leave();
    }
}

/// The mean colour of a square of the frame, in pixels from its lower-left corner.
std::array<double, 3> meanColour(const Image& frame, Vec2 middle, int half) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = static_cast<int>(middle.y) - half; y <= static_cast<int>(middle.y) + half; ++y)
        for (int x = static_cast<int>(middle.x) - half; x <= static_cast<int>(middle.x) + half; ++x) {
            const auto& pixel = frame.at(x, frame.height() - 1 - y);
            sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b;
            ++count;
        }
    for (double& channel : sum)
        channel /= count;
    return sum;
}

// Below a side picture that ends above the bottom of the backdrop behind it, the backdrop shows on, as beside it under
// the reels: not the side picture's own sky carried on down, which stood there as a lighter block under the house
// prize (the sea of 10091, the farm's hills of 40004, the sweets' hall of 20060). Just left and right of the side
// picture's inner edge, below it, the colours agree.
TEST_F(HousePrizeOnATablet, BelowTheSidePicturesTheBackdropGoesOn) {
    constexpr double kBelowTheSide = 20, kAside = 10;
    constexpr int kHalf = 6;
    constexpr double kMostChange = 20;
    for (const int machine : {10091, 40004, 20060}) {
        SCOPED_TRACE(machine);
        enterMachine(machine);
        const Image frame = engine().capture();
        const double pixels = frame.width() / quor::winSize().width;
        const Rect side = ctl().theme->left->worldBox();
        const double y = (side.y - kBelowTheSide) * pixels;
        const auto inside = meanColour(frame, {(side.right() - kAside) * pixels, y}, kHalf),
                   beside = meanColour(frame, {(side.right() + kAside) * pixels, y}, kHalf);
        double change = 0;
        for (std::size_t channel = 0; channel < inside.size(); ++channel)
            change += std::abs(inside[channel] - beside[channel]);
        EXPECT_LE(change, kMostChange);
        game.leave();
    }
}

/// The pure black points of the frame, on a grid, in a box of the window.
int blackIn(const Image& frame, const Rect& box) {
    constexpr int kStep = 4;
    const double pixels = frame.width() / quor::winSize().width;
    int black = 0;
    for (int y = static_cast<int>(frame.height() - box.top() * pixels); y < frame.height() - box.y * pixels; y += kStep)
        for (int x = static_cast<int>(box.x * pixels); x < box.right() * pixels; x += kStep) {
            const auto& pixel = frame.at(x, y);
            black += pixel.r + pixel.g + pixel.b == 0;
        }
    return black;
}

/// The reels' backgrounds fill their columns, also where a machine shows them at half their drawn size (the golden
/// dragon), and none of them is painted black (the hoard's dragon): no pure black shows between the reels' edges, from
/// the header to the footer. A tablet shows them up to their frame, and the stage's scenery beyond it, with no black
/// between the two.
void expectReelsOnTheirBackgrounds(tools::Harness& game) {
    constexpr double kHeader = 60, kFooter = 85;
    for (const int machine : {10, 10054}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1.5);
        if (game.sees("btn_close")) game.tap("btn_close");
        const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        const double left = theme.spinLayer->toWorld({}).x, right = theme.spinLayer->toWorld({theme.getWidth(), 0}).x;
        const Rect band{left, kFooter, right - left, quor::winSize().height - kHeader - kFooter};
        EXPECT_EQ(blackIn(engine().capture(), band), 0);
        game.leave();
    }
}

TEST_F(HousePrizeTest, TheReelsShowOnTheirBackgrounds) {
    game.startBare({"res/houseprize"});
    expectReelsOnTheirBackgrounds(game);
}

TEST_F(HousePrizeOnATablet, TheReelsShowOnTheirBackgrounds) {
    expectReelsOnTheirBackgrounds(game);
}

// A machine that shades its backdrop across the design's width shades the mirrored room beside it alike: above the
// reels the screen's left edge shows the colour that the middle shows.
TEST_F(HousePrizeOnATablet, TheShadeOverABackdropGoesOnBesideIt) {
    constexpr int kBelowTheHeader = 100, kEdge = 10, kTolerance = 12;
    for (const int machine : {30043, 40066}) {
        SCOPED_TRACE(machine);
        enterMachine(machine);
        const Image frame = engine().capture();
        const auto& edge = frame.at(kEdge, kBelowTheHeader);
        const auto& middle = frame.at(frame.width() / 2, kBelowTheHeader);
        EXPECT_NEAR(edge.r, middle.r, kTolerance);
        EXPECT_NEAR(edge.g, middle.g, kTolerance);
        EXPECT_NEAR(edge.b, middle.b, kTolerance);
        game.leave();
    }
}

TEST_F(HousePrizeTest, TheFiftiethSpinStopsAutoSpinUntilTheRewardIsCollectedOnce) {
    enterWithPack(47);
    ctl().enableAuto(true);
    game.waitFor("btn_collect", 120);
    EXPECT_FALSE(ctl().autoSpin);
    EXPECT_EQ(game.text("label_progress"), "50/50");
    expectTheRewardPaidShown();

    game.tap("btn_collect");
    game.tap("btn_collect");
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_collect"));
    EXPECT_TRUE(ctl().autoSpin) << "collecting gives the automatic spins back";
    ctl().enableAuto(false);
    game.playOut();
    expectSettled();
}

// The back key closes the dialog as its hidden close button would, with one click: the automatic spins stay off. The
// balance still agrees with the server's, which paid the reward.
TEST_F(HousePrizeTest, TheBackKeyClosesTheRewardWithoutGivingTheAutomaticSpinsBack) {
    enterWithPack(47);
    ctl().enableAuto(true);
    game.waitFor("btn_collect", 120);
    audio().takeStarted();
    game.back();
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_collect"));
    EXPECT_EQ(std::ranges::count(audio().takeStarted(), std::string("audio/game2.mp3")), 1);
    EXPECT_FALSE(ctl().autoSpin);
    game.playOut();
    expectSettled();
}

// The family whose five-of-a-kind banner plays on over the following steps credits the win after the house prize's
// step: a round that ends on such a spin still shows and pays its reward.
TEST_F(HousePrizeTest, ARoundThatEndsOnABannerCelebratedWinPaysItsReward) {
    game.options.edition = "halden";
    game.startBare({"res/houseprize", "res/commonEffect/5ofakind_1"});
    game.account().state("houseprize").set("spins", 49);
    game.enter(kMachine);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    game.patch("batch_spin", tools::json(R"({"5ofakind": 1})"));
    game.force("win");
    game.spin();
    game.waitFor("btn_collect", 60);
    expectTheRewardPaidShown();
    game.tap("btn_collect");
    game.playOut();
    expectSettled();
}

// The cash machine opens its free games while the spin that won them is still being shown, before the house prize's
// step: that spin is no free one, and its reward is shown and paid.
TEST_F(HousePrizeTest, ARoundThatEndsOnASpinThatOpensAMachinesFreeGamesPaysItsReward) {
    constexpr int kOpensItsOwnFreeGames = 40074;
    game.startBare({"res/houseprize"});
    game.account().state("houseprize").set("spins", 49);
    game.enter(kOpensItsOwnFreeGames);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    game.force("car");
    game.spin();
    game.waitUntil([&] { return static_cast<bool>(game.received("batch_spin")); });
    const Coins reward = game.received("batch_spin")["list"][1]["hp_data"]["hp_reward"].asInt64();
    ASSERT_GT(reward, 0) << "the round's last spin paid no reward";
    // Through the respin's collect and into the free games, as a player taps.
    game.tapper().begin(game.elapsed());
    const double end = game.elapsed() + 120;
    while (!game.sees("btn_collect")) {
        ASSERT_LT(game.elapsed(), end) << "no reward's dialog: " << game.describeScreen();
        if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
        game.wait(0.1);
    }
    EXPECT_EQ(game.text("label_reward"), "$" + FONTS::formatFull(reward));
    game.tap("btn_collect");
    game.playOut();
    expectSettled();
}

// A new login takes the server's balance, which holds a reward whose dialog still showed: the next round's collect pays
// its own reward only.
TEST_F(HousePrizeTest, ARewardLeftShownByALostConnectionIsNotPaidAgainByTheNextRound) {
    game.toLobby();
    game.install("res/houseprize");
    const auto playToTheRoundsEnd = [&] {
        game.account().state("houseprize").set("spins", 49);
        game.enter(kMachine);
        game.wait(1);
        if (game.sees("btn_close")) game.tap("btn_close");
        game.spin();
        game.waitFor("btn_collect", 60);
    };
    playToTheRoundsEnd();
    // The way back leads through a new login to the lobby; the dialog goes with the machine.
    game.drop();
    game.waitFor("reconnect", 30);
    game.wait(1);
    game.tap("reconnect");
    game.toLobby();
    expectSettled();

    playToTheRoundsEnd();
    game.tap("btn_collect");
    game.playOut();
    expectSettled();
}

TEST_F(HousePrizeTest, WithoutThePackARewardIsPaidAtOnceAndAutoSpinGoesOn) {
    game.startBare();
    game.downloads().waits = [](const std::string& path) { return path.find("houseprize") != std::string::npos; };
    game.account().state("houseprize").set("spins", 48);
    game.enter(kMachine);
    ctl().enableAuto(true);
    game.waitUntil([] { return HousePrizeControl::getInstance().getData().roundOver; }, 120);
    game.wait(0.5);
    EXPECT_TRUE(ctl().autoSpin);
    ctl().enableAuto(false);
    game.playOut();
    expectSettled();
}

// Before the first spin the icon reads the level's goal as the entry gives it: the one that the first spin, at the bet
// that the machine starts at, counts toward, and so redraws unchanged.
TEST_F(HousePrizeTest, BeforeTheFirstSpinTheGoalIsTheOneThatItCountsToward) {
    enterWithPack(0);
    const Coins goal = game.received("enter_theme")["hp_data"]["hp_goal"].asInt64();
    EXPECT_GT(goal, 0);
    const std::string before = game.text("label_goal");
    EXPECT_NE(before, "$0");
    game.force("win");
    game.spin();
    game.playOut();
    EXPECT_EQ(HousePrizeControl::getInstance().getData().goal, goal);
    EXPECT_EQ(game.text("label_goal"), before);
}

TEST_F(HousePrizeTest, TheBarWrapsPastAHundredAndTheCounterCountsDown) {
    enterWithPack(10);
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 12}, {"hp_goal", 1000}, {"hp_win", 1300}}), true);
    game.wait(2);
    EXPECT_NEAR(icon()->getPercent(), 30, 0.5);
    EXPECT_EQ(game.text("label_progress"), "38/50");

    // A jump of a thousand levels steps through its last few only.
    prize.updateData(Value::map({{"hp_level", 1001}, {"hp_spin_count", 13}, {"hp_goal", 1000}, {"hp_win", 500}}), true);
    game.wait(6);
    EXPECT_EQ(game.text("label_level"), "1001");
    EXPECT_NEAR(icon()->getPercent(), 50, 0.5);
}

TEST_F(HousePrizeTest, ARoundOverEmptiesRefillsAndEmptiesTheBarWithinItsOwnTimes) {
    enterWithPack(10);
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 12}, {"hp_goal", 1000}, {"hp_win", 300}}), true);
    game.wait(2);
    ASSERT_NEAR(icon()->getPercent(), 30, 0.5);

    // At 30 % each move takes 30^0.05, about 1.19 s: a third of it to empty, 0.15 s, a refill, 0.15 s, an emptying.
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 0}, {"hp_goal", 2000}, {"hp_win", 0}}), true);
    game.wait(1.8);
    EXPECT_NEAR(icon()->getPercent(), 30, 1) << "refilled";
    EXPECT_EQ(game.text("label_goal"), "$2K");
    game.wait(1.5);
    EXPECT_NEAR(icon()->getPercent(), 0, 0.5) << "and emptied once more";
}

// The head is lit only while the bar moves: it fades out once the bar comes to rest, on a share or empty.
TEST_F(HousePrizeTest, TheBarsHeadFadesOutOnceTheBarStops) {
    enterWithPack(10);
    const Ref<Node> head = icon()->control("progress_head");
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 12}, {"hp_goal", 1000}, {"hp_win", 300}}), true);
    game.wait(0.6);
    EXPECT_GT(head->opacity(), 0) << "while the bar fills";
    game.wait(2);
    EXPECT_EQ(head->opacity(), 0) << "once it stops";

    // A level gained that leaves the bar empty has no closing fill.
    prize.updateData(Value::map({{"hp_level", 2}, {"hp_spin_count", 13}, {"hp_goal", 1000}, {"hp_win", 0}}), true);
    game.wait(2);
    EXPECT_EQ(head->opacity(), 0) << "after a level that leaves the bar empty";
}

// The bar's head passes its foot whenever the bar empties, as at each level gained, and reaches below the bar's rim
// there: on a tablet, where the blast node stands just below the prize, it keeps off the node all the way, whatever
// share the bar stood at when the prize last found its room (as a jackpot's tip or a quest's pad that comes and goes
// has it look again).
TEST_F(HousePrizeTest, TheBarsHeadKeepsOffTheBlastNodeWhenTheBarEmptiesOnATablet) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.options.events = {standin::kBlastEvent};
    game.toLobby();
    for (const char* pack : {"res/blast", "res/houseprize", "res/padBar"})
        game.install(pack);
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    game.enter(10011);
    game.wait(1.5);
    if (game.sees("btn_close")) game.tap("btn_close");
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 12}, {"hp_goal", 1000}, {"hp_win", 600}}), true);
    game.wait(3);
    prize.findRoom(*ctl().theme);
    game.wait(0.5);

    const Ref<Node> node = game.find("progress_node");
    ASSERT_TRUE(node && node->parent());
    const Rect blast = drawnBox(*node->parent());
    const Ref<Node> head = icon()->control("progress_head");
    prize.updateData(Value::map({{"hp_level", 2}, {"hp_spin_count", 13}, {"hp_goal", 1000}, {"hp_win", 100}}), true);
    bool seenAtFoot = false;
    for (int frame = 0; frame < 180; ++frame, game.step()) {
        if (head->opacity() == 0) continue;
        seenAtFoot |= head->y() == 0;
        const Rect box = head->worldBox();
        ASSERT_FALSE(box.intersects(blast))
            << "the head at (" << box.x << ", " << box.y << ") " << box.width << " x " << box.height
            << ", the blast node at (" << blast.x << ", " << blast.y << ") " << blast.width << " x " << blast.height;
    }
    EXPECT_TRUE(seenAtFoot);
}

// With every event on 30045 the prize gave way at entry to the blast node's tab, which the node's column left no room;
// at rest the node looked again from its own spot, found none, and the prize, seeing its spot free, took it back: the
// node took the other edge, and the two swapped sides after the first spin.
TEST_F(HousePrizeTest, ThePrizeAndTheBlastNodeStandFromTheEntryWhereTheyRest) {
    game.options.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    game.enter(30045);
    game.wait(30);
    game.back();
    game.wait(5);
    game.enter(30045);
    // The prize's face and the node's play button, without the tips that pass.
    const auto boxes = [&] {
        const Ref<Node> prize = game.find("houseprize/btn_bg");
        const Ref<Node> node = game.find("bg_node/btn_play");
        EXPECT_TRUE(prize && node);
        return prize && node ? std::pair(prize->worldBox(), node->worldBox()) : std::pair(Rect{}, Rect{});
    };
    game.wait(0.5);
    const auto [prizeAtEntry, nodeAtEntry] = boxes();
    game.spin();
    game.waitUntil([&] { return game.atRest(); }, 60);
    game.wait(2);
    const auto [prizeAtRest, nodeAtRest] = boxes();
    const auto text = [](const Rect& box) {
        return fmt::format("({}, {}) {} x {}", box.x, box.y, box.width, box.height);
    };
    EXPECT_TRUE(prizeAtEntry == prizeAtRest) << "the prize from " << text(prizeAtEntry) << " to " << text(prizeAtRest);
    EXPECT_TRUE(nodeAtEntry == nodeAtRest) << "the blast node from " << text(nodeAtEntry) << " to " << text(nodeAtRest);
}

/// The first level-up tip stays up until a touch closes it: over the icon and no wider than its column, it leaves the
/// reels in view meanwhile, within the screen.
void expectLevelUpTipBesideTheReels(tools::Harness& game, const Theme& theme) {
    HousePrizeControl::getInstance().updateData(
        Value::map({{"hp_level", 4}, {"hp_spin_count", 18}, {"hp_goal", 1'600'000}, {"hp_win", 0}}), true);
    game.wait(1.5);
    const Ref<Node> tip = game.find("houseprize/node_tip/root");
    ASSERT_TRUE(tip && tip->isVisible());
    const Rect box = tip->worldBox();
    const Vec2 low = theme.spinLayer->toWorld({}),
               high = theme.spinLayer->toWorld({theme.getWidth(), theme.getHeight()});
    EXPECT_FALSE(box.intersects(Rect{low.x, low.y, high.x - low.x, high.y - low.y})) << box.x << " " << box.right();
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.top(), quor::winSize().height);
}

TEST_F(HousePrizeTest, TheLevelUpTipLeavesTheFirstReelInView) {
    enterWithPack(10);
    expectLevelUpTipBesideTheReels(game, *ctl().theme);
}

// A meter's entry tip is a moment's note over what stands beside the reels: on a tablet the lamp machine's prize stands
// in the column above its meter, where the tip opens, and the tip shows over it rather than under it.
TEST_F(HousePrizeOnATablet, AMetersTipShowsOverThePrizeAboveTheMeter) {
    enterMachine(10004);
    const Ref<Node> tip = game.find("tip");
    ASSERT_TRUE(tip);
    const Rect prize = game.find("houseprize/btn_bg")->worldBox(), bubble = tip->worldBox();
    ASSERT_TRUE(prize.x < bubble.right() && bubble.x < prize.right() && prize.y > bubble.y);
    // The tree lists what shows in drawing order.
    const Value nodes = game.tree();
    std::optional<int> prizeAt, tipAt;
    for (int at : range(1, nodes.size())) {
        const std::string path = nodes[at]["path"].asText();
        if (path.ends_with("houseprize/btn_bg")) prizeAt = at;
        if (path.ends_with("/tip") || path == "tip") tipAt = at;
    }
    ASSERT_TRUE(prizeAt && tipAt);
    EXPECT_GT(*tipAt, *prizeAt);
}

TEST_F(HousePrizeOnATablet, TheLevelUpTipLeavesTheFirstReelInView) {
    enterMachine(kMachine);
    expectLevelUpTipBesideTheReels(game, *ctl().theme);
}

// On a tablet the card machine's column keeps room above its box, where the house prize stands clear of the box's
// count, the album and the cup.
TEST_F(HousePrizeOnATablet, TheIconStandsAboveTheCardAlbum) {
    enterMachine(40079);
    const Rect icon = game.find("houseprize/btn_bg")->worldBox();
    for (const char* part : {"btn_hezi/label_coins", "tf_banzi", "btn_jiangbei"}) {
        SCOPED_TRACE(part);
        const Ref<Node> found = game.find(part);
        ASSERT_TRUE(found);
        EXPECT_FALSE(icon.intersects(found->worldBox()));
    }
}

/// The detail page and the first level-up tip close on a touch that begins anywhere outside them, and that touch goes
/// on to what lies below, however high it stands: the spin button spins, and a footer button does what it does.
void expectAnOutsideTouchClosesThePages(tools::Harness& game, ThemeControl& control) {
    const Ref<HousePrizeIcon> icon = game.find("houseprize").as<HousePrizeIcon>();
    const Ref<Node> page = icon->control("panel_desc"), tip = icon->control("node_tip");
    const auto open = [&] {
        game.wait(0.5); // a page that is closing takes no request
        icon->showDetailPage();
        icon->showTip(4);
        game.wait(0.5);
        ASSERT_TRUE(page->isVisibleInTree() && tip->isVisibleInTree());
    };

    open();
    const Coins bet = control.getCurTotalBet();
    game.tap("footer/jiaBet");
    game.wait(0.5);
    EXPECT_FALSE(page->isVisibleInTree());
    EXPECT_FALSE(tip->isVisibleInTree());
    EXPECT_GT(control.getCurTotalBet(), bet) << "the bet went up";

    open();
    game.sent("batch_spin");
    game.force("lose");
    game.spin();
    game.wait(0.5);
    EXPECT_FALSE(page->isVisibleInTree());
    EXPECT_FALSE(tip->isVisibleInTree());
    EXPECT_EQ(game.sent("batch_spin").size(), 1) << "and the machine spun";
    game.playOut();

    // A touch on either of them leaves both open.
    open();
    game.tap(page->worldBox().center());
    game.tap(icon->control("node_tip/root")->worldBox().center());
    game.wait(0.5);
    EXPECT_TRUE(page->isVisibleInTree());
    EXPECT_TRUE(tip->isVisibleInTree());
}

TEST_F(HousePrizeTest, ATouchOutsideThePagesClosesThemAndGoesOnToTheFooter) {
    enterWithPack(10);
    expectAnOutsideTouchClosesThePages(game, ctl());
}

TEST_F(HousePrizeOnATablet, ATouchOutsideThePagesClosesThemAndGoesOnToTheFooter) {
    enterMachine(kMachine);
    expectAnOutsideTouchClosesThePages(game, ctl());
}

// A page that is not shown takes no room: a touch where the hidden tip would stand closes the detail page, and one on
// the icon's face, behind which the closed detail page waits, closes the tip.
TEST_F(HousePrizeTest, AHiddenPageKeepsNoTouchFromClosingTheOther) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc"), tip = prize->control("node_tip");

    prize->showDetailPage();
    game.wait(0.5);
    ASSERT_TRUE(page->isVisibleInTree() && !tip->isVisibleInTree());
    game.tap(prize->control("node_tip/root")->worldBox().center());
    game.wait(0.5);
    EXPECT_FALSE(page->isVisibleInTree()) << "a touch where the hidden tip stands";

    prize->showTip(4);
    game.wait(0.5);
    ASSERT_TRUE(tip->isVisibleInTree() && !page->isVisibleInTree());
    game.tap(prize->control("btn_bg")->worldBox().center());
    game.wait(0.5);
    EXPECT_FALSE(tip->isVisibleInTree()) << "a touch on the face";
    EXPECT_TRUE(page->isVisibleInTree()) << "which opens the detail page";
}

int clicksHeard() {
    const std::vector<std::string> started = audio().takeStarted();
    return static_cast<int>(std::ranges::count(started, std::string("audio/game2.mp3")));
}

// Each touch clicks once: the icon's face that opens the detail page, the page's close button, the tip's, and a touch
// on a footer button that closes both pages on its way.
TEST_F(HousePrizeTest, EachTouchOnThePagesClicksOnce) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc"), tip = prize->control("node_tip");
    clicksHeard();
    game.tap("houseprize/btn_bg");
    game.wait(0.5);
    ASSERT_TRUE(page->isVisibleInTree());
    EXPECT_EQ(clicksHeard(), 1) << "the face";
    game.tap("panel_desc/bg_desc/btn_close");
    game.wait(0.5);
    ASSERT_FALSE(page->isVisibleInTree());
    EXPECT_EQ(clicksHeard(), 1) << "the page's close button";
    prize->showTip(4);
    game.wait(0.5);
    clicksHeard();
    game.tap("node_tip/root/btn_close");
    game.wait(0.5);
    ASSERT_FALSE(tip->isVisibleInTree());
    EXPECT_EQ(clicksHeard(), 1) << "the tip's close button";

    prize->showDetailPage();
    prize->showTip(4);
    game.wait(0.5);
    clicksHeard();
    game.tap("footer/jiaBet");
    game.wait(0.5);
    EXPECT_FALSE(page->isVisibleInTree() || tip->isVisibleInTree());
    EXPECT_EQ(clicksHeard(), 1) << "the bet button";
}

// Spins that come without a touch, as automatic ones do, leave the pages open where they stand.
TEST_F(HousePrizeTest, ThePagesKeepTheirPlaceWhileTheyStayOpen) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    prize->showDetailPage();
    prize->showTip(4);
    game.wait(0.5);
    const Ref<Node> page = prize->control("panel_desc"), tip = prize->control("node_tip/root");
    const Rect pageBox = page->worldBox(), tipBox = tip->worldBox();
    ctl().enableAuto(true);
    for (int spin = 1; spin <= 3; ++spin) {
        SCOPED_TRACE(spin);
        game.force("lose");
        game.waitUntil([] { return ctl().spinning; });
        game.waitUntil([] { return !ctl().spinning; });
        game.wait(0.3);
        ASSERT_TRUE(page->isVisibleInTree() && tip->isVisibleInTree());
        EXPECT_EQ(page->worldBox(), pageBox);
        EXPECT_EQ(tip->worldBox(), tipBox);
    }
    ctl().enableAuto(false);
    game.playOut();
}

/// A picture that the machine draws over the right half of where the house prize's page opens, after the prize.
Ref<Sprite> coverOverThePage(Theme& machine, const Rect& page) {
    const Ref<Sprite> cover =
        machine.add<Sprite>({.anchor = Vec2{0, 0}, .z = Theme::kSideWidgetZ + 1}, machine.getPic("i_0.png"));
    cover->setScale(page.width / 2 / cover->width(), page.height / 2 / cover->height());
    cover->setPosition(machine.toLocal({page.x + page.width / 2, page.y + page.height / 4}));
    return cover;
}

// A board that the machine draws after the prize over the whole screen, as a respin round's, leaves the open page no
// place to be read: the page shuts, a tap's page waits, and it opens once the board has gone.
TEST_F(HousePrizeTest, APageThatABoardLeavesNoRoomShutsAndWaitsForIt) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    prize->showDetailPage();
    game.wait(0.5);
    ASSERT_TRUE(prize->isDetailOpen());
    Theme& machine = *ctl().theme;
    const Ref<Sprite> board =
        machine.add<Sprite>({.anchor = Vec2{0, 0}, .z = Theme::kSideWidgetZ + 1}, machine.getPic("i_0.png"));
    const Size screen = quor::winSize();
    board->setScale(screen.width / board->width(), screen.height / board->height());
    board->setPosition(machine.toLocal({0, 0}));
    lookAgainAtSideWidgets(machine, SidesPass::Now);
    game.wait(0.5);
    EXPECT_FALSE(prize->isDetailOpen()) << "the page stayed open under the board";
    HousePrizeControl::getInstance().openDetailAtTap();
    game.wait(1);
    EXPECT_FALSE(prize->isDetailOpen()) << "a tap opened the page under the board";
    board->removeFromParent();
    game.wait(1);
    EXPECT_TRUE(prize->isDetailOpen()) << "the tapped page never opened";
}

// The page opens 266 points right in 0.15 s. Where a picture drawn after the prize lies there, fading in as the page
// opens, the page comes out from behind the face straight to a place that the picture leaves whole, and keeps it while
// the picture shows and whenever it opens again.
TEST_F(HousePrizeTest, APageMovedOffAPictureComesOutFromBehindTheFaceAndKeepsItsPlace) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc");
    const Vec2 closed = page->position();
    prize->showDetailPage();
    game.wait(0.5);
    const Rect laidOut = page->worldBox();
    EXPECT_NEAR((page->position() - closed).length(), 266, 1e-6);
    prize->hideDetailPage();
    game.wait(0.5);
    const Ref<Sprite> cover = coverOverThePage(*ctl().theme, laidOut);
    cover->setOpacity(0);
    cover->run(act::fadeIn(1));
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        prize->showDetailPage();
        game.step();
        const Vec2 first = page->position();
        game.wait(0.2);
        const Rect open = page->worldBox();
        EXPECT_LT((first - closed).length(), (page->position() - closed).length() / 4)
            << "it comes out from behind the face";
        EXPECT_FALSE(side::inset(open, side::kTouch).intersects(cover->worldBox())) << "under the picture";
        game.wait(1.5);
        EXPECT_EQ(page->worldBox(), open) << "it moved while it stood open";
        prize->hideDetailPage();
        game.wait(0.5);
        EXPECT_EQ(page->position(), closed);
    }
}

/// A figure of the machine's, drawn after the prize, whose animation "in" fades its picture in over a second and leaves
/// it standing: written to the packs' folder, as a machine's art is.
std::string writeFigureThatFadesIn(const std::string& picture) {
    const std::string name = "pagefigure/figure.json";
    files().write(quor::resourceRoot() + name,
                  fmt::format(R"({{"children": [{{"kind": "picture", "name": "body", "picture": "{}"}}],
                                  "animations": {{"in": {{"frames": 60,
                                      "tracks": {{"body": {{"opacity": [[0, 0], [60, 255]]}}}}}}}}}})",
                              picture));
    return name;
}

// A figure drawn after the prize that plays in once and then stays cuts the page from then on: the page keeps off where
// its last frame leaves it, from the figure's first frame. One that plays in and goes passes over the page.
TEST_F(HousePrizeTest, APageKeepsOffAFigureThatStaysOnceItHasPlayedButNotOffOneThatGoes) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc");
    prize->showDetailPage();
    game.wait(0.5);
    const Rect laidOut = page->worldBox();
    prize->hideDetailPage();
    game.wait(0.5);
    Theme& machine = *ctl().theme;
    const std::string file = writeFigureThatFadesIn(machine.getPic("i_0.png"));
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "stays" : "goes");
        const Ref<Clip> figure = addSpineAnimation(
            machine,
            {.path = file.substr(0, file.size() - 5), .animation = "in", .z = Theme::kSideWidgetZ + 1, .keep = stays});
        const Ref<Node> body = figure->findChild("body");
        figure->setScale(laidOut.width / 2 / body->width(), laidOut.height / 2 / body->height());
        figure->setPosition(machine.toLocal({laidOut.x + laidOut.width * 3 / 4, laidOut.y + laidOut.height / 2}));
        game.step();
        prize->showDetailPage();
        game.wait(0.3);
        const Rect open = page->worldBox();
        if (stays)
            EXPECT_FALSE(side::inset(open, side::kTouch).intersects(body->worldBox())) << "under the figure";
        else
            EXPECT_EQ(open, laidOut) << "it kept off a figure that goes";
        game.wait(1);
        EXPECT_EQ(page->worldBox(), open) << "it moved while it stood open";
        prize->hideDetailPage();
        game.wait(0.5);
        if (figure) figure->removeFromParent();
    }
}

// A page moved off a picture that changes side while it stands open, as the prize moves to the other column, stands
// at once where its new side leaves it whole and clear, as the next look would put it, not mirrored with the move
// worked out for the other side.
TEST_F(HousePrizeTest, APageThatChangesSideWhileOpenStandsForItsNewSideAtOnce) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc");
    prize->showDetailPage();
    game.wait(0.5);
    const Rect laidOut = page->worldBox();
    const Ref<Sprite> cover = coverOverThePage(*ctl().theme, laidOut);
    prize->keepPageFromUnderPictures();
    game.wait(0.5);
    ASSERT_NE(page->worldBox(), laidOut) << "the page did not move off the picture";
    for (const bool leftwards : {!prize->opensLeftwards(), prize->opensLeftwards()}) {
        SCOPED_TRACE(leftwards);
        prize->setOpensLeftwards(leftwards);
        const Rect open = page->worldBox();
        const Size screen = quor::winSize();
        EXPECT_TRUE(open.x >= 0 && open.right() <= screen.width && open.y >= 0 && open.top() <= screen.height)
            << "off the screen";
        EXPECT_FALSE(side::inset(open, side::kTouch).intersects(cover->worldBox())) << "under the picture";
        prize->keepPageFromUnderPictures();
        EXPECT_EQ(page->worldBox(), open) << "the next look moved it";
    }
    game.playOut();
}

// The placer tries the prize on the other side and puts it back where that does not fit: the open page, moved off a
// picture that has gone since, stands where the player reads it, and a page still opening goes on along its way.
TEST_F(HousePrizeTest, AnOpenPageStandsWhereItStoodWhenTheOtherSideIsTriedAndPutBack) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc");
    prize->showDetailPage();
    game.wait(0.5);
    const Rect laidOut = page->worldBox();
    const Ref<Sprite> cover = coverOverThePage(*ctl().theme, laidOut);
    prize->keepPageFromUnderPictures();
    game.wait(0.5);
    const Rect moved = page->worldBox();
    ASSERT_NE(moved, laidOut) << "the page did not move off the picture";
    cover->removeFromParent();
    const bool side = prize->opensLeftwards();
    const auto tryTheOtherSide = [&] {
        prize->setOpensLeftwards(!side);
        prize->setOpensLeftwards(side);
    };
    tryTheOtherSide();
    EXPECT_EQ(page->worldBox(), moved) << "the side tried moved it";
    game.wait(0.5);
    EXPECT_EQ(page->worldBox(), moved) << "it moved while it stood open";
    prize->hideDetailPage();
    game.wait(0.5);
    prize->showDetailPage();
    game.wait(0.05);
    const Vec2 opening = page->position();
    tryTheOtherSide();
    EXPECT_NEAR((page->position() - opening).length(), 0, 0.01) << "the side tried moved it as it opened";
    game.wait(0.5);
    EXPECT_EQ(page->worldBox(), laidOut) << "it did not open as laid out";
    game.playOut();
}

// A page laid out reaching under the header opens just below it, whatever else the machine draws after the prize
// elsewhere on the screen.
TEST_F(HousePrizeTest, APageLaidOutUnderTheHeaderOpensJustBelowItWhateverElseTheMachineDraws) {
    enterWithPack(10);
    game.wait(0.5);
    const Ref<HousePrizeIcon> prize = icon();
    const Ref<Node> page = prize->control("panel_desc");
    prize->showDetailPage();
    game.wait(0.5);
    const Rect laidOut = page->worldBox();
    prize->hideDetailPage();
    game.wait(0.5);
    const double below = quor::winSize().height - side::kHeaderHeight - side::kGap;
    prize->setPosition(prize->position() + prize->parent()->toLocal({0, below - laidOut.top() + 10}) -
                       prize->parent()->toLocal({0, 0}));
    std::optional<Rect> first;
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "with a picture elsewhere" : "alone");
        if (elsewhere) coverOverThePage(*ctl().theme, {20, side::kFooterHeight + 10, 60, 60});
        prize->showDetailPage();
        game.wait(0.5);
        const Rect open = page->worldBox();
        EXPECT_NEAR(open.top(), below, 1e-6);
        EXPECT_NEAR(open.x, laidOut.x, 1e-6);
        if (first) EXPECT_EQ(open, *first);
        first = open;
        prize->hideDetailPage();
        game.wait(0.5);
    }
}

/// Bulbs drawn over the prize in rows across the band above the reels, as a marquee's: each a small picture apart.
std::vector<Rect> marqueeBulbs(double from, double to, double width) {
    constexpr double kBulb = 6, kStep = 14;
    std::vector<Rect> bulbs;
    for (double y = from; y + kBulb <= to; y += kStep)
        for (double x = 0; x + kBulb <= width; x += kStep)
            bulbs.push_back({x, y, kBulb, kBulb});
    return bulbs;
}

TEST(HousePrizePage, UnderAMarqueesManyBulbsThePageFindsTheNearestClearPlace) {
    const Rect room{4, 4, 792, 548};
    const std::vector<Rect> bulbs = marqueeBulbs(300, 552, 800);
    const Rect open{130, 406, 211, 138};
    const std::optional<Vec2> place = clearPagePlace(open, bulbs, room);
    ASSERT_TRUE(place);
    const Rect stands{place->x, place->y, open.width, open.height};
    for (const Rect& bulb : bulbs)
        EXPECT_FALSE(side::inset(stands, side::kTouch).intersects(bulb)) << bulb.x << ", " << bulb.y;
    // Straight below the marquee, as near as it keeps its gap.
    EXPECT_NEAR(stands.x, open.x, 1e-6);
    EXPECT_NEAR(stands.top(), 300 - side::kGap, 1e-6);
}

/// The screens that a player meets: a phone, a phone of 19.5:9 in the edition that lays screens out by their shape,
/// and/// The screens that a player meets: a phone, a phone of 19.5:9 in the edition that lays screens out by their
/// shape, and a tablet.
struct Screen {
    std::string_view name;
    Size frame;
    bool tablet = false;
    std::string_view edition{};
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

const Screen kScreens[] = {{"Phone", {1280, 720}},
                           {"WidePhone", {2340, 1080}, false, "orvane-ios"},
                           {"Tablet", tools::kTabletWindow, true, "orvane-ios"}};

/// On each screen, for a player who has done the starter tasks and for a new one, whose task bar moves the machine
/// aside or narrows it after the icon has found its place.
class HousePrizeOnEachScreen : public HousePrizeTest,
                               public testing::WithParamInterface<std::tuple<Screen, tools::Player>> {
protected:
    void SetUp() override {
        HousePrizeTest::SetUp();
        const auto& [screen, player] = GetParam();
        game.options.frameSize = screen.frame;
        game.options.tablet = screen.tablet;
        if (!screen.edition.empty()) game.options.edition = std::string(screen.edition);
        game.options.player = player;
        game.startBare({"res/houseprize"});
    }

    static bool starterTasks() { return std::get<1>(GetParam()) == tools::Player::New; }
};

/// The header's painted bar: the upper 47 points of its layout, whose origin stands 57 below the window's top.
constexpr double kHeaderBar = 47;

/// The box of the node and of every visible one under it.
Rect reach(const Node& node) {
    Rect box = node.worldBox();
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible()) continue;
        const Rect inner = reach(*child);
        if (inner.width <= 0 && inner.height <= 0) continue;
        if (box.width <= 0 && box.height <= 0) {
            box = inner;
            continue;
        }
        const double right = std::max(box.right(), inner.right()), top = std::max(box.top(), inner.top());
        box.x = std::min(box.x, inner.x);
        box.y = std::min(box.y, inner.y);
        box.width = right - box.x;
        box.height = top - box.y;
    }
    return box;
}

void expectOnTheScreen(const Rect& box, std::string_view what) {
    SCOPED_TRACE(what);
    const Size screen = quor::winSize();
    EXPECT_GE(box.x, -1e-6);
    EXPECT_LE(box.right(), screen.width + 1e-6);
    EXPECT_GE(box.y, -1e-6);
    EXPECT_LE(box.top(), screen.height - kHeaderBar + 1e-6) << "clear of the header";
}

// In the new player's quest room the goals' pad comes after the icon has found its place, over its spot: the icon moves
// off it.
TEST_F(HousePrizeTest, TheIconMakesWayForTheNewPlayersQuestPad) {
    game.options.events = {standin::kNewPlayerQuestEvent};
    // The quest is offered to newcomers only.
    standin::makeNewcomer(game.account());
    game.toLobby();
    for (const char* pack : {"res/freshQuest_lobby", "res/freshQuest", "res/houseprize"})
        game.install(pack);
    quor::potp().send("new_user_quest", Value::map());
    game.wait(0.5);
    EventControl29::getInstance().lobby_click();
    game.waitFor("1/Button_1", 10);
    game.wait(2);
    game.tap("1/Button_1");
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.waitFor("wr_blackboard1/Button_1", 20);
    game.wait(1);
    if (game.sees("houseprize/btn_close")) game.tap("houseprize/btn_close");
    game.tap("wr_blackboard1/Button_1");
    game.wait(1.5);
    const Ref<Node> pad = EventControl29::getInstance().ui->tab_nodes;
    ASSERT_TRUE(pad);
    const Rect goals = pad->descendant("Panel_1")->worldBox(), face = game.find("houseprize/btn_bg")->worldBox();
    EXPECT_FALSE(face.intersects(goals));
    expectOnTheScreen(face, "the icon");
}

/// The icon, its open detail page with its close button, and the first level-up tip stand whole on the screen and clear
/// of the header.
void expectPagesOnTheScreen(tools::Harness& game, HousePrizeIcon& prize) {
    prize.showDetailPage();
    prize.showTip(2);
    game.wait(1);
    ASSERT_TRUE(prize.control("panel_desc")->isVisibleInTree());
    ASSERT_TRUE(prize.control("node_tip")->isVisibleInTree());
    expectOnTheScreen(prize.control("btn_bg")->worldBox(), "the icon");
    expectOnTheScreen(reach(*prize.control("panel_desc")), "the detail page");
    expectOnTheScreen(prize.control("panel_desc/bg_desc/btn_close")->worldBox(), "its close button");
    expectOnTheScreen(reach(*prize.control("node_tip/root")), "the tip");
}

// So beside a machine whose own meter holds the icon's spot (the eagles, 10001), a plain one, and one with a meter
// below the spot (10004). Where the eagles stand aside for the starter tasks, a phone has no room left beside their
// reels: the icon stands as a tab at the screen's right-hand edge meanwhile, its strip on the screen. The meter's help
// bubble, which shows for its first seconds, leaves it only that tab too, until it goes.
TEST_P(HousePrizeOnEachScreen, TheIconItsPageAndItsTipStandWholeOnTheScreen) {
    for (const int machine : {10001, kMachine, 10004}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(2); // the starter tasks' bar has slid in
        game.waitUntil([&] { return side::shownTappedTips(*ctl().theme).empty(); }, 5);
        game.wait(0.5);
        ASSERT_EQ(game.sees("guide_task"), starterTasks());
        const Ref<HousePrizeIcon> prize = ctl().theme->findChild("houseprize").as<HousePrizeIcon>();
        ASSERT_TRUE(prize);
        const bool asTab = machine == 10001 && starterTasks() && std::get<0>(GetParam()).name == "Phone";
        ASSERT_TRUE(prize->isVisible());
        ASSERT_EQ(HousePrizeControl::getInstance().standsAsTab(), asTab);
        if (asTab) {
            const Rect face = prize->control("btn_bg")->worldBox();
            EXPECT_LT(face.x, quor::winSize().width);
            EXPECT_GT(face.right(), quor::winSize().width);
            // Its strip shows the prize's level above the bar, whole on the screen, and no text over the bar.
            const Ref<Node> level = game.find("houseprize/label_level");
            ASSERT_TRUE(level && level->isVisibleInTree());
            const Rect shown = level->worldBox(), bar = prize->control("panel")->worldBox();
            EXPECT_GE(shown.x, face.x);
            EXPECT_LE(shown.right(), quor::winSize().width);
            EXPECT_GT(shown.y + shown.height / 2, bar.top());
            EXPECT_FALSE(game.sees("houseprize/label_progress"));
        } else {
            expectPagesOnTheScreen(game, *prize);
        }
        game.leave();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HousePrizeOnEachScreen,
                         testing::Combine(testing::ValuesIn(kScreens),
                                          testing::Values(tools::Player::Veteran, tools::Player::New)),
                         [](const testing::TestParamInfo<std::tuple<Screen, tools::Player>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == tools::Player::New ? "WithTheStarterTasks" : "");
                         });

/// In a room of the quest, with its goals' pad, on each screen.
class HousePrizeBesideTheQuestPad : public HousePrizeTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        HousePrizeTest::SetUp();
        game.options.frameSize = GetParam().frame;
        game.options.tablet = GetParam().tablet;
        if (!GetParam().edition.empty()) game.options.edition = std::string(GetParam().edition);
        game.options.events = {standin::kQuestEvent};
    }
};

// The pad comes after the icon has found its place; the icon moves off the goals, and it, its page and its tip stand
// whole on the screen.
TEST_P(HousePrizeBesideTheQuestPad, TheIconItsPageAndItsTipStandWholeOnTheScreen) {
    // A room whose machine leaves a phone room for the icon beside three goals.
    game.account().state("quest").set("rooms", tools::json("[40036, 40034, 40036, 40054, 40075, 40029]"));
    game.toLobby();
    for (const char* pack : {"res/act_wr", "res/act_wr_lobby", "res/houseprize"})
        game.install(pack);
    EventControl27& quest = EventControl27::getInstance();
    quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", 2}}));
    game.wait(0.5);
    quest.ui->closeMap(true);
    quest.data["user_quest_goals"].set(1, tools::json("[[13, 3, 1], [9, 5000000, 5000000], [2, 3, 0]]"));
    quest.inTheme(quest.actThemeOf(1));
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
    game.waitFor("Button_2");
    game.wait(1);
    if (game.sees("houseprize/btn_close")) game.tap("houseprize/btn_close");
    game.tap("Button_1");
    game.wait(2);
    const Ref<HousePrizeIcon> prize = icon();
    ASSERT_TRUE(prize && quest.ui->tab_nodes);
    // As beside a frame's rim, the panel's edge may reach a little under a neighbour's.
    constexpr double kEdge = 8;
    const Rect face = prize->control("btn_bg")->worldBox();
    EXPECT_FALSE(Rect(face.x + kEdge, face.y + kEdge, face.width - 2 * kEdge, face.height - 2 * kEdge)
                     .intersects(quest.ui->tab_nodes->control("Panel_1")->worldBox()));
    expectPagesOnTheScreen(game, *prize);
}

INSTANTIATE_TEST_SUITE_P(Screens, HousePrizeBesideTheQuestPad, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// When the starter tasks are done, their bar slides away and the eagles stand where they stood: the icon, a tab at the
// screen's edge meanwhile, comes back beside their reels, whole on the screen.
TEST_F(HousePrizeTest, WhenTheStarterTasksEndTheIconComesBack) {
    game.options.player = tools::Player::New;
    game.startBare({"res/houseprize"});
    GuideControl& guide = GuideControl::getInstance();
    guide.overGuide(GuideType::task1);
    game.enter(10001);
    game.wait(2);
    const Ref<Node> prize = ctl().theme->findChild("houseprize");
    ASSERT_TRUE(prize && prize->isVisible());
    ASSERT_TRUE(HousePrizeControl::getInstance().standsAsTab()) << "meanwhile a tab at the screen's edge";

    User::getInstance().level = 5;
    guide.notify(GuideMsg::OverSpin);
    game.waitUntil([&] { return guide.isOverGuide(GuideType::NewUserTask); }, 20);
    game.wait(1);
    ASSERT_FALSE(game.sees("guide_task"));
    ASSERT_TRUE(prize->isVisible());
    EXPECT_FALSE(HousePrizeControl::getInstance().standsAsTab());
    expectPagesOnTheScreen(game, *prize.as<HousePrizeIcon>());
}
}
}
