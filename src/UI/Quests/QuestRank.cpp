/*
 * Shows the quest's ranking: the player's own card, a podium of three, a sideways list for places
 * 4 to 100 and a help screen with the prizes. showRankList asks the server when it holds no data,
 * and onRank stores the reply, pads it and opens the list if it was asked for. The list places the
 * player by their current stars, builds its cards over about two seconds and ties the arrow
 * buttons to the scroll offset. The server's rows, read from 1, hold id, stars, social id and
 * name. A jackpot label counts up on its own ticks until its entry is erased.
 */
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Quests/QuestScreens.h"
#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "engine/Clipping.h"
#include "engine/widgets/ScrollView.h"
#include "plugins/Facebook.h"
#include "plugins/Splunk.h"

#include <cmath>

namespace casino {
namespace {

// onRank pads the data to this many rows, so buildRankCard may read any index up to it.
constexpr int kRankSize = 100;
constexpr int kPodium = 3;
// Cards 0 to 7 are built with the screen: the player's own, the podium and 4 to 7, which about
// fill the view, as 449.5 / 113.5 is nearly 4.
constexpr int kFirstAtOnce = 7;
constexpr double kItemWidth = 113.5;
// Places 4 to 100, the podium having cards of its own.
constexpr int kListItems = 97;
constexpr Size kListView{449.5, 140};
constexpr double kListScale = 2;
constexpr double kScrollSeconds = 0.5;
constexpr int kDialogZ = 35;
constexpr Color kStarColor{235, 219, 73};
// Full prizes by row of the help screen, before showRankHelp scales them.
constexpr Coins kRankPrizes[] = {80'000'000'000, 18'000'000'000, 7'200'000'000, 1'560'000'000,
                                 232'000'000,    32'000'000,     12'000'000};
constexpr double kJackpotTick = 0.05;
constexpr int kNameWidth = 16;
constexpr double kListText = 11;
constexpr double kListName = 16;
// The names don't tell the direction: Button_6_Copy_Copy_Copy scrolls left and Button_6_Copy_Copy
// right. These lists must agree with the bindings in showRankList.
constexpr std::string_view kBackward[] = {"Button_6_Copy_0", "Button_6_Copy_Copy_0", "Button_6_Copy_Copy_Copy"};
constexpr std::string_view kForward[] = {"Button_6", "Button_6_Copy", "Button_6_Copy_Copy"};

/// A screen of the ranking, laid over the running scene.
class RankPanel final : public LayoutNode {
public:
    explicit RankPanel(std::string_view layout) : LayoutNode(layout) {}
    void open() {
        node->place({.position = quor::layoutCenter(), .scale = 0.5});
        addToScene(kDialogZ);
        if (const Ref<Node> shadow = findControl("shadow")) shadow->setSize({2400, 1200});
    }
};

// Once the quest is closed, the ranking shows on plainer layouts.
constexpr std::string_view kRankList = "act_wr_lobby/csd/phb.csb";
constexpr std::string_view kRankListClosed = "act_wr_lobby/csd/phb_base.csb";
constexpr std::string_view kRankHelp = "act_wr_lobby/csd/tips_tb.csb";
constexpr std::string_view kRankHelpClosed = "act_wr_lobby/csd/tips_tb_base.csb";

// An empty address stays empty. With the size added it would no longer look like a missing
// picture.
std::string pictureOf(std::string_view socialId) {
    const std::string url = socialPictureUrl(socialId);
    return url.empty() ? url : url + "?width=200&height=200";
}

// A name that is missing, empty or "0" gives way to the player's id, such as "player123".
std::string nameOf(const Value& entry) {
    const Value name = entry[4];
    std::string text = name.isText() ? name.asText() : "";
    if (text.empty() || text == "0") return fmt::format("player{}", entry[1].asInt64());
    return text;
}

std::string ownName() {
    std::string social = Facebook::getInstance().getName();
    if (!social.empty()) return social;
    return fmt::format("player{}", User::getInstance().user_id.value_or(0));
}

}

void Event27_UI::onRank(const Value& reply) {
    ctl.rankData = reply.clone();
    Value users = ctl.rankData["quest_top_users"];
    if (!users.isList()) {
        // A reply without a list is dropped, so that the next showRankList finds no data and asks
        // again.
        ctl.rankData = Value();
        return;
    }
    // The filler rows have no stars and "-" for a name. A list of 30 players gets 70 of them.
    while (users.size() < kRankSize)
        users.push(Value::list({0, 0, 0, "-"}));
    // The flag is taken down as it is read, so one request opens the list once, and a reply nobody
    // waits for only refreshes the data.
    if (std::exchange(ctl.showRank, false)) showRankList();
}

void Event27_UI::showRankList() {
    if (!ctl.rankData) {
        quor::potp().send("quest_rank", Value::map());
        // onRank calls back here once the reply has come.
        ctl.showRank = true;
        return;
    }
    logQuest(Splunk_Def::act_quest::open_rank, 1);
    const Owned<RankPanel> made = create<RankPanel>(questClosed ? kRankListClosed : kRankList);
    const Ref<RankPanel> list = made;
    list->open();

    bindQuestButton(*list, "Button_4_Copy", [this] { showRankHelp(); });
    if (list->findControl("tishi01")) list->onRelease("tishi01", [this] { showRankHelp(); });
    bindQuestButton(*list, "Button_4", [this, list] {
        // The label goes away with the list. Without its entry, countJackpot returns at once for
        // this key.
        rank_time_bar = {};
        jackpots_.erase("rank_jp");
        list->hide();
    });

    // The player's own stars may place them in the list before the server's next count.
    Value users = ctl.rankData["quest_top_users"];
    const std::int64_t ownStars = ctl.rankData["quest_star"].asInt64();
    const std::int64_t ownId = User::getInstance().user_id.value_or(0);
    // The last row sits at index size(), as the list counts from 1. Rows are reordered only if the
    // player has more stars than that row; where it is filler, a single star is enough.
    if (!users.empty() && users[users.size()][2].asInt64() < ownStars) {
        bool listed = false;
        for (Value entry : users)
            if (entry[1].asInt64() == ownId) {
                entry.set(2, ownStars);
                listed = true;
            }
        // A player not yet listed goes in last, which makes 101 rows. After sorting, only the
        // first 100 get cards.
        if (!listed) users.push(Value::list({ownId, ownStars, Facebook::getInstance().getUserID(), ownName()}));
        std::vector<Value> sorted;
        for (const Value& entry : users)
            sorted.push_back(entry);
        // Most stars first, and ties keep their order, so a newly added player stands behind those
        // with equal stars. With 50 stars against 60, 50 and 40, they come third.
        std::ranges::stable_sort(sorted, std::greater<>{}, [](const Value& entry) { return entry[2].asInt64(); });
        Value reordered = Value::list();
        for (int place = 1; place <= static_cast<int>(sorted.size()); ++place) {
            reordered.push(sorted[place - 1]);
            if (sorted[place - 1][1].asInt64() == ownId) {
                // The own card and the highlight in the list both read this rank, so it must match
                // the new order.
                ctl.rankData.set("rank", place);
                sorted[place - 1].set(3, Facebook::getInstance().getUserID()).set(4, ownName());
            }
        }
        ctl.rankData.set("quest_top_users", reordered);
    }

    const Owned<ScrollView> view = create<ScrollView>(kListView, ScrollDirection::Horizontal);
    // buildRankCard, scrollRank and enableScrollButtons find the view by this name.
    view->setName("ListView");
    view->setBounce(false);
    view->setScale(kListScale);
    // The 4 taken off matches the shift of the first card to -4, so card 100 ends exactly at the
    // content's edge: 113.5 * 97 - 4 = 11005.5.
    view->setContentSize({kItemWidth * kListItems - 4, kListView.height});
    const Ref<Node> area = list->control("list_area");
    area->addChild(view);
    for (int index = 0; index <= kFirstAtOnce; ++index)
        buildRankCard(*list, index);
    // Spread out so that opening doesn't stall on a hundred cards: card 8 comes after 0.16 s and
    // card 100 after 2 s.
    for (int index = kFirstAtOnce + 1; index <= kRankSize; ++index)
        list->after(index / 50.0, [this, list, index] { buildRankCard(*list, index); });

    const auto bind = [&](std::string_view button, Scroll command) {
        // The inner callback copies list and command, since it outlives this function, whose
        // locals the outer lambda only refers to.
        bindQuestButton(*list, button, [this, list, command] { scrollRank(*list, command); });
    };
    bind("Button_6", Scroll::Next);
    bind("Button_6_Copy", Scroll::Next_x4);
    bind("Button_6_Copy_Copy", Scroll::Right);
    bind("Button_6_Copy_0", Scroll::Last);
    bind("Button_6_Copy_Copy_0", Scroll::Last_x4);
    bind("Button_6_Copy_Copy_Copy", Scroll::Left);
    // The list opens at its start, where there is nothing to go back to. From then on the scroll
    // callback keeps the buttons right.
    for (const std::string_view button : kBackward)
        if (const Ref<Control> each = list->findControl<Control>(button)) each->setEnabled(false);
    const Ref<ScrollView> scroller = view;
    scroller->onScroll(list->call([this, list] { enableScrollButtons(*list); }));

    if (const Ref<Node> toQuest = list->findControl("Button_12")) {
        toQuest->setVisible(ctl.isRecv());
        bindQuestButton(*list, "Button_12", [this, list] {
            rank_time_bar = {};
            jackpots_.erase("rank_jp");
            list->hide();
            // Asked again at the tap, since the quest may have changed while the list was open.
            // The list is closed either way.
            if (!ctl.isResDownLoaded() || !ctl.isRecv()) return;
            if (ctl.hasBigMap()) {
                if (!showing) showBigMap();
                return;
            }
            if (ctl.isSelected() || ctl.data["overed_diffculty"])
                showMap();
            else
                showSelect();
        });
    }
    // The plainer layouts get no time bar, jackpot or prize button.
    if (questClosed) return;
    rank_time_bar = list->control("BitmapFontLabel_1");
    initJpCoinsLabel(*list->control("BitmapFontLabel_2"), "rank_jp", 12);
    if (const Ref<Node> plate = list->findControl("tishi_di")) addLobbySpine(*plate, "quan", 2);
    if (list->findControl("Button_13")) bindQuestButton(*list, "Button_13", [this] { showRankHelp(); });
}

// Fills one card: 0 is the player's own, 1 to 3 are the podium's, which the layout already holds,
// and from 4 on a new item is added to the scroll view. It reads ctl.rankData when it runs, which
// for most cards is after the list has opened, so the data must still be there.
void Event27_UI::buildRankCard(LayoutNode& list, int index) {
    const Value users = ctl.rankData["quest_top_users"];
    const bool own = index == 0;
    const Value entry = own ? Value() : users[index];
    const std::string name = quor::getShortName(own ? ownName() : nameOf(entry), kNameWidth);
    const std::int64_t stars = own ? ctl.rankData["quest_star"].asInt64() : entry[2].asInt64();
    const std::string socialId = own ? Facebook::getInstance().getUserID() : entry[3].asText();
    // "0" and "-" stand for no account, and the empty address leaves the avatar to its default
    // picture.
    const std::string picture = socialId == "0" || socialId == "-" ? "" : pictureOf(socialId);

    if (index <= kPodium) {
        const Ref<Node> card = list.control(fmt::format("card{}", index));
        card->child<Label>("name")->setText(name);
        const Ref<Label> starLabel = card->child<Label>("stars");
        starLabel->setText(FONTS::formatFull(stars));
        starLabel->setColor(kStarColor);
        const Ref<Node> avatar = card->child("avatar");
        const double size = own ? 215 : 185;
        avatar->add<LazySprite>({.position = avatar->size().center()}, picture, Size{size, size}, "touxiang.png");
        if (own) {
            const int rank = ctl.rankData["rank"].asInt();
            // A negative rank means that the player isn't placed.
            card->child<Label>("rank")->setText(rank < 0 ? ">999" : std::to_string(rank));
            // The star goes 20 left of the centred number, so it must be placed after the text is
            // set: at x 300 with a width of 80 it stands at 240.
            if (const Ref<Node> star = list.findControl("xingxing_Copy_Copy_Copy"))
                star->setPosition(starLabel->x() - starLabel->width() / 2 - 20, starLabel->y());
        }
        return;
    }
    const Ref<ScrollView> view = list.control<ScrollView>("ListView");
    // Card 4 starts at -4, card 5 at 109.5 and so on, each one width further.
    const Ref<Node> item = view->content().add<Node>({.position = {-4 + kItemWidth * (index - 4), 0}});
    item->setSize({kItemWidth, kListView.height});
    const int ownRank = ctl.rankData["rank"].asInt();
    // Drawn behind the item's other parts. A player on the podium gets no such mark, as those
    // cards return above.
    if (index == ownRank)
        item->add<Sprite>({.position = {kItemWidth / 2, 70}, .z = -1}, "act_wr_lobby/res/xianshi.png");
    constexpr double kAvatar = 76;
    const Owned<Sprite> stencil = create<Sprite>("act_wr_lobby/res/yuan.png");
    // Brings the disc to about 63.3 across, whatever the picture's size, which is less than the
    // avatar's 76, so its corners are cut off. A picture 100 wide is scaled by 0.633. The minimum
    // of 1 avoids dividing by zero when the width is 0.
    stencil->setScale(kAvatar / 2.4 * 2 / std::max(1.0, stencil->width()));
    const Ref<ClipStencil> circle = item->add<ClipStencil>({.position = {kItemWidth / 2, 90}}, Owned<Node>(stencil));
    // The stencil's picture is a disc: only its drawn part cuts, so that the avatar is round.
    circle->setAlphaThreshold(0.05);
    circle->add<LazySprite>(picture, Size{kAvatar, kAvatar}, "touxiang.png");
    item->add<Sprite>({.position = {kItemWidth / 2, 90}}, "act_wr_lobby/res/kuang1.png");
    FONTS::addLabel(item, {.position = {kItemWidth / 2, 50}}, 12, name, kListName);
    item->add<Sprite>({.position = {20, 28}}, "act_wr_lobby/res/zhang.png");
    FONTS::addLabel(item, {.position = {20, 28}}, 12, std::to_string(index), kListText);
    item->add<Sprite>({.position = {46, 12}}, "act_wr_lobby/res/xingxing.png");
    const Ref<Label> starLabel = FONTS::addLabel(item, {.position = {74, 12}}, 12, FONTS::formatFull(stars), kListText);
    starLabel->setColor(kStarColor);
    // The line between two cards; the last one has no neighbour.
    if (index < kRankSize) item->add<Sprite>({.position = {kItemWidth, 70}}, "act_wr_lobby/res/heng.png");
}

// Turns a button into a scroll target. The offset runs from 0 at the start down to -range at the
// end, here 11005.5 - 449.5 = 10556, while scrollToPercent counts from 0 up to 100, hence the
// absolute value.
void Event27_UI::scrollRank(LayoutNode& list, Scroll command) {
    const Ref<ScrollView> view = list.control<ScrollView>("ListView");
    const double range = view->contentSize().width - kListView.width;
    const double x = view->offset().x;
    const auto toPercent = [&](double share) { view->scrollToPercent(std::abs(share) * 100, kScrollSeconds); };
    switch (command) {
    case Scroll::Next:
    case Scroll::Next_x4: {
        // Next moves two cards and Next_x4 four. From the start, Next gives -227 / 10556, about
        // 2.15 per cent. A move that would reach or pass the end goes to exactly 100.
        const int items = command == Scroll::Next ? 2 : 4;
        const double share = (x - kItemWidth * items) / range;
        if (share > -1)
            toPercent(share);
        else
            view->scrollToPercent(100, kScrollSeconds);
        break;
    }
    case Scroll::Last:
    case Scroll::Last_x4: {
        const int items = command == Scroll::Last ? 2 : 4;
        // Going back adds to the negative offset; a result of 0 or more would pass the start, so
        // it stops there.
        const double share = (x + kItemWidth * items) / range;
        if (share < 0)
            toPercent(share);
        else
            view->scrollToPercent(0, kScrollSeconds);
        break;
    }
    case Scroll::Left:
        // The time grows with the distance, so the speed stays the same: 2 s for the whole list, 1
        // s from the middle. At the start already, nothing happens.
        if (x < 0) view->scrollToPercent(0, 2 * std::abs(x / range));
        break;
    case Scroll::Right:
        if (x > -range) view->scrollToPercent(100, 2 * std::abs((range + x) / range));
        break;
    }
}

void Event27_UI::enableScrollButtons(LayoutNode& list) {
    const Ref<ScrollView> view = list.control<ScrollView>("ListView");
    const double range = view->contentSize().width - kListView.width;
    const double x = view->offset().x;
    const auto enable = [&](std::span<const std::string_view> buttons, bool on) {
        for (const std::string_view button : buttons)
            if (const Ref<Control> each = list.findControl<Control>(button)) each->setEnabled(on);
    };
    // The limits for off and on lie 20 apart, so the buttons don't flicker while the list rests
    // near an end. Between -10 and -30 they keep the state they had; at the far end the same holds
    // between -10546 and -10526.
    if (x > -10) enable(kBackward, false);
    if (x < -30) enable(kBackward, true);
    if (x < -range + 10) enable(kForward, false);
    if (x > -range + 30) enable(kForward, true);
}

void Event27_UI::showRankHelp() {
    const Owned<RankPanel> made = create<RankPanel>(questClosed ? kRankHelpClosed : kRankHelp);
    const Ref<RankPanel> help = made;
    help->open();
    bindQuestButton(*help, "Panel_1/Button_1", [help] { help->hide(); });
    bindQuestButton(*help, "Button_2", [help] { help->hide(); });
    if (questClosed) return;
    // Scales the prizes between half and full: 0 pays half, 1 pays all, and 1 is taken when no
    // value is known. At 0.5 the first prize of 80'000'000'000 shows as 60'000'000'000.
    const double gone = rank_percent.value_or(1);
    for (int row = 1; row <= static_cast<int>(std::size(kRankPrizes)); ++row)
        help->setText(fmt::format("Panel_1/#{}", row),
                      FONTS::format(static_cast<Coins>(std::floor(kRankPrizes[row - 1] / 2.0 * (1 + gone)))));
    help->setShown("yinzhang", ctl.isSecActivity());
}

// Registers a label under a key and starts its counting. While the quest is closed or has no time
// left, or if the node isn't a label, it does nothing, and the label keeps the text of its layout.
void Event27_UI::initJpCoinsLabel(Node& label, std::string_view key, int digits) {
    if (questClosed || !left_time) return;
    const Ref<Label> text = Ref<Node>(label).as<Label>();
    if (!text) return;
    const std::string name(key);
    // A new entry replaces an old one under the same key, so the count starts afresh.
    jackpots_[name] = {.label = text, .digits = digits};
    tick();
    // Multiplies the scale the label already has, so a second call on the same label would shrink
    // it again.
    text->setScale(text->scale() * 0.85);
    // The tick holds the key and not the entry, since the entry may be erased while the label
    // still runs its actions.
    text->run(act::forever(act::sequence(act::delay(kJackpotTick), ctl.call([this, name] { countJackpot(name); }))));
}

void Event27_UI::countJackpot(const std::string& key) {
    const auto found = jackpots_.find(key);
    // Nothing to count once the entry is erased, the label is gone or no end value has been set.
    if (found == jackpots_.end() || !found->second.label || !found->second.end_v) return;
    JackpotLabel& jackpot = found->second;
    if (!jackpot.now_v) {
        jackpot.now_v = jackpot.end_v;
    } else {
        // Each tick closes a twentieth of the gap but adds at least 1: from 1000 towards 3000 it
        // goes to 1100, and from 2990 to 2991. At or past the end value it still creeps up by 1 a
        // tick, so the jackpot looks alive.
        const double next = *jackpot.now_v + (*jackpot.end_v - *jackpot.now_v) / 20;
        jackpot.now_v = next - *jackpot.now_v > 1 ? next : *jackpot.now_v + 1;
    }
    // The creep stops at the actual jackpot, and this cap is the one thing here that can lower the
    // number.
    jackpot.now_v = std::min<double>(*jackpot.now_v, ctl.jp_cions);
    const auto shown = static_cast<Coins>(std::floor(*jackpot.now_v));
    // With 12 digits, amounts below 10^12 are written in full and larger ones short, so that the
    // text fits the label.
    jackpot.label->setText(shown < std::pow(10.0, jackpot.digits) ? FONTS::formatFull(shown) : FONTS::format(shown));
}

}
