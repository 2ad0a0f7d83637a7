#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Button;
class Label;
class Progress;
class Sprite;
}

namespace casino {

/// One standings row of the tournament panel.
class TourPanelInfoView final : public Node {
public:
    /// Absent hides the row.
    void setData(const Value& entry, bool self);
    void setStars(std::int64_t stars);

    Ref<Sprite> star;

protected:
    void init() override;

private:
    Ref<Sprite> background_;
    Ref<Node> head_;
    Ref<Label> stars_, rank_;
};

/// The drawer of prize tiers.
class TourMoreView final : public Node {
public:
    void setData(const Value& prizes);
    void switchMore(bool open);

protected:
    void init() override;

private:
    Ref<Node> content_;
    std::vector<Ref<Label>> prizes_;
};

/// The panel that slides up over the left of a tournament's machine: time, pool, standings and prizes.
class TourPanel final : public Node {
public:
    static constexpr double kSlide = 294;

    void setData(const Value& status);
    void setTotalTime(double seconds) { totalTime_ = seconds; }
    void updateTimeLabel(double seconds);
    void setSelfStars(std::int64_t stars);
    void switchClicked();
    bool isVisible() const { return visible_; }

    std::vector<Ref<TourPanelInfoView>> users;
    Ref<TourPanelInfoView> selfInfo;
    Ref<TourMoreView> morePanel;

protected:
    void init() override;

private:
    void switchMore();

    Ref<Node> body_;
    Ref<Button> tab_, more_;
    Ref<Label> time_, pool_;
    Ref<Progress> bar_;
    std::optional<double> totalTime_;
    Value data_;
    bool visible_ = false;
    bool moreVisible_ = false;
};

}
