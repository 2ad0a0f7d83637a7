/*
 * Lays out a text and a button in a menu, sizes the layer around them and centres it. The button
 * leads to hide, which calls the event while the dialog is still in the scene.
 */
#include "UI/Dialog/Dialog.h"

#include "UI/common/Widget.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "engine/TextMenu.h"
#include "engine/TextureCache.h"

namespace casino {
namespace {

constexpr double kPadding = 30;

}

Dialog::Dialog(std::string_view text, Callback<> event, std::string_view buttonText)
    : ColorLayer(Widget::LayerColor), event_(std::move(event)) {
    setName("Dialog");
    const auto menu = add<TextMenu>();
    const auto label = menu->addItem(text);
    label->setAlignment(TextAlign::Center);
    label->setMaxLineWidth(quor::resSize.width - 2 * kPadding);
    btn_ = menu->addItem(buttonText, call([this] { hide(); }));
    btn_->setName("btn");
    menu->alignVertically();

    // The text wraps at the screen width less 60 and 30 is added here, so a wrapped text leaves 30
    // of the width free.
    setSize({label->width() + kPadding, label->height() + btn_->height() + kPadding});
    menu->setPosition(size().center());
    setPosition(quor::layoutCenter() - size().center());
}

void Dialog::setBtn(std::string_view text) {
    btn_->setText(text);
}

void Dialog::show() {
    engine().runningScene()->addChild(this, 0);
}

void Dialog::hide() {
    // The event is taken out before it runs, so another hide() cannot call it again.
    event_.take()();
    removeFromParent();
    engine().textures().releaseUnused();
}

}
