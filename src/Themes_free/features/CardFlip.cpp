/*
 * Turns a card in two legs with a callback between them, and builds a one-time pick on that. The
 * chosen card flips to its fixed value, and after a pause the others fade out, change to decoys
 * and fade in.
 */
#include "Themes_free/features/CardFlip.h"

#include "Utils/Lists.h"
#include "engine/Actions.h"

namespace casino {

void flipCard(Node& card, const CardFlip& flip, Callback<> turned, Callback<> done) {
    constexpr double kHalfTurn = 180;
    // The legs always add up to 180 degrees: a first leg of 60 leaves 120 for the second, in the
    // same time.
    Action secondLeg = act::flip(flip.legTime, flip.firstLeg, kHalfTurn - flip.firstLeg);
    if (flip.fadesOut) secondLeg = act::spawn(std::move(secondLeg), act::fadeOut(flip.legTime));
    std::vector<Action> steps{act::flip(flip.legTime, 0, flip.firstLeg), std::move(turned), std::move(secondLeg)};
    if (flip.fadesOut) steps.push_back(act::flip(0, 0, 0));
    if (done) steps.emplace_back(std::move(done));
    card.run(act::sequence(std::move(steps)));
}

// The delayed steps use this object and its rules, so it must live until the decoys have been
// started.
bool CardPick::pick(int card, const List<Ref<Node>>& cards, Callback<void(Node&, int)> showFace,
                    Callback<void(Node&, int)> showDecoy, Callback<> done) {
    if (std::exchange(picked_, true)) return false;
    const Ref<Node>& chosen = cards[card];
    const auto face = [chosen, showFace, value = value_] { showFace(*chosen, value); };
    const auto decoys = [this, card, cards, showDecoy] { showDecoys(card, cards, showDecoy); };
    // The caller goes on as the decoys begin to change, while they fade.
    flipCard(*chosen, {.firstLeg = rules_.firstLegs[card]}, chosen->call(face),
             chosen->call([chosen, decoys, done, wait = rules_.decoysAfter] {
                 chosen->run(act::sequence(act::delay(wait), chosen->call(decoys), done));
             }));
    return true;
}

void CardPick::showDecoys(int chosen, const List<Ref<Node>>& cards, Callback<void(Node&, int)> showDecoy) {
    // With values 2, 3 and 5 and a chosen 3, the decoys are 2 and 5. Each is popped as it is
    // drawn, so none is dealt twice, and cards left over once the list is empty stay as they are.
    List<int> left = rules_.values;
    left.removeIf([this](int value) { return value == value_; });
    for (int index : cards.indices()) {
        if (index == chosen || left.empty()) continue;
        const int decoy = *quor::randomPop(left);
        const Ref<Node>& card = cards[index];
        const auto change = [card, decoy, showDecoy, tint = rules_.decoyTint] {
            showDecoy(*card, decoy);
            if (tint) card->setColor(*tint);
        };
        card->run(act::sequence(act::fadeOut(rules_.decoyFade), card->call(change), act::fadeIn(rules_.decoyFade)));
    }
}

}
