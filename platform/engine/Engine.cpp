/*
 * Runs the frame loop and owns what it needs: scheduler, actions, textures, fonts, scenes and the
 * surface. `step` moves time on and ends with the change of scene, while `render` draws the
 * running scene and presents it if a new frame was drawn. `stack_` holds the scenes wanted and
 * `running_` the one entered; they may differ until `changeScene` brings them together.
 */
#include "engine/Engine.h"

#include "core/Error.h"
#include "core/Runtime.h"
#include "engine/ActionRunner.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "engine/text/FontCache.h"
#include "shell/Shell.h"

#include <fstream>
#include <typeinfo>

namespace platform {

using Output = EngineOptions::Output;

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), textures_(std::make_unique<TextureCache>(options_.output != Output::None)),
      fonts_(std::make_unique<FontCache>()), actions_(std::make_unique<ActionRunner>()) {
    // A window opens at once; otherwise the surface waits until something is drawn.
    if (options_.output == Output::Window) surface();
}

// The scenes go without leaving: to the client this is the end of its process.
Engine::~Engine() {
    stack_.clear();
    running_.reset();
    destroyRetired();
    // Pending calls may hold nodes too.
    scheduler_ = {};
    events_ = {};
    actions_ = std::make_unique<ActionRunner>();
    fonts_ = std::make_unique<FontCache>();
    // Dropping the calls, events and actions above may have let go of further nodes.
    destroyRetired();
}

void Engine::step() {
    scheduler_.beginFrame();
    actions_->beginFrame();
    Runtime::current().beginFrame();
    if (Shell::exists()) Shell::current().poll();
    scheduler_.advance(Clock::kFrameTime);
    actions_->advance(Clock::kFrameTime);
    endFrame();
}

void Engine::endFrame() {
    // Done after the scheduler and actions have advanced, so a scene is not swapped in the middle
    // of their work.
    changeScene();
    Runtime::current().endFrame();
    if (!textures_->isReleaseWanted()) return;
    // Fonts first, as they hold pictures.
    fonts_->releaseUnused();
    destroyRetired();
    textures_->endFrame();
}

void Engine::render() {
    if (options_.output == Output::None) return;
    // Counts every call with an output, `framesDrawn_` just those that drew something new.
    ++framesShown_;
    // What is on the screen is still right.
    if (!drawFrame(std::exchange(redrawWanted_, false), true)) return;
    ++framesDrawn_;
    surface_->present();
}

bool Engine::drawFrame(bool evenIfUnchanged, bool live) {
    Renderer& renderer = surface().renderer();
    bool drawn = false;
    renderer.atlas().setLive(live);
    guarded([&] {
        textures_->uploadFetched(renderer.atlas());
        const Size frame = frameSize(), design = designSize();
        // Glyphs are prepared at pixels per design unit: a frame 1920 wide for a design of 960
        // gives 2. This comes before the drawing that uses them.
        fonts_->prepareGlyphs(renderer.atlas(), {frame.width / design.width, frame.height / design.height});
        drawn = renderer.drawFrame(running_.get(), frameSize(), designSize(), evenIfUnchanged);
        fonts_->endFrame();
    });
    drawCalls_ = renderer.drawCalls();
    return drawn;
}

void Engine::runScene(NodeArg scene) {
    // Keeps the scene alive over the pop, in case it is the top of the stack itself.
    Owned<Node> held(&*scene);
    if (!stack_.empty()) stack_.pop_back();
    pushScene(held);
}

void Engine::pushScene(NodeArg scene) {
    if (scene->parent()) fail("a scene cannot have a parent");
    stack_.emplace_back(&*scene);
    textures_->sceneComing();
    // The first scene is entered at once; later ones wait for the end of the step.
    if (!running_) changeScene();
}

void Engine::popScene() {
    // The last scene stays on the stack, and popping it quits instead.
    if (stack_.size() > 1) {
        stack_.pop_back();
        textures_->sceneComing();
    } else {
        quit();
    }
}

void Engine::changeScene() {
    // A scene pushed and popped within one step leaves the running one untouched.
    if (stack_.empty() || stack_.back().get() == running_.get()) return;
    // Touch and keyboard are released before the old scene exits.
    input_.cancelTouch();
    input_.detachKeyboard();
    if (running_) running_->exit();
    running_ = Owned<Node>(stack_.back().get());
    running_->enter();
    running_->finishEnter();
    // Through the reference, `typeid` gives the scene's own class rather than `Node`.
    const Node& entered = *running_;
    textures_->sceneChanged(typeid(entered).name());
}

Size Engine::frameSize() const {
    return surface_ ? surface_->pixelSize() : options_.frameSize;
}

void Engine::setTitle(const std::string& title) {
    // Kept for a surface that is made later.
    options_.title = title;
    if (surface_) surface_->setTitle(title);
}

void Engine::setForeground(bool foreground) {
    // Being told the same state twice does nothing, so audio, shell and listeners see just the
    // changes.
    if (std::exchange(foreground_, foreground) == foreground) return;
    redrawWanted_ = true;
    input_.cancelTouch();
    audio_.setSuspended(!foreground);
    if (Shell::exists()) foreground ? Shell::current().enterForeground() : Shell::current().enterBackground();
    events_.dispatch(foreground ? kEnterForegroundEvent : kEnterBackgroundEvent);
}

Image Engine::capture() {
    // Draws even if nothing changed, and makes the surface if there is none yet, which the read
    // below relies on.
    drawFrame(true, false);
    // The window's buffer now holds this frame, not the one shown.
    redrawWanted_ = true;
    return surface_->renderer().readPixels();
}

bool Engine::screenshot(const std::string& file) {
    const std::string png = capture().toPng();
    std::ofstream stream(file, std::ios::binary);
    // The flush brings out write errors before success is reported.
    if (!png.empty() && (stream << png).flush()) return true;
    logLine(LogLevel::Error, "cannot write the screenshot " + file);
    return false;
}

std::vector<VisibleNode> Engine::visibleNodes() const {
    std::vector<VisibleNode> nodes;
    // Without a running scene the list is empty.
    if (running_)
        running_->walk([&](Node& node) { nodes.push_back({node, node.path(), node.worldBox(), node.describe()}); });
    return nodes;
}

Surface& Engine::surface() {
    if (!surface_)
        surface_ = std::make_unique<Surface>(options_.output == Output::Window, options_.frameSize, options_.title);
    return *surface_;
}

}
