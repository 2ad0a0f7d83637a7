#pragma once

#include "Prelude.h"

namespace platform {
class Button;
class Node;
class Sprite;
}

namespace casino {

class NumberFont;

/// The art generation in force, and what the footer and the classic footer both build from it.
struct FooterArt {
    static FooterArt current();

    bool isSecondGeneration = false;
    /// "footer/", or "newfooter/" where the second generation had to be downloaded.
    std::string folder;

    std::string layout() const { return folder + "footer/footer"; }
    std::string buttonFolder() const { return folder + "footer/"; }

    /// The bet per line, which the second generation keeps hidden.
    Ref<NumberFont> addBetLabel(Node& layout) const;
    Ref<NumberFont> addTotalBetLabel(Node& layout) const;
    /// Second generation: centres the background and puts the layout's idle lights out.
    void adjustLayout(Node& layout) const;
    /// Empty in the first generation.
    Ref<Sprite> addSpinLight(Node& spinButton) const;
};

enum class SpinLook { Spin, Stop, Auto };

void setSpinLook(Button& button, std::string_view folder, SpinLook look);

}
