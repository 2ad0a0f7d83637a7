#pragma once

#include "engine/Node.h"

namespace casino {

/// Holds a still copy of a symbol that came to rest just below a reel, cut where the reel's own cells are: on a
/// tablet the spare cells below the window stay out of sight, and so must the part of the copy that hangs below it.
class CutLikeTheCells final : public Node {
public:
    explicit CutLikeTheCells(Ref<Node> cells) : cells_(std::move(cells)) {}

    std::optional<Rect> clipArea() const override { return cells_ ? cells_->clipArea() : std::nullopt; }

private:
    Ref<Node> cells_;
};

}
