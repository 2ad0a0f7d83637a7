/*
 * Shows a machine's pay table as a stack of page pictures of which one is visible. open creates
 * the view and show loads the pages, connects the buttons and selects the first page. From then on
 * the arrows go through showTab, which keeps page_ in range and sets the arrows to match.
 */
#include "UI/Slot/PaytableView.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"

namespace casino {

PaytableView::PaytableView(ThemeControl& control) : LayoutNode("paytable/paytable"), ctl_(control) {}

void PaytableView::open(ThemeControl& control) {
    create<PaytableView>(control)->show();
    LoginControl::getInstance().addLog("K0D");
}

void PaytableView::show() {
    root = control("tuo");
    const double opening = runTimeLine(0, 25);
    addToScene();
    showMask(opening);
    // The pages need root, set above, and must be loaded before showTab, which counts them.
    loadPics();
    initEvent();
    showTab(1);
}

void PaytableView::loadPics() {
    const Theme& theme = *ctl_->theme;
    auto [count, folder] = theme.getPaytablePage();
    if (folder.empty()) folder = fmt::format("theme_resource/theme{}/paytable/", theme.artId());
    // The 0 in the name is fixed, so page 2 is "02.png".
    for (int page = 1; page <= count; ++page)
        panels_.push(root->add<Sprite>({.position = {350, 230}}, fmt::format("{}0{}.png", folder, page)));
}

void PaytableView::initEvent() {
    onRelease("left", [this] { showTab(page_ - 1); });
    onRelease("right", [this] { showTab(page_ + 1); });
    onRelease("backtogame", [this] { hide(); });
    onBack([this] { hide(); });
}

void PaytableView::showTab(int page) {
    // At least 1 even without pictures, since std::clamp needs an upper bound no lower than its
    // lower one. With three pages, a request for page 4 stays on 3.
    const int last = std::max(1, panels_.size());
    page_ = std::clamp(page, 1, last);
    setTouchable("left", page_ > 1);
    setShown("left2", page_ == 1);
    setTouchable("right", page_ < last);
    setShown("right2", page_ == last);
    for (int index = 1; index <= panels_.size(); ++index)
        panels_[index]->setVisible(index == page_);
}

void PaytableView::hide() {
    if (!beginHiding()) return;
    stopTimeLines();
    const double closing = runTimeLine(30, 40);
    hideMask(closing);
    // The base version is named because a plain hide() would enter this override again.
    after(closing, [this] { LayoutNode::hide(); });
}

}
