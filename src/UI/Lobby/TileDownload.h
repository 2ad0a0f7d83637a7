#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Label;
}

namespace casino {

class CircleProgress;
class RoundProgress;

/// The progress of a machine's download, around the centre of its tile.
class TileDownload final : public Node {
public:
    enum class Look { Spinner, Bar, Ring };

    explicit TileDownload(Look look);

    void setPercent(int percent);

private:
    void addLabel();

    Ref<Label> downloadLabel_;
    Ref<RoundProgress> bar_;
    Ref<CircleProgress> ring_;
};

}
