#pragma once

#include "engine/Node.h"
#include "engine/layout/Rig.h"

#include <string>
#include <vector>

namespace platform {

/// A figure with named animations, from a file (docs/layout-format.md): `add<Clip>("wild/spine.json")`.
/// It plays without actions, so stopping actions leaves it running.
class Clip : public Node {
public:
    /// A missing file is reported and a damaged one logged; both leave the node empty.
    explicit Clip(std::string_view file);
    /// For a file that another one includes.
    Clip(std::string_view file, BuildBudget& budget);

    /// Replaces what plays on the track; a higher track has the last word. One that does not loop stays on its last
    /// frame. An unknown animation is reported and completes on the next frame, so that nobody waits for it in vain.
    void play(std::string_view animation, bool loop = false, int track = 0);
    /// Leaves the figure as it stands.
    void stop();
    /// Undoes all that animations have changed.
    void setToSetupPose();
    /// 0 freezes the clip.
    void setTimeScale(double scale) { timeScale_ = scale; }
    double timeScale() const { return timeScale_; }
    /// Called at the end of an animation, and of each of its loops. It may also take no argument.
    void onComplete(Callback<void(const std::string& animation)> handler) { completed_ = std::move(handler); }

    const std::string& file() const { return file_; }
    bool hasAnimation(std::string_view animation) const { return find(animation) != nullptr; }
    /// Seconds at a time scale of 1; 0 for an unknown animation.
    double duration(std::string_view animation) const;
    /// What was played last on the track, ended or not; empty when nothing was.
    std::string animation(int track = 0) const;
    /// Whether an animation that does not loop still plays on one of its tracks, towards its end.
    bool playsToAnEnd() const;
    /// Whether whoever plays it takes it away once it has played, rather than leave it standing at its last frame. A
    /// figure goes unless its maker says it stays, as the widgets beside it have always taken it.
    bool goesWhenPlayed() const { return goesWhenPlayed_; }
    void setGoesWhenPlayed(bool goes) { goesWhenPlayed_ = goes; }
    /// Stands the figure as its animations leave it: those that do not loop at their last frame, those that loop where
    /// they are. `poseAsItPlays` stands it back; both leave the frames where they are.
    void poseAtTheEnd() const;
    void poseAsItPlays() const { pose(); }

    /// Holds for all of its pictures.
    void setBlend(Blend blend) override;
    NodeInfo describe() const override;

protected:
    void onStep(double dt) override;

private:
    struct Playback {
        int track = 0;
        std::string name;
        const Animation* animation = nullptr;
        bool loop = false;
        double frame = 0;
        bool ended = false;

        /// True when it has come to the end of its animation.
        bool advance(double frames);
    };

    const Animation* find(std::string_view animation) const;
    void pose() const;

    std::string file_;
    Rig rig_;
    /// By track.
    std::vector<Playback> playbacks_;
    double timeScale_ = 1;
    Callback<void(const std::string&)> completed_;
    bool goesWhenPlayed_ = true;
};

}
