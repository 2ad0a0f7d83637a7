/*
 * Runs the album's main screen: one panel per season with its chapters, counts and prize, and the
 * ways into the pages, help, history, exchange and wild stamps. show() builds the season switch,
 * plays the opening and draws; setData() brings new counts, and updateData() copies them to the
 * controls. The entries share isBlock, which guarded() sets so that one tap opens one screen.
 * History is the entry that waits for a reply: showHistory() asks and updateHistory() opens the
 * screen.
 */
#include "UI/Stamps/StampLobby.h"

#include "Controllers/Social/LuckyCodeControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampExchange.h"
#include "UI/Stamps/StampPage.h"
#include "UI/Stamps/StampScreens.h"
#include "UI/Stamps/StampWild.h"
#include "UI/common/CircleProgress.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "stamp/csd/MainScene3.0";
// Highest number the history badge shows: 35 entries read "20".
constexpr int kBadgeCap = 20;
constexpr double kOpenDim = 229;
constexpr double kOpenDimTime = 1.5;
constexpr double kTurnTime = 1.5;
constexpr double kArrowEvery = 2;
// The book's spine: cover and both inner pages are anchored here, so they turn around the same
// line.
constexpr Vec2 kFold{640, 360};
/// In the open band of the page's left half, between the stamp count and the prize; in the middle it would cover the
/// chapters' icons.
constexpr Vec2 kOffSeasonPlace{336, 438};
constexpr int kDownloadZ = 50;
/// In front of the album, which waits for the history behind it.
constexpr int kLoadingZ = LayoutNode::kFrontZ + 10;
/// The lucky-code funnel's step for the album's wild-stamp entry.
constexpr int kWildStampsStep = 5;

}

StampLobby::StampLobby(Callback<> event) : StampScreen(kLayout) {
    this->event = std::move(event);
}

std::string StampLobby::pagePath(int season) const {
    return fmt::format("Panel_{}", season);
}

void StampLobby::loadControls() {
    const StampControl& album = StampControl::getInstance();
    // Seasons up to the current one that no longer run get the off-season mark. The loop starts at
    // 2, so the first season's panel gets none.
    for (int season = 2; season <= curSeason_; ++season)
        if (!album.isInSeason(season))
            control(pagePath(season))
                ->add<Sprite>({.position = kOffSeasonPlace, .z = 20, .name = "off_season"}, "stamp/res/off-season.png");
    for (int season = 1; season <= kStampSeasons; ++season)
        for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
            const std::string icon = fmt::format("{}/icon_{}", pagePath(season), chapter);
            // The handler carries only the chapter. The same icons exist on each season's panel,
            // but onChangeAlbum() leaves one panel showing.
            onRelease(icon, [this, chapter] { guarded([this, chapter] { showPage(chapter); }); });
        }
    for (int season = 2; season <= kStampSeasons; ++season)
        onClick(fmt::format("{}/Image_5/btn_vipperks", pagePath(season)),
                [this] { guarded([this] { showHelp(StampHelp::HELP_PRIZE); }); });
    onClick("btn_close", [this] { closeAlbum(); });
    onClick("Button_Rules", [this] { guarded([this] { showHelp(StampHelp::HELP_RULES); }); });
    onClick("Button_Prizes", [this] { guarded([this] { showHelp(StampHelp::HELP_PRIZE); }); });
    onClick("Button_History", [this] { guarded([this] { showHistory(); }); });
    setShown("Button_3", false);
    onBack([] { StampControl::getInstance().quit(); });
    // Sets menu_, which updateData() reads to decide whether the history count goes to the album's
    // own badge or to the menu.
    if (StampControl::getInstance().isExchangeReady()) addMenu();
}

// With the exchange's pack the menu carries the album's entries.
void StampLobby::addMenu() {
    for (const char* own : {"Button_Rules", "Button_Prizes", "Button_History", "Button_3", "di06"})
        setShown(own, false);
    const auto menu = add<StampMainMenu>({.z = 5});
    menu->node->place({.anchor = Vec2{0, 0}, .position = fittedOrigin(), .scale = kLargeArtScale});
    menu->lobby = Ref<StampLobby>(this);
    menu_ = menu;
    menu->onClick("Panel_2/rules", [this] { guarded([this] { showHelp(StampHelp::HELP_RULES); }); });
    menu->onClick("Panel_2/prizes", [this] { guarded([this] { showHelp(StampHelp::HELP_PRIZE); }); });
    menu->onClick("Panel_2/history", [this] { guarded([this] { showHistory(); }); });
    // A tap on the hidden entry during the lock still opens the intro, which shows the lock.
    menu->addNormalTouchEventToPic(menu->control("Panel_2/normal/logocsx"),
                                   call([this] { guarded([this] { showExchange(); }); }));
    // This entry is optional in the menu's layout, so it is looked up before a handler is bound.
    if (menu->findControl("Panel_2/wildstamps"))
        menu->onClick("Panel_2/wildstamps", [this] { guarded([this] { showWildStamps(); }); });
}

void StampLobby::showExchange() {
    const auto intro = create<StampExchangeIntro>();
    intro->show();
    intro->lobby = Ref<StampLobby>(this);
}

void StampLobby::showWildStamps() {
    const Ref<StampWild> shop = StampControl::getInstance().showWildStamp();
    // Sent for each tap on the entry, whether or not the shop opened.
    LuckyCodeControl::sendSplunkMsg(kWildStampsStep);
    // No screen opened, so nothing would come back to release the block that guarded() set; it is
    // released here.
    if (!shop) {
        isBlock = false;
        return;
    }
    shop->lobby = Ref<StampLobby>(this);
}

// Drops the tap if another entry is already open or the opening still plays. The block is set
// before open() runs and not cleared here, so whatever open() starts must lead to its release, as
// showWildStamps() and the time-out in showHistory() do on failure.
template <class F>
void StampLobby::guarded(F&& open) {
    if (isBlock) return;
    isBlock = true;
    open();
}

// May run more than once on the same lobby: it joins the scene only if it has no parent, and
// builds the season switch only the first time.
void StampLobby::show(bool animated) {
    addDimLayer(animated ? kOpenDimTime : 0, static_cast<int>(kOpenDim));
    fitLayoutToDesign();
    if (!parent()) addToScene(kAlbumZ);
    isShow = true;
    // Has to precede playOpenAnime(), which blocks the entries again until the book is open.
    isBlock = false;
    const StampControl& album = StampControl::getInstance();
    setShown(pagePath(album.curAlbum) + "/Image_5/wait", true);
    setShown(pagePath(album.curAlbum) + "/Image_5/finish", false);
    // std::exchange returns the old value and leaves true behind, so the body runs on the first
    // call only.
    if (!std::exchange(switchMade_, true)) {
        const auto seasons = create<StampChangePage>(Ref<StampLobby>(this));
        addChild(seasons.ref(), 10);
        // Its arrows are drawn for the album's own size, as every album screen is.
        seasons->node->place({.anchor = Vec2{0, 0}, .position = fittedOrigin(), .scale = kLargeArtScale});
        seasons->changeAlbum(album.curAlbum);
        (void)seasons;
    }
    onChangeAlbum(album.curAlbum);
    if (animated) playOpenAnime();
    quor::stopBackgroundMusic();
    updateData();
    for (int season = 2; season <= kStampSeasons; ++season) {
        const Ref<Node> info = control(pagePath(season) + "/Image_5");
        // Each round starts an arrow clip on the prize panel and then waits kArrowEvery, that is,
        // 2 seconds between starts.
        info->run(act::forever(act::sequence(call([info] {
                                                 if (const Ref<Clip> arrow =
                                                         addSpineAnimation(info, {.path = "stamp/spine/jiantou/spine"}))
                                                     arrow->setBlend(Blend::Additive);
                                             }),
                                             act::delay(kArrowEvery))));
    }
    // Comes last, so the album is already drawn beneath the download's cover.
    if (!album.isSeasonReady(album.curAlbum)) downloadCurSeason();
}

// Turns a book open over the album. The cover turns for 1.5 s, the album's controls fade in until
// 2 s, and then the entries are released and the book fades and goes.
void StampLobby::playOpenAnime() {
    isBlock = true;
    quor::playMusic("openBook", {.folder = "stamp/audio/"});
    // Loaded ahead, as the loop starts only when the cover has turned, at 1.5 s.
    quor::loadMusic("stampBGM", "stamp/audio/");
    const int season = StampControl::getInstance().curAlbum;
    const std::string inner = curSeason_ == 1 ? "stamp/res/shu.png" : fmt::format("stamp/res/shu{}.0.png", season);
    const auto book = node->add<Node>({.z = 100, .name = "open_book"});
    // Left is anchored by its right edge and right by its left edge, so the two meet at kFold.
    // Left stays hidden until the cover has turned halfway.
    const auto left = book->add<Sprite>({.anchor = Vec2{1, 0.5}, .position = kFold}, inner);
    const auto right = book->add<Sprite>({.anchor = Vec2{0, 0.5}, .position = kFold}, inner);
    left->setVisible(false);
    const auto cover =
        book->add<Sprite>({.anchor = Vec2{0, 0.5}, .position = kFold, .scale = 1.1}, "stamp/res/book1.png");
    cover->add<Sprite>({.position = {cover->width() / 2, cover->height() / 2}},
                       season == 2 ? "stamp/res/logo2.0.png" : "stamp/res/stamp3.0.png");
    cover->run(act::flip(kTurnTime, 0, 180));
    // At 0.75 s the cover stands at 90 degrees, edge on, so the swap to the left page is not seen.
    // That page starts at 90 and turns the other 90 in the remaining 0.75 s.
    after(kTurnTime / 2, [cover, left] {
        cover->setVisible(false);
        left->setVisible(true);
        left->setFlip(90);
        left->run(act::flip(kTurnTime / 2, 90, 90));
    });
    // The book is a child of the same node, so it has to be left out or it would vanish with the
    // rest. The others start at opacity 0 and wait for the turn to end.
    for (const Ref<Node>& child : node->children())
        if (child && child != book) {
            quor::setEnableRecursiveCascading(*child, true);
            child->setOpacity(0);
            child->run(act::sequence(act::delay(kTurnTime), act::fadeIn(0.5)));
        }
    // 2 s, the moment the fade-in of the controls ends.
    after(kTurnTime + 0.5, [this] { isBlock = false; });
    after(kTurnTime, [] { quor::playMusic("stampBGM", {.loop = true, .folder = "stamp/audio/"}); });
    // The sprites fade one by one, and the parent waits the same 0.2 s before it removes itself
    // and them.
    after(2, [book, left, right] {
        left->run(act::fadeOut(0.2));
        right->run(act::fadeOut(0.2));
        book->run(act::sequence(act::delay(0.2), act::removeSelf()));
    });
}

// The summary may arrive before the album is shown; it is then only stored, and show() draws it
// through its own updateData().
void StampLobby::setData(const AlbumSummary& summary) {
    data_ = summary;
    StampControl::getInstance().hideLoading();
    if (isShow) updateData();
}

void StampLobby::updateData() {
    const std::string page = pagePath(data_.season);
    // Without a panel for the summary's season there is nothing to draw into, and the paths below
    // would lead nowhere.
    if (!findControl(page)) return;
    setText(page + "/Image_4/BitmapFontLabel_1",
            fmt::format("YOU HAVE {}/{} STAMPS", data_.getCount, data_.totalCount));
    const auto prize = control<Label>(page + "/Image_5/wait/BitmapFontLabel_4");
    stamps::addCoinShine(*prize, {-45, 47});
    const bool finished = data_.getCount == data_.totalCount;
    // Finish and wait are opposites: the prize is either won or still shown as a goal. This
    // replaces the provisional state that show() sets before the counts are drawn.
    setShown(page + "/Image_5/finish", finished);
    setShown(page + "/Image_5/wait", !finished);
    // The album's own badge shows only without the menu, which carries the count itself.
    setShown("Button_3", !menu_ && data_.historyCount > 0);
    if (menu_) menu_->setHistoryCount(data_.historyCount);
    if (data_.historyCount > 0)
        setText("Button_3/BitmapFontLabel_19", std::to_string(std::min(data_.historyCount, kBadgeCap)));
    for (int chapter = 1; chapter <= kStampChapters; ++chapter)
        updateNodeData(chapter);
    const StampControl& album = StampControl::getInstance();
    prize->setText(FONTS::formatFull(album.getAlbumPrize(true, data_.season)));
    if (menu_) menu_->checkCountdown();
}

// Shows either the complete mark or the count plate, such as "7/12", for a chapter of the
// summary's season. With hideAll it clears both and reads no album data.
void StampLobby::updateNodeData(int chapter, bool hideAll) {
    const std::string icon = fmt::format("{}/icon_{}", pagePath(data_.season), chapter);
    const std::string complete = fmt::format("{}/Image_Complete_{}", icon, chapter);
    const std::string plate = fmt::format("{}/Image_Count_{}", icon, chapter);
    const std::string label = fmt::format("{}/BitmapFontLabel_{}", plate, chapter);
    if (hideAll) {
        for (const std::string& name : {complete, plate, label})
            setShown(name, false);
        return;
    }
    const StampControl& album = StampControl::getInstance();
    const bool done = album.isPageCompleteWithAlbum(data_.season, chapter);
    setShown(complete, done);
    setShown(plate, !done);
    setShown(label, !done);
    if (!done) setText(label, fmt::format("{}/12", album.getPageCountWithAlbum(data_.season, chapter)));
}

// Ignores seasons below 1 or beyond the current one, so a wrong number leaves the present panel
// showing instead of hiding them all. It only switches panels; the counts come from updateData().
void StampLobby::onChangeAlbum(int season) {
    if (season < 1 || season > curSeason_) return;
    for (int other = 1; other <= kStampSeasons; ++other)
        setShown(pagePath(other), other == season);
}

void StampLobby::showPage(int chapter) {
    const auto page = create<StampPage>();
    page->show();
    page->setData(chapter);
    page->lobby = Ref<StampLobby>(this);
}

void StampLobby::showHelp(int type) {
    const auto help = create<StampHelp>(static_cast<StampHelp::Type>(type));
    help->show();
    help->lobby = Ref<StampLobby>(this);
}

void StampLobby::showHistory() {
    // Set before the request, so that a reply arriving during the call is accepted by
    // updateHistory().
    isShowHistory_ = true;
    StampControl& album = StampControl::getInstance();
    album.showLoading(kLoadingZ);
    album.requestHistory(true);
    // A lost reply must not leave the album blocked behind the busy layer.
    after(StampControl::kReplyTimeout, [this] {
        if (!isShowHistory_) return;
        isShowHistory_ = false;
        isBlock = false;
        StampControl::getInstance().hideLoading();
    });
}

void StampLobby::updateHistory() {
    // Without a pending request the reply is dropped, for instance when it comes after the
    // time-out has given the album back to the player.
    if (!isShowHistory_) return;
    StampControl& album = StampControl::getInstance();
    album.hideLoading();
    // The entries are about to be seen, so the badge is cleared in the local summary at once,
    // without waiting for a new one.
    data_.historyCount = 0;
    updateData();
    const auto history = create<StampHistory>(album.getHistoryData());
    history->show();
    history->lobby = Ref<StampLobby>(this);
    isShowHistory_ = false;
}

void StampLobby::downloadCurSeason() {
    // One cover at a time: a second call while it is there would stack another and start the same
    // download again.
    if (progressCache_) return;
    const auto cover = add<ColorLayer>({.z = kDownloadZ}, Color{0, 0, 0, 200}, quor::getSceneSize());
    cover->addTouchListener();
    progressCache_ = cover;
    cover->add<Sprite>({.position = quor::getSceneCenterPos()}, "newLobbyFooter/res/guang_di.png");
    ring_ = cover->add<CircleProgress>({.position = quor::getSceneCenterPos()}, "newLobbyFooter/res/guang2.png");
    const auto label = FONTS::addLabel(cover, {.position = quor::getSceneCenterPos(), .name = "percent"},
                                       "newLobbyFooter/res/ziti12.fnt", "0%");
    // The index is clamped, so an album number past the end of the list gives its nearest entry.
    const std::string folder = stampConfig().stampResPath.clamped(StampControl::getInstance().curAlbum);
    // Used for success and for failure alike, so a failed download does not leave the album under
    // the cover.
    const Callback<> finished = call([this] {
        if (progressCache_) progressCache_->removeFromParent();
    });
    quor::downloadZip(folder, "res/" + folder, finished, call([this, label](int percent) {
                          if (ring_) ring_->setPercent(percent);
                          if (label) label->setText(fmt::format("{}%", percent));
                      }),
                      call([finished](PackError) { finished(); }));
}

// Gone with its scene, the album can open again; what was to follow it goes on.
void StampLobby::onExit() {
    StampControl& album = StampControl::getInstance();
    // Only an end that did not come through hide() is reported, and only if this is still the
    // album's lobby; otherwise a replaced one would close its successor.
    if (!isHiding && album.lobby.get() == this) album.quit2();
    StampScreen::onExit();
}

void StampLobby::quit2() {
    isShow = false;
    isBlock = false;
    hide();
}

// Callers may reach this twice, directly and through quit2(); beginHiding() lets one pass.
void StampLobby::hide() {
    if (!beginHiding()) return;
    isShow = false;
    isBlock = false;
    quor::stopMusic("stampBGM", "stamp/audio/");
    // The lobby's music returns only if no continuation is waiting and the player is in the lobby;
    // otherwise what follows sets the sound.
    if (!event && quor::isInLobby()) quor::playBackgroundMusic();
    // A history request may still be waiting, and its busy layer would outlive the album.
    StampControl::getInstance().hideLoading();
    LayoutNode::hide();
}

}
