#pragma once

#include "Prelude.h"
#include "engine/Layer.h"
#include "engine/widgets/Control.h"

namespace casino {

/// The base of every scene. Content goes into `layer()`. An override of `onEnter` or `onExit` calls the base.
class Scene : public SceneNode {
public:
    Scene();

    /// `quor::scene()` as a Scene; empty when it is none.
    static Ref<Scene> current();

    Ref<Node> layer() const { return layer_; }
    /// The layer above the reels, in scenes that have one.
    virtual Ref<Node> tempLayer() const { return {}; }
    void addNode(NodeArg node, int z = 0) { layer_->addChild(node, z); }

    /// Replaces the running scene at the end of the frame.
    void run();
    using SceneNode::run;
    void push();
    /// Back to the scene beneath.
    void pop();

    /// The connection-lost dialog has come up.
    virtual void onPause() {}

    /// "LobbyScene", "PlayScene"; empty for scenes that nobody asks about.
    std::string sceneName;

protected:
    void onEnter() override;
    void onExit() override;
    virtual void onTransitionFinish() {}
    /// Sees the touches that nothing above has swallowed. False for `Began` passes the touch up.
    virtual bool onTouchEvent(const Touch&, TouchPhase) { return true; }

private:
    void onEnterFinished() final { onTransitionFinish(); }
    void listenToTouches();

    Ref<Node> layer_;
    Ref<TouchListener> touchListener_;
};

}
