#pragma once

// A card that turns half round about its upright axis and shows its other face.

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

struct CardFlip {
    /// The first leg turns by this many degrees, the second the rest of the way to 180.
    double firstLeg = 90;
    double legTime = 0.5;
    /// The card fades out during the second leg, and stands unturned at the end.
    bool fadesOut = false;
};

/// `turned` runs between the two legs, where the face is to change; `done` when the card has come round.
void flipCard(Node& card, const CardFlip& flip, Callback<> turned, Callback<> done = {});

/// A pick of one of a few cards, which shows a value that was fixed beforehand. The other cards then show decoys.
class CardPick : public Object {
public:
    struct Rules {
        /// The values that the cards may show. The decoys are drawn from these, and differ from the chosen value.
        List<int> values;
        /// Of the turn of each card, by its number.
        List<double> firstLegs;
        /// Between the turn and the decoys.
        double decoysAfter = 0.5;
        double decoyFade = 0.2;
        /// A decoy is tinted as it changes.
        std::optional<Color> decoyTint = {};
    };

    CardPick(Rules rules, int chosenValue) : rules_(std::move(rules)), value_(chosenValue) {}

    /// Only the first pick counts. `showFace` puts the value's face on the card as it turns; `showDecoy` gives a
    /// decoy card its value, while the card is faded out. `done` runs once the decoys are shown.
    bool pick(int card, const List<Ref<Node>>& cards, Callback<void(Node&, int)> showFace,
              Callback<void(Node&, int)> showDecoy, Callback<> done);
    bool hasPicked() const { return picked_; }

private:
    void showDecoys(int chosen, const List<Ref<Node>>& cards, Callback<void(Node&, int)> showDecoy);

    const Rules rules_;
    const int value_;
    bool picked_ = false;
};

}
