#pragma once

#include "Prelude.h"
#include "engine/Layer.h"
#include "engine/layout/Layout.h"

namespace platform {
class Control;
}

namespace casino {

struct Opening {
    /// By default the panel keeps its own.
    std::optional<int> z = {};
    /// The seconds in which `root` grows.
    double time = 0.3;
};

/// The base of every panel, dialog, icon and board that is drawn from a layout file; see docs/adding-a-screen.md.
///
/// `create` loads the layout and calls `loadControls` once the subclass's constructor has run. A panel is modal unless
/// it overrides `addLayoutNodeEventListener`.
class LayoutNode : public Layer {
public:
    static constexpr int kMaskOpacity = 200;
    /// Above the header and the footer and their pop-ups.
    static constexpr int kFrontZ = 100;
    /// Brings a layout that is drawn for 1280 x 720 to the design size.
    static constexpr double kLargeArtScale = 0.625;

    /// The ending of the layout's file may be left out. Without a path the panel stays blank and takes no touches.
    explicit LayoutNode(std::string_view layoutPath = {});

    /// Whether the layout's pack has come.
    static bool hasLayout(std::string_view layoutPath);

    // Opening and closing.

    void addToScene(std::optional<int> z = {});
    /// Pops `root` in over the layout's own "shadow", or else over a mask. A panel without a parent joins the scene.
    void popIn(const Opening& opening = {});
    /// Pops `root` out, then calls `event` and removes the panel. Only the first call counts.
    void popOut();
    /// The same for a panel that closes by frames of its timeline, while the mask fades.
    void closeByTimeLine(int from, int to);
    /// Calls `event` and removes the panel.
    virtual void hide();

    // Controls. A name is looked up at any depth, nearest first; "list/title" is the child "title" of such a "list".

    /// Throws when the layout has no such T.
    template <class T = Node>
    Ref<T> control(std::string_view path) const {
        const auto [start, rest] = splitPath(path);
        return rest.empty() ? node->descendant<T>(start) : node->descendant(start)->child<T>(rest);
    }
    /// For a control that only some versions of the art have.
    template <class T = Node>
    Ref<T> findControl(std::string_view path) const {
        return lookUp(path).as<T>();
    }

    /// Of a label, or a button's title.
    void setText(std::string_view path, std::string_view text);
    /// Of a sprite, or a button's normal picture.
    void setPicture(std::string_view path, std::string_view picture);
    void setShown(std::string_view path, bool shown);
    /// Whether a widget answers touches; its look stays.
    void setTouchable(std::string_view path, bool touchable);

    // Input. Handlers belong to the panel and fall silent once it has begun to close.

    /// The standard button, with click sound and press feedback. A plain picture works too. Returns the control.
    template <class F>
    Ref<Node> onClick(std::string_view path, F&& handler) {
        return bindClick(path, call(std::forward<F>(handler)));
    }
    /// A widget without sound or feedback of ours.
    template <class F>
    Ref<Node> onRelease(std::string_view path, F&& handler) {
        return bindRelease(path, call(std::forward<F>(handler)));
    }
    /// Hears the back key while this is the topmost screen that asks for it.
    template <class F>
    void onBack(F&& handler) {
        bindBack(call(std::forward<F>(handler)));
    }
    /// Hears the end of each touch that no control of the panel has taken.
    template <class F>
    void onTapAnywhere(F&& handler) {
        bindTapAnywhere(call(std::forward<F>(handler)));
    }
    /// Makes the back key do nothing while the panel is up.
    void blockBackKey();

    void addTouchEvent(Ref<Control> widget, Callback<> onEnded);
    /// Makes the middle of a plain node tappable.
    void addTouchEventToPic(NodeArg picture, Callback<> onTap);
    /// Makes all of a plain node tappable.
    void addNormalTouchEventToPic(NodeArg picture, Callback<> onTap);

    /// Keeps every touch from what lies beneath, also while the panel is hidden.
    virtual void addLayoutNodeEventListener();

    // The dimming mask.

    void showMask(double duration = 0.5, int opacity = kMaskOpacity, Vec2 position = {});
    /// The mask's anchor, not its corner, stands at the position.
    void showMaskWithAnchor(double duration, int opacity, Vec2 position, std::optional<Vec2> anchor);
    /// Still covers the screen when the panel is scaled or moved.
    virtual void showBiggerMask(double duration = 0.5, int opacity = kMaskOpacity);
    void fadeMask(double duration, int opacity);
    void hideMask(double duration = 0.5);

    // The layout's timeline. Earlier runs go on under a new one until `stopTimeLines`.

    /// Returns the seconds of one pass.
    double runTimeLine(int from, int to, bool loop = false, double speed = 1);
    double loopTimeLine(int from, int to) { return runTimeLine(from, to, true); }
    /// Shows one frame and stays there.
    void runTimeLine(int frame);
    void pauseTimeLine();
    void stopTimeLines() { node->stopAllActions(); }
    static constexpr double frameSeconds(int frames) { return frames / 60.0; }

    /// The loaded layout.
    Ref<Layout> node;
    /// What pops in and out: the layout's "root", unless `loadControls` chooses another.
    Ref<Node> root;
    /// The caller's close event.
    Callback<> event;
    bool isHiding = false;

protected:
    void init() override;
    /// Loads a layout into a panel that was constructed without one.
    void init(std::string_view path);
    /// Loads the sheets that the layout needs.
    virtual void loadPlist() {}
    /// Looks up the controls and binds the buttons.
    virtual void loadControls() {}

    /// The guard of an animated `hide`: true the first time only.
    bool beginHiding() { return !std::exchange(isHiding, true); }

    std::string layoutPath;
    Ref<TouchListener> nodeEventListener;
    Ref<ColorLayer> LayoutNodeMask;
    Ref<Timeline> currentTimeLine;

private:
    struct SplitPath {
        std::string_view start;
        std::string_view rest;
    };

    static SplitPath splitPath(std::string_view path);
    Ref<Node> lookUp(std::string_view path) const;
    Callback<> whileOpen(Callback<> handler);
    Ref<Node> bindClick(std::string_view path, Callback<> handler);
    Ref<Node> bindRelease(std::string_view path, Callback<> handler);
    void bindBack(Callback<> handler);
    void bindTapAnywhere(Callback<> handler);

    /// As `loadControls` left it.
    double rootScale_ = 1;
};

}
