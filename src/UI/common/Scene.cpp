/*
 * Ties a scene to the engine's scene stack and to the shared stage. Entering shifts the scene by
 * the stage's horizontal margin, hooks up touches and makes it the current scene; leaving clears
 * the timers grouped under it and releases unused textures. An override that skips the base loses
 * these steps.
 */
#include "UI/common/Scene.h"

#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"

namespace casino {

Scene::Scene() {
    quor::initFrame();
    setSize(quor::winSize());
    layer_ = add<Layer>();
}

Ref<Scene> Scene::current() {
    return quor::scene().as<Scene>();
}

void Scene::run() {
    engine().runScene(this);
}

void Scene::push() {
    engine().pushScene(this);
}

void Scene::pop() {
    engine().popScene();
}

void Scene::onEnter() {
    setX(quor::winFixX());
    // A scene can be entered more than once, and a second listener would report each touch twice.
    if (!touchListener_) listenToTouches();
    quor::setScene(this);
}

void Scene::onExit() {
    TimerCallFunc::getInstance().clearGroup(*this);
    engine().textures().releaseUnused();
}

void Scene::listenToTouches() {
    const auto forward = [this](TouchPhase phase) {
        return call([this, phase](const Touch& touch) { return onTouchEvent(touch, phase); });
    };
    touchListener_ = layer_->addTouchListener({.began = forward(TouchPhase::Began),
                                               .moved = forward(TouchPhase::Moved),
                                               .ended = forward(TouchPhase::Ended),
                                               .cancelled = forward(TouchPhase::Cancelled),
                                               .swallows = false});
}

}
