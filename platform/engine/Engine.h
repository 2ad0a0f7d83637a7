#pragma once

#include "core/Current.h"
#include "engine/EventBus.h"
#include "engine/Input.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "engine/audio/Audio.h"
#include "engine/layout/LayoutCache.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ActionRunner;
class FontCache;
class Image;
class Surface;
class TextureCache;

struct EngineOptions {
    enum class Output {
        Window,
        /// Draws without a display.
        Offscreen,
        /// `render` does nothing; a screenshot is still drawn on demand.
        None,
    };

    Output output = Output::None;
    /// In pixels.
    Size frameSize{1280, 720};
    Size designSize{800, 450};
    std::string title = {};
};

/// A node as tools see it.
struct VisibleNode {
    Ref<Node> node;
    std::string path;
    /// In the world.
    Rect box;
    NodeInfo info;
};

/// Runs the scenes. It needs a Runtime, and for pictures and fonts a Shell; both must outlive it.
class Engine : public Current<Engine> {
public:
    /// Throws when a window is asked for and cannot be had.
    explicit Engine(EngineOptions options = {});
    ~Engine();

    /// One whole frame of 1/60 s, without drawing: posted calls, the shell's news, timers, actions and updates,
    /// a change of scene, and the destruction of what was removed.
    void step();
    /// Draws the frame, unless it would come out as the one on the screen.
    void render();
    /// Draws the next frame whatever it holds, as when the window has been covered.
    void redrawNextFrame() { redrawWanted_ = true; }
    /// Steps and draws in real time, with input from the window, until it is closed or `quit` is called, or for as
    /// many seconds as are given.
    void runLoop(std::optional<double> seconds = {});
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    // Changes of scene land at the end of the frame; only the very first scene enters at once.

    /// Replaces the running scene, if there is one.
    void runScene(NodeArg scene);
    /// The scene beneath leaves, but keeps its nodes and actions until it is back.
    void pushScene(NodeArg scene);
    /// Popping the last scene quits.
    void popScene();
    Ref<Node> runningScene() const { return running_; }

    /// The design area is stretched to fill the window exactly; its units are the world's.
    Size designSize() const { return options_.designSize; }
    void setDesignSize(Size size) { options_.designSize = size; }
    /// In pixels.
    Size frameSize() const;
    void setTitle(const std::string& title);

    /// Minimising and restoring the window do this. A change tells the shell and sends the event of "EventBus.h".
    void setForeground(bool foreground);
    bool isForeground() const { return foreground_; }

    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    EventBus& events() { return events_; }
    TextureCache& textures() { return *textures_; }
    FontCache& fonts() { return *fonts_; }
    LayoutCache& layouts() { return layouts_; }
    ActionRunner& actions() { return *actions_; }
    const EngineOptions& options() const { return options_; }

    // For tools and tests.

    /// Draws the frame and reads it back ("engine/Image.h"). Throws when no drawing context can be had.
    Image capture();
    /// Writes the frame as a PNG; false, with a log line, when that fails.
    bool screenshot(const std::string& file);
    /// Of the frame drawn last.
    int drawCalls() const { return drawCalls_; }
    /// Frames brought up to date on the screen so far, and those of them that had to be drawn; steps that the loop
    /// could not keep up with are neither.
    std::int64_t framesShown() const { return framesShown_; }
    std::int64_t framesDrawn() const { return framesDrawn_; }
    int liveNodes() const { return Node::liveCount(); }
    /// In drawing order.
    std::vector<VisibleNode> visibleNodes() const;
    /// The window or offscreen buffer, made on first use.
    Surface& surface();

private:
    void changeScene();
    void endFrame();
    /// A live frame leaves out pictures whose pixels have yet to arrive.
    bool drawFrame(bool evenIfUnchanged, bool live);

    EngineOptions options_;
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontCache> fonts_;
    LayoutCache layouts_;
    Audio audio_{options_.output == EngineOptions::Output::Window ? Audio::Backend::Device : Audio::Backend::Null};
    std::unique_ptr<ActionRunner> actions_;
    Scheduler scheduler_;
    EventBus events_;
    Input input_{*this};
    std::vector<Owned<Node>> stack_;
    Owned<Node> running_;
    int drawCalls_ = 0;
    std::int64_t framesShown_ = 0;
    std::int64_t framesDrawn_ = 0;
    bool redrawWanted_ = true;
    bool foreground_ = true;
    bool quitRequested_ = false;
};

/// The current engine.
inline Engine& engine() {
    return Engine::current();
}

}
