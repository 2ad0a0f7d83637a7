/*
 * Runs a board of eight closed boxes whose contents are settled before the first tap: the record
 * lists the faces, and a tap only decides which box shows the next one. `open` resets the state,
 * builds the layout and starts the timers for the intro and for the taps. An accepted tap then
 * leads by further timers from the cover to the face and the counters, and the last one to the
 * reveal, the closing frames and `done`. The tally in `outcome_` outlives the board, and
 * `extrasStartNode` turns it into the name of the start dialog's screen.
 */
#include "Themes_free/features/FreeSpinExtrasPick.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino {

namespace {

constexpr int kBoardZ = 3;
// Frames of the layout's timeline: `open` plays the first pair, `revealLeft` the second.
constexpr int kOpenFrom = 0, kOpenTo = 130, kCloseFrom = 180, kCloseTo = 190;
constexpr double kIntroAfter = 2, kIntroWait = 2, kIntroFade = 1.0 / 3, kCountersFade = 0.75;
constexpr double kCoverAfter = 0.5, kCoverFade = 0.5, kFaceFade = 1, kCountersAfter = 0.5;
// Counted from the last tap. That tap's face is fully in after 0.5 + 1 = 1.5 seconds and its
// counters change after 0.5 + 0.5 = 1, so the reveal at 2.2 follows both. Keep it above those sums
// when changing them.
constexpr double kRevealAfter = 2.2, kRevealFade = 0.5;

// `open` hides these nodes in each box. A face added to the enum needs an entry here too, or its
// node keeps the visibility that the layout gives it.
constexpr ExtrasFace kFaces[] = {ExtrasFace::TwoSpins,      ExtrasFace::ThreeSpins,      ExtrasFace::FiveSpins,
                                 ExtrasFace::ThreeScatters, ExtrasFace::CollectTwoSpins, ExtrasFace::CollectThreeSpins,
                                 ExtrasFace::DoubleWin};

}

// Maps a code from the record to its face. Codes outside the list, such as 1 or 4, give no face,
// and the lists keep that empty entry so that the later codes stay in their places.
std::optional<ExtrasFace> extrasFaceOf(int value) {
    switch (value) {
    case 2: return ExtrasFace::TwoSpins;
    case 3: return ExtrasFace::ThreeSpins;
    case 5: return ExtrasFace::FiveSpins;
    case 0: return ExtrasFace::ThreeScatters;
    case -2: return ExtrasFace::CollectTwoSpins;
    case -3: return ExtrasFace::CollectThreeSpins;
    case -1: return ExtrasFace::DoubleWin;
    default: return std::nullopt;
    }
}

std::string_view extrasFaceNode(ExtrasFace face) {
    switch (face) {
    case ExtrasFace::TwoSpins: return "2_freespins";
    case ExtrasFace::ThreeSpins: return "3_freespins";
    case ExtrasFace::FiveSpins: return "5_freespins";
    case ExtrasFace::ThreeScatters: return "3_scatter";
    case ExtrasFace::CollectTwoSpins: return "collect_2_freespins";
    case ExtrasFace::CollectThreeSpins: return "collect_3_freespins";
    case ExtrasFace::DoubleWin: return "collect_winx2";
    }
    return {};
}

// Spins add up, while the multiplier is set and not multiplied: from the start of 5, TwoSpins and
// CollectThreeSpins make 10, and two DoubleWin faces still leave `mul` at 2.
void ExtrasOutcome::add(ExtrasFace face) {
    switch (face) {
    case ExtrasFace::TwoSpins:
    case ExtrasFace::CollectTwoSpins: mum += 2; break;
    case ExtrasFace::ThreeSpins:
    case ExtrasFace::CollectThreeSpins: mum += 3; break;
    case ExtrasFace::FiveSpins: mum += 5; break;
    case ExtrasFace::ThreeScatters: more = true; break;
    case ExtrasFace::DoubleWin: mul = 2; break;
    }
}

std::string_view extrasStartNode(const std::optional<ExtrasOutcome>& outcome) {
    if (!outcome) return "node_start";
    const bool doubled = outcome->mul > 1;
    if (outcome->more) return doubled ? "node_start2" : "node_start3";
    return doubled ? "node_start1" : "node_start";
}

FreeSpinExtrasPick::FreeSpinExtrasPick(Theme& owner, FreeSpinExtrasLook look) : theme_(owner), look_(std::move(look)) {}

// Looked up anew on each call, so it needs the `layer_` that `open` sets.
Ref<Node> FreeSpinExtrasPick::board() const {
    return layer_->control("root/node_game");
}

void FreeSpinExtrasPick::open(const Value& record, Callback<> done) {
    done_ = std::move(done);
    quor::stopBackgroundMusic();
    theme_.playMusic(look_.openSound);
    const auto faces = [](const Value& values) {
        List<std::optional<ExtrasFace>> made;
        // `Value` and `List` are both counted from 1 here.
        for (int index = 1; index <= values.size(); ++index)
            made.push(extrasFaceOf(values[index].asInt()));
        return made;
    };
    picks_ = faces(record["items"]);
    left_ = faces(record["left_items"]);
    // Must come before `refreshCounters` below, which reads through the optional.
    outcome_ = ExtrasOutcome{};
    picked_ = 0;
    introOver_ = false;
    boxes_ = {};

    Owned<LayoutNode> made = create<LayoutNode>(theme_.getPic(look_.layout));
    // Taken before the move below, which gives the ownership to the scene; `layer_` stays as the
    // handle for the rest of the run.
    layer_ = made;
    layer_->node->setScale(LayoutNode::kLargeArtScale);
    quor::scene()->addChild(std::move(made), kBoardZ);
    if (const Ref<Node> shadow = layer_->findControl("shadow")) {
        if (look_.shadowSize)
            shadow->setScale(look_.shadowSize->x / shadow->width(), look_.shadowSize->y / shadow->height());
        else
            quor::exShadow(shadow->parent());
    }
    layer_->runTimeLine(kOpenFrom, kOpenTo);
    layer_->setShown("zi", false);
    // Has to start hidden: `refreshCounters` reads this node's visibility as the sign that the
    // note has already been announced.
    layer_->setShown("zi_Copy", false);
    refreshCounters();
    // "item1" becomes `boxes_[1]`, so the number in the node's name is also the index that `pick`
    // receives.
    for (int number = 1; number <= kBoxes; ++number) {
        const Ref<Node> box = board()->child(fmt::format("item{}", number));
        box->child("open")->setVisible(false);
        for (ExtrasFace face : kFaces)
            box->child(extrasFaceNode(face))->setVisible(false);
        box->child("close")->setVisible(true);
        boxes_.push({.node = box});
    }
    layer_->after(kIntroAfter, [this] { showIntro(); });
    // The boxes go live by the clock and not by the intro's end: with the default of 2 seconds
    // that is when the intro starts.
    layer_->after(look_.boxesLive, [this] { bindBoxes(); });
}

void FreeSpinExtrasPick::showIntro() {
    const auto intro = layer_->control<Control>("pickcoins_jianbiandi");
    intro->setTouchEnabled(true);
    intro->onTouch(layer_->call([this](TouchPhase phase) {
        if (phase == TouchPhase::Ended) endIntro();
    }));
    if (!look_.countersAfterIntro) showCounters();
    layer_->after(kIntroWait, [this] { endIntro(); });
}

void FreeSpinExtrasPick::endIntro() {
    // Both the tap and the timer of `showIntro` arrive here, and the timer is not cancelled. The
    // first call sets the flag, and the later one returns.
    if (std::exchange(introOver_, true)) return;
    const auto intro = layer_->control<Control>("pickcoins_jianbiandi");
    intro->setTouchEnabled(false);
    intro->run(act::sequence(act::fadeOut(kIntroFade), act::hide()));
    if (look_.countersAfterIntro)
        layer_->after(kIntroFade, [this] { showCounters(); });
    else
        showCounters();
}

void FreeSpinExtrasPick::showCounters() {
    const Ref<Node> counters = layer_->control("zi");
    counters->setVisible(true);
    counters->setOpacity(0);
    counters->run(act::fadeIn(kCountersFade));
}

// Writes totals and not increments, so calls from quick picks may overlap without harm. The note's
// particles and sound start once a board, because the note is visible from then on.
void FreeSpinExtrasPick::refreshCounters() {
    layer_->setText("freeNum", std::to_string(outcome_->mum));
    layer_->setText("freeMul", fmt::format("{}X", outcome_->mul));
    const Ref<Node> note = layer_->control("zi_Copy");
    if (!outcome_->more || note->isVisible()) return;
    note->setVisible(true);
    if (!look_.noteParticles.empty()) addThemeParticles(theme_, note, look_.noteParticles);
    if (!look_.noteSound.empty()) theme_.playMusic(look_.noteSound);
}

void FreeSpinExtrasPick::bindBoxes() {
    for (int number = 1; number <= boxes_.size(); ++number) {
        const auto cover = boxes_[number].node->child<Control>("close");
        cover->setTouchEnabled(true);
        cover->setSwallowsTouches(false);
        cover->onTouch(layer_->call([this, number](TouchPhase phase) {
            if (phase == TouchPhase::Ended) pick(number);
        }));
    }
}

void FreeSpinExtrasPick::pick(int number) {
    Box& box = boxes_[number];
    if (picked_ >= picks_.size() || box.opened) return;
    // Advances before it reads, as the list counts from 1: the first tap takes `picks_[1]`,
    // whichever box it hit.
    const std::optional<ExtrasFace> face = picks_[++picked_];
    // A value that names no face leaves its box closed.
    if (!face) return;
    // Set at the tap and not when the cover goes, so a second tap on the same box in that half
    // second is refused.
    box.opened = true;
    if (!look_.tapSound.empty()) theme_.playMusic(look_.tapSound);
    const Ref<Node> cover = box.node->child("close");
    addSpineAnimation(
        box.node,
        {.path = theme_.getPic(look_.clickClip), .position = cover->position(), .scale = look_.clickClipScale});
    if (!look_.clickSound.empty()) theme_.playMusic(look_.clickSound);
    layer_->after(kCoverAfter, [this, number, face] { openPicked(number, *face); });
    // True for one tap only, since later ones are refused at the top.
    if (picked_ == picks_.size()) layer_->after(kRevealAfter, [this] { revealLeft(); });
}

void FreeSpinExtrasPick::openPicked(int number, ExtrasFace face) {
    const Ref<Node> box = boxes_[number].node;
    box->child("close")->run(act::fadeOut(kCoverFade));
    const Ref<Node> shown = box->child(extrasFaceNode(face));
    shown->setVisible(true);
    shown->setOpacity(0);
    shown->run(act::fadeIn(kFaceFade));
    box->child("open")->setVisible(true);
    // The tally grows as the face appears, not at the tap, and the counters follow half a second
    // later.
    outcome_->add(face);
    layer_->after(kCountersAfter, [this] { refreshCounters(); });
}

// Shows what the other boxes held, dimmed and greyed. These faces are never added to `outcome_`.
void FreeSpinExtrasPick::revealLeft() {
    if (!look_.revealSound.empty()) theme_.playMusic(look_.revealSound);
    int next = 0;
    for (Box& box : boxes_) {
        if (box.opened) continue;
        // Counts the closed boxes, not all of them: with boxes 2 and 5 picked, the first three
        // left values go to boxes 1, 3 and 4.
        if (++next > left_.size()) break;
        const std::optional<ExtrasFace> face = left_[next];
        if (!face) continue;
        box.opened = true;
        if (look_.revealShowsOpen) box.node->child("open")->setVisible(true);
        box.node->child("close")->run(act::fadeTo(kRevealFade, look_.revealCoverOpacity));
        const Ref<Node> shown = box.node->child(extrasFaceNode(*face));
        shown->setVisible(true);
        shown->setOpacity(0);
        const auto grey = static_cast<std::uint8_t>(look_.revealGrey);
        shown->setColor({grey, grey, grey});
        shown->run(act::fadeTo(kRevealFade, look_.revealFaceOpacity));
    }
    // Both delays run from this moment, so the defaults of 2 and 2.3 leave the closing frames 0.3
    // seconds before the board is removed.
    layer_->after(look_.closeAfter, [this] { layer_->runTimeLine(kCloseFrom, kCloseTo); });
    layer_->after(look_.endAfter, [this] { close(); });
}

// The board goes first, so `done` runs with the screen clear and can already read the final
// `outcome_`.
void FreeSpinExtrasPick::close() {
    layer_->removeFromParent();
    if (done_) done_.take()();
}

ExtrasFreeSpinDialog::ExtrasFreeSpinDialog(ThemeControl& control, FreeSpinConfig config, std::string_view startNode)
    : BaseFreespinDialog(control, std::move(config)), startNode_(startNode) {}

// The chosen screen takes the start screen's name, so that the dialog's button and count are its own.
void ExtrasFreeSpinDialog::loadControls() {
    if (startNode_ != "node_start")
        if (const Ref<Node> chosen = findControl(startNode_)) {
            // The plain screen gives up its name first, so that the two do not share it. If the
            // layout lacks the chosen node, nothing is renamed and the plain screen serves.
            if (const Ref<Node> plain = findControl("node_start")) plain->setName("unUse");
            chosen->setName("node_start");
        }
    BaseFreespinDialog::loadControls();
}

}
