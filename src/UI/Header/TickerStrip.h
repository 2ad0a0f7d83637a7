#pragma once

#include "Prelude.h"
#include "engine/widgets/Panel.h"

namespace casino {

/// The strip under the header through which announcements scroll from right to left.
///
/// A message is segments separated by "|". "TEXT#r,g,b" or "TEXT#r,g,b,size" is a text, "L:1" a coin; any other is
/// passed over.
class TickerStrip final : public Panel {
public:
    static constexpr int kTag = 100;

    explicit TickerStrip(std::string_view background);

    /// `madeRoom` is called when the next message may follow.
    void addAMessage(std::string_view message, Callback<> madeRoom);
    bool isEmpty() const { return background_->childCount() == 0; }

private:
    Ref<Node> background_;
};

}
