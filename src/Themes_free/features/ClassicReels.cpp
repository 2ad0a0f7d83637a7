/*
 * Rolls three reels by moving each reel's node down a row at a time and recycling its lowest
 * sprite to the top. roll stores the stops and starts the reels; toRoll dips a quarter row, step
 * calls itself until the stop's faces are in place, and settle takes the dip back. A blank stop
 * rests half a row lower, and needAdjust carries that offset into the next roll, where one step
 * removes it.
 */
#include "Themes_free/features/ClassicReels.h"

#include "Model/Theme/Theme.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Sprite.h"

#include <cmath>

namespace casino {

namespace {

constexpr double kQuarterDown = 0.04, kStepTime = 0.06, kSettleTime = 0.08;
constexpr double kPulseUp = 0.2666, kPulseDown = 0.2334;

}

void ClassicReels::build(Theme& theme, Node& holder, const std::array<std::array<int, kSprites>, kReels>& faces) {
    theme_ = &theme;
    owner_ = Ref<Node>(&holder);
    // With a pitch of 105 the window spans -52.5 to 262.5 and shows the sprites at 0, 105 and 210.
    // The fourth, at 315, waits hidden above.
    const Ref<ClipRect> window =
        holder.add<ClipRect>(Rect{0, -look_.rowPitch / 2, look_.reelWidth * kReels, look_.rowPitch * 3});
    for (int col : range(1, kReels)) {
        Reel reel{.node = window->add<Node>({.position = {look_.reelWidth * (col - 0.5), 0}})};
        for (int index : range(1, kSprites))
            reel.items.push(reel.node->add<Sprite>({.position = {0, look_.rowPitch * (index - 1)}},
                                                   look_.picture(faces[col - 1][index - 1])));
        reels_.push(std::move(reel));
    }
}

int ClassicReels::filler(int col, int index) const {
    const List<int>& strip = look_.fillers[col - 1];
    // The index counts from 0 and the list from 1: in a strip of 48, index 47 reads the last entry
    // and 48 the first again.
    return strip[index % strip.size() + 1];
}

void ClassicReels::roll(const Value& spin) {
    for (int col : range(1, kReels)) {
        reels_[col].stop = getSpinDataByCol(spin[col]);
        toRoll(col);
    }
}

void ClassicReels::toRoll(int col) {
    Reel& reel = reels_[col];
    reel.steps = 0;
    reel.randIndex = 0;
    reel.node->stopAllActions();
    reel.node->run(
        act::sequence(act::moveBy(kQuarterDown, {0, -look_.rowPitch / 4}), owner_->call([this, col] { step(col); })));
}

// The reel moves down a row, and its lowest symbol goes round to the top with the next face.
void ClassicReels::step(int col) {
    Reel& reel = reels_[col];
    // With 24 filler steps and 3 per reel, reel 1 runs 27 fillers, its stop in steps 28 to 30 and
    // a last step 31. Each further reel takes three steps more, so the reels stop from left to
    // right.
    const int fillers = look_.fillerSteps + look_.fillerPerReel * col;
    const int index = ++reel.steps;
    const bool clearsOffset = reel.needAdjust && index == fillers + 3;
    // After a blank stop the reel starts half a row low. Half a move here, followed by the usual
    // full row back up, leaves it a quarter row low like the others.
    const double distance = clearsOffset ? look_.rowPitch / 2 : look_.rowPitch;
    reel.node->run(
        act::sequence(act::moveBy(kStepTime, {0, -distance}), owner_->call([this, col, index, fillers, clearsOffset] {
            Reel& turning = reels_[col];
            if (clearsOffset) turning.needAdjust = false;
            int face = 0;
            // The step after the three stop faces adds one more filler on top, which brings the
            // faces down to the visible rows with the second on the pay line.
            if (index <= fillers || index > fillers + 3) {
                face = filler(col, turning.randIndex++);
            } else {
                face = turning.stop.ids[index - fillers - 1];
                // A stop id of 0 has no face of its own and takes the next filler.
                if (face == 0) face = filler(col, turning.randIndex++);
            }
            const Ref<Sprite> lowest = turning.items.front();
            turning.items.removeAt(1);
            turning.items.push(lowest);
            lowest->setPicture(look_.picture(face));
            for (int at : range(1, kSprites))
                turning.items[at]->setY(look_.rowPitch * (at - 1));
            // The sprites have just dropped a row within the node, so raising the node by a row
            // keeps the picture from jumping.
            turning.node->setY(turning.node->y() + look_.rowPitch);
            if (index < fillers + 4)
                step(col);
            else
                settle(col);
        })));
}

void ClassicReels::settle(int col) {
    Reel& reel = reels_[col];
    theme_->playReelStopMusic(col, {});
    if (!reel.stop.blank) {
        reel.node->run(act::moveBy(kSettleTime, {0, look_.rowPitch / 4}));
        return;
    }
    // Down half a row and up a quarter, from a quarter low, ends half a row low, with the pay line
    // between two faces.
    reel.needAdjust = true;
    reel.node->run(act::sequence(act::moveBy(kSettleTime, {0, -look_.rowPitch / 2}),
                                 act::moveBy(kSettleTime, {0, look_.rowPitch / 4})));
}

void ClassicReels::blink(double seconds) {
    for (Reel& reel : reels_) {
        const Ref<Sprite> line = reel.items[2];
        const Ref<Sprite> glow = reel.node->add<Sprite>({.position = line->position(), .z = 1}, line->picture());
        glow->setBlend(Blend::Additive);
        glow->setOpacity(0);
        // A pulse takes 0.5 seconds, so 3 seconds make six; other lengths are rounded to whole
        // pulses.
        glow->run(act::sequence(act::repeat(act::sequence(act::fadeTo(kPulseUp, 240), act::fadeTo(kPulseDown, 0)),
                                            static_cast<int>(std::lround(seconds / (kPulseUp + kPulseDown)))),
                                act::removeSelf()));
    }
}

}
