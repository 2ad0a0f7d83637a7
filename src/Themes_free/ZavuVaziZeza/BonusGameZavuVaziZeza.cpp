/*
 * Plays both stages of the bonus and hands over to the collect stage. No outcome is drawn here: a
 * pick takes the next entry of a list in the shared record `data`, so the character or card
 * touched only decides where the value shows. A pick is written to the record and saved before its
 * animation starts, and the stage stored there tells a resumed game where to enter. Timers on
 * `root_` drive the steps between stages, while `chosen_`, `picksOpen_` and `finished_` keep a
 * touch or an ending from counting twice.
 */
#include "Model/Numbers.h"
#include "Themes_free/ZavuVaziZeza/ZavuVaziZeza.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/StagedPick.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Sound.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace casino::zavu_vazi_zeza {

namespace {

constexpr int kCharacters = 5, kCards = 18;

// `kOthersAfter` and `kGreyDelay` add up: the other multipliers appear 2 s after the pick and the
// cards replace the characters at 2 + 2.5 = 4.5 s. The fade and the tint of the others must fit
// into those 2.5 s, since the panel is then removed.
constexpr double kMulMove = 0.7, kOthersAfter = 2, kOthersFade = 0.6, kGreyTint = 0.7, kGreyDelay = 2.5;
constexpr Color kGrey{180, 180, 180};
constexpr double kStageFade = 0.2, kCardsArmed = 0.2, kEndAfterReveal = 2;
constexpr double kCardFade = 0.2, kNumberRise = 0.5, kNumberFade = 0.6, kNumberDrop = 20;
constexpr double kBlinkIn = 25 / 90.0, kBlinkStay = 5 / 90.0, kHighlightOut = 0.1;
// Counted from the touch that completes the pair or triple, like the reveal times below. The
// blinks start once the number has nearly risen into place.
constexpr double kPairBlinkAt = 0.4, kTripleBlinkAt = 0.6, kTripleGreyAt = 0.8, kTripleGrey = 0.8;
// How long a turned card keeps the others locked. A pair or a triple holds longer, as its blink
// starts later than the card's own fade.
constexpr double kSingleReveal = 0.8, kPairReveal = 1.2, kTripleReveal = 1.9;
constexpr double kCharacterScale = 0.3333;

const std::string kStartStage = "start", kMulStage = "mulSelect", kWinStage = "winSelect";
const std::string kPlainFont = "res/ziti64.fnt";

// The collect button is armed after 98 / 60, about 1.63 s, the time its 98 frames take at 60 a
// second. The defaults give a fresh record empty pick lists and the stage "start", which
// `resumeStage` treats like any stage but the card one.
StagedPickLook look() {
    return {.collect = {.button = "bg/btn_collect",
                        .lastFrame = 98,
                        .armedAfter = 98 / 60.0,
                        .flightShift = {-80, 0},
                        .raisedByScreenOffset = false,
                        .times = " x "},
            .itemsStage = kWinStage,
            .defaults = Value::map({{"collect_items", Value::list()},
                                    {"collect_multiples", Value::list()},
                                    {"win", 0},
                                    {"stateStage", kStartStage}}),
            .onHeaderLayer = true};
}

// The "v_" prefix turns a number into a map key. `card_index_list` and `the_item_cnt_list` share
// this form, so both must be read and written through this function.
std::string groupKey(Coins value) {
    return "v_" + std::to_string(value);
}

// Level 1 is a pair, level 2 three cards or more; a single card uses `kPlainFont` instead.
std::string levelFont(int level) {
    return level >= 2 ? "res/ziti68.fnt" : "res/ziti67.fnt";
}

// One blink lasts (25 + 5 + 25 + 5) / 90, about 0.67 s. Two of them and the closing fade-in take
// about 1.61 s, and the node ends fully visible.
Action blinkTwice() {
    const Action once =
        act::sequence(act::fadeIn(kBlinkIn), act::delay(kBlinkStay), act::fadeOut(kBlinkIn), act::delay(kBlinkStay));
    return act::sequence(act::repeat(once, 2), act::fadeIn(kBlinkIn));
}

}

// Both lists are needed, so that values which are never turned still take their place. With items
// 10, 5, 10 and left items 20, 5 the set holds 5, 10, 20, and the result is v_5 = 1, v_10 = 2,
// v_20 = 3.
Value cardRanks(const Value& items, const Value& leftItems) {
    std::set<Coins> values;
    for (const Value* list : {&items, &leftItems})
        for (const Value& item : *list)
            values.insert(item.asInt64());
    Value ranks = Value::map();
    int rank = 0;
    // The set iterates in ascending order and drops duplicates, which is what makes the running
    // number a rank.
    for (Coins value : values)
        ranks.set(groupKey(value), ++rank);
    return ranks;
}

/// A pick of one of five characters for the multiplier, then cards turned until the server's list is used up.
class BonusGameZavuVaziZeza final : public StagedPick {
public:
    explicit BonusGameZavuVaziZeza(const BonusGameContext& context) : StagedPick(context, look()) {}

private:
    void enterFirstStage() override { enterMulSelectStage(); }

    // A record saved before the character pick holds no multiplier yet, so the first stage can
    // simply start over.
    void resumeStage(const std::string& stateStage) override {
        if (stateStage == kWinStage) return enterWinSelectStage();
        enterMulSelectStage();
    }

    // The five characters.

    Ref<Node> character(int number) const { return mulPanel_->control(fmt::format("root/btn_pic_{}", number)); }

    void enterMulSelectStage() {
        theme->playMusic("s2");
        initMulSelectLayout();
    }

    void initMulSelectData() { beginStage(kMulStage); }

    void syncMulSelectData() { saveBonus(); }

    // The panel must be stored before the loop, because `character` looks its nodes up through
    // `mulPanel_`. The multiplier marks stay hidden until a pick or the reveal of the others gives
    // them a picture.
    void initMulSelectLayout() {
        mulPanel_ = addPanel("bonus_stage_1", 1, {}, false);
        mulSelectRoot_ = mulPanel_->node;
        initMulSelectData();
        for (int number = 1; number <= kCharacters; ++number) {
            const Ref<Node> figure = character(number);
            figure->child("pic_mul")->setVisible(false);
            // The small touch area takes the touch, but the whole figure shows the press. The
            // first callback is asked whether a pick is allowed, and refuses once `chosen_` is
            // set.
            bindPick(figure->child("btn_area"), {.pressed = figure, .pickSound = "b3"},
                     root_->call([this] { return !chosen_; }), root_->call([this, number] { showMulSelect(number); }));
        }
    }

    // Settles the multiplier and saves it, then lets the picture catch up. The stage is already
    // set to the cards when the record is saved, so a game left during the animation resumes there
    // and cannot pick a second multiplier.
    void showMulSelect(int number) {
        chosen_ = true;
        const std::optional<Value> taken = takeFirst("multiples");
        // An exhausted list or an unusable entry counts as 1, which leaves the product unchanged.
        const int value = taken ? replyInt(*taken, 1, Value::kLargestInt, "multiple").value_or(1) : 1;
        appendTo("collect_multiples", value);
        // The collect stage pays nothing for a product out of all proportion; it only has to stay a number.
        data.set("multiple", roundCoins(static_cast<double>(data["multiple"].asInt64(1)) * value));
        // Kept because `enterStage` shows the picked character's animation beside the cards, also
        // after a resume.
        data.set("role_index", number);
        setStage(kWinStage);
        syncMulSelectData();

        const Ref<Node> picked = character(number);
        const auto mark = picked->child<Sprite>("pic_mul");
        mark->setPicture(art(fmt::format("res/stage1_x{}_select.png", value)));
        mark->setPosition(picked->child("start_node")->position());
        mark->setVisible(true);
        mark->run(act::moveTo(kMulMove, picked->child("end_node")->position()));
        root_->after(kOthersAfter, [this, number] { showOtherMultiples(number); });
        root_->after(kOthersAfter + kGreyDelay, [this] { enterMulSelectNextStage(); });
    }

    // Deals the multipliers that were not won to the four other characters; the predicate tells
    // which one to pass over.
    void showOtherMultiples(int picked) {
        revealOthers(kCharacters, root_->call([picked](int number) { return number == picked; }), "left_multiples",
                     root_->call([this](int number, Coins value) { dimCharacter(number, value); }));
    }

    // Unlike the picked mark, this one stands at its end position at once and only fades in.
    // Opacity goes to 0 before the node is made visible, or it would flash up for a moment.
    void dimCharacter(int number, Coins value) {
        const Ref<Node> figure = character(number);
        const auto mark = figure->child<Sprite>("pic_mul");
        mark->setPicture(art(fmt::format("res/stage1_x{}.png", value)));
        mark->setPosition(figure->child("end_node")->position());
        mark->setOpacity(0);
        mark->setVisible(true);
        mark->run(act::fadeIn(kOthersFade));
        figure->run(act::tintTo(kGreyTint, kGrey));
        figure->child("btn_area")->run(act::tintTo(kGreyTint, kGrey));
    }

    void enterMulSelectNextStage() {
        mulPanel_->removeFromParent();
        enterWinSelectStage();
    }

    // The cards.

    Ref<Node> card(int number) const { return winPanel_->control(fmt::format("root_zorder_3/card_{}", number)); }
    // Each card carries two labels with the same value: the first is the one that rests on the
    // card, the second blinks over it while the font changes.
    Ref<Label> number(int card, int which) const {
        return this->card(card)->child<Label>(fmt::format("item_num_{}", which));
    }
    Ref<Node> highlight(int card, int level) const {
        return this->card(card)->child(fmt::format("item_blink_{}", level));
    }

    // The ranks are worked out once and kept in the record. Turning cards shortens `items`, so
    // ranks computed again after a resume could shift and give cards already turned another
    // picture.
    void initWinSelectData() {
        if (!data["the_item_cnt_list"].isMap()) data.set("the_item_cnt_list", Value::map());
        if (!data["card_index_list"].isMap() || data["card_index_list"].empty())
            data.set("card_index_list", cardRanks(data["items"], data["left_items"]));
        beginStage(kWinStage);
    }

    void syncWinSelectData() { saveBonus(); }

    void enterWinSelectStage() {
        initWinSelectLayout();
        enterStage();
    }

    // The order matters: the record is prepared first because the restored cards need the ranks,
    // then every part is made transparent, and only then does `resetWithInitialData` uncover the
    // cards turned earlier.
    void initWinSelectLayout() {
        winPanel_ = addPanel("bonus_stage_2", 1, {}, false);
        winSelectRoot_ = winPanel_->node;
        initWinSelectData();
        for (int each = 1; each <= kCards; ++each) {
            turned_.push(false);
            for (const Ref<Node>& part : {card(each)->child("item_pick"), Ref<Node>(number(each, 1)),
                                          Ref<Node>(number(each, 2)), highlight(each, 1), highlight(each, 2)})
                part->setOpacity(0);
        }
        resetWithInitialData();
        // The touch scale of 1 leaves a pressed card at its size. A card answers only while picks
        // are open and it still lies face down.
        for (int each = 1; each <= kCards; ++each)
            bindPick(card(each), {.pressScale = 1}, root_->call([this, each] { return picksOpen_ && !turned_[each]; }),
                     root_->call([this, each] { showClickResult(each); }));
    }

    void enterStage() {

        addSpineAnimation(winPanel_->control("root_zorder_2"),
                          {.path = art(fmt::format("s{}/spine", data["role_index"].asInt(1))),
                           .scale = kCharacterScale,
                           .keep = true,
                           .loop = true});
        // Without cascading, the fade of the panel would leave its children at full opacity.
        winPanel_->node->setCascadeOpacity(true);
        winPanel_->node->setOpacity(0);
        winPanel_->node->run(act::fadeIn(kStageFade));
        root_->after(kCardsArmed, [this] {
            picksOpen_ = true;
            // A record with its list used up has nothing left to turn.
            if (data["items"].empty()) finishCards(0);
        });
    }

    // Falls back to the lowest picture for a value that has no rank.
    int rankOf(Coins value) const { return data["card_index_list"][groupKey(value)].asInt(1); }

    // Returns the list of card numbers that have shown this value, storing an empty list first
    // when the value is new.
    Value group(Coins value) {
        Value groups = data["the_item_cnt_list"];
        if (!groups[groupKey(value)].isList()) groups.set(groupKey(value), Value::list());
        return groups[groupKey(value)];
    }

    // Turns one card and locks the rest until its reveal is over. The value comes from the front
    // of `items`; the card number only records the place. When the last entry has been taken, the
    // lock stays on and the game moves to its end.
    void showClickResult(int picked) {
        picksOpen_ = false;
        const std::optional<Value> taken = takeFirst("items");
        if (!taken) return finishCards(0);
        turned_[picked] = true;
        const Coins value = taken->asInt64();
        // Stored as card number, then value; `resetWithInitialData` reads them back as entries 1
        // and 2.
        appendTo("collect_items", Value::list({picked, value}));
        Value cards = group(value);
        cards.push(picked);
        syncWinSelectData();
        theme->playMusic("b4");

        showTheNum(picked, value);
        // Includes the card just turned. If cards 4 and 9 already show 50 and card 12 shows it
        // too, the members are 4, 9, 12: all three blink at level 2, the rest turn grey, and picks
        // reopen after 1.9 s.
        const List<int> members = cards.asInts();
        double reveal = kSingleReveal;
        if (members.size() == 2) {
            reveal = kPairReveal;
            root_->after(kPairBlinkAt, [this, members] {
                for (int member : members)
                    showBlink(member, 1);
            });
        } else if (members.size() >= 3) {
            reveal = kTripleReveal;
            root_->after(kTripleBlinkAt, [this, members] {
                for (int member : members)
                    showBlink(member, 2);
            });
            root_->after(kTripleGreyAt, [this, members] { greyOthers(members); });
        }
        if (data["items"].empty()) return finishCards(reveal);
        root_->after(reveal, [this] { picksOpen_ = true; });
    }

    // The resting position is read before the label is moved 20 lower, so the rise ends exactly
    // where the layout had put it. The second label gets its text now but stays transparent until
    // a blink.
    void showTheNum(int each, Coins value) {
        const auto face = card(each)->child<Sprite>("item_pick");
        face->setPicture(art(fmt::format("res/stage2_card_{}.png", rankOf(value))));
        face->run(act::fadeIn(kCardFade));
        const Ref<Label> first = number(each, 1), second = number(each, 2);
        first->setText(std::to_string(value));
        second->setText(std::to_string(value));
        first->setFont(Font{art(kPlainFont)});
        const Vec2 rest = first->position();
        first->setPosition(rest - Vec2{0, kNumberDrop});
        first->run(act::moveTo(kNumberRise, rest));
        first->run(act::fadeIn(kNumberFade));
    }

    // The second label blinks in the new font above the first. When it ends, the first takes over
    // that font and the second is hidden, so the change is not seen as a jump. At level 2 the
    // pair's highlight goes out first.
    void showBlink(int each, int level) {
        const std::string font = art(levelFont(level));
        if (level >= 2) highlight(each, 1)->run(act::fadeOut(kHighlightOut));
        const Ref<Label> first = number(each, 1), second = number(each, 2);
        second->setFont(Font{font});
        second->run(act::sequence(blinkTwice(), call(
                                                    [first, second, font] {
                                                        first->setFont(Font{font});
                                                        second->setOpacity(0);
                                                    },
                                                    first)));
        highlight(each, level)->run(blinkTwice());
    }

    // Covers cards still face down as well; tinting their transparent parts shows nothing.
    void greyOthers(const List<int>& members) {
        for (int each = 1; each <= kCards; ++each) {
            if (members.contains(each)) continue;
            for (const Ref<Node>& part : {card(each)->child("item_pick"), Ref<Node>(number(each, 1)),
                                          Ref<Node>(number(each, 2)), highlight(each, 1), highlight(each, 2)})
                part->run(act::tintTo(kTripleGrey, kGrey));
        }
    }

    // Rebuilds the turned cards from the record without any animation. The first pass uncovers
    // faces and numbers, the second adds fonts and highlights to groups, and card numbers outside
    // 1 to 18 are skipped in both.
    void resetWithInitialData() {
        for (const Value& pick : data["collect_items"]) {
            const int each = pick[1].asInt();
            if (each < 1 || each > kCards) continue;
            turned_[each] = true;
            const Coins value = pick[2].asInt64();
            card(each)
                ->child<Sprite>("item_pick")
                ->setPicture(art(fmt::format("res/stage2_card_{}.png", rankOf(value))));
            card(each)->child("item_pick")->setOpacity(255);
            number(each, 1)->setText(std::to_string(value));
            number(each, 1)->setFont(Font{art(kPlainFont)});
            number(each, 1)->setOpacity(255);
        }
        for (const auto& [key, cards] : data["the_item_cnt_list"].entries()) {
            // One card gives level 0 and is passed over, two give 1, and three or more give 2.
            const int level = std::min(cards.size(), 3) - 1;
            if (level < 1) continue;
            for (int each : cards.asInts()) {
                if (each < 1 || each > kCards) continue;
                highlight(each, level)->setOpacity(255);
                number(each, 1)->setFont(Font{art(levelFont(level))});
            }
        }
    }

    // Reached from an empty record, from a touch that finds no value and from the last card; the
    // flag lets only the first call start the timer. After a closing triple the collect stage
    // comes at 1.9 + 2 = 3.9 s.
    void finishCards(double reveal) {
        if (std::exchange(finished_, true)) return;
        picksOpen_ = false;
        root_->after(reveal + kEndAfterReveal, [this] { enterWinSelectNextStage(); });
    }

    void enterWinSelectNextStage() { enterCollectStage(); }

    // The win is the server's `bonus_value`, not a sum over the turned cards. A missing or
    // unreadable value counts as 0, a missing multiplier as 1.
    StagedSum initCollectData() const override {
        return {.win = replyCoins(data["bonus_value"], "bonus value").value_or(0),
                .multiple = data["multiple"].asInt64(1),
                .bet = data["bet"].asInt64()};
    }

    Ref<LayoutNode> mulPanel_, winPanel_;
    Ref<Node> mulSelectRoot_, winSelectRoot_;
    // Indexed by card number from 1, with one entry pushed per card while the layout is built.
    List<bool> turned_;
    bool chosen_ = false, picksOpen_ = false, finished_ = false;
};

const RegisterBonusGame<BonusGameZavuVaziZeza> registered{kThemeId};

}
