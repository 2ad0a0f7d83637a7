/*
 * Builds the tournament lobby: a scene with a header, a footer of three tabs, and the views for
 * the running tournaments, the player's history and the rules. The scene creates the control and
 * gives it the content node and the footer; a tap on a tab goes through the control, and
 * enterTab() updates the footer's buttons. The lists are tables that build a cell once and refill
 * it as rows change, so a cell's setData() has to clear what the row before left behind. A tap on
 * a tournament enters it, starts its download or shows the level it needs.
 */
#include "UI/Progress/TourLobbyScene.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/Slot/TourPlayScene.h"
#include "Utils/Packs.h"
#include "dataconfig/ThemeInfo.h"
#include "engine/Progress.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PageView.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TableView.h"
#include "plugins/Facebook.h"

#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kArt = "tournaments/";
constexpr double kFooterHeight = 80;
// Four rows of 73 make up the height of 292, so exactly four are in sight at once.
constexpr Size kTableSize{744, 292};
constexpr double kRowHeight = 73;
constexpr double kBarWidth = 153;
constexpr int kTrackOpacity = 60;
constexpr Size kIconBox{70, 70};
constexpr Color kLocked{150, 150, 150};

std::string art(std::string_view file) {
    return std::string(kArt) + std::string(file);
}

double now() {
    return static_cast<double>(unixTime());
}

/// A theme's lobby icon, fitted into its box.
void showIcon(Node& holder, int themeId) {
    // Cells are reused, so the icon of the row before goes first, and with it the loading wheel
    // that setData() may have put on the holder.
    holder.removeAllChildren();
    const ThemeIcon icon = quor::getThemeIconByID(themeId);
    const Ref<Sprite> sprite = holder.add<Sprite>({.position = holder.size().center()}, icon.path);
    // The smaller ratio keeps the whole icon inside the box without distortion: 140 by 100 gives
    // 0.5 and 0.7, so it is drawn at 0.5, as 70 by 50.
    sprite->setScale(std::min(kIconBox.width / icon.width, kIconBox.height / icon.height));
}

Ref<Label> addText(Node& parent, Vec2 position, double size, std::string_view text = {}) {
    return FONTS::addLabel(parent, {.position = position}, 12, text, size);
}

std::string themeName(int themeId) {
    // A machine without a known name is called by its number, such as Machine 12.
    return quor::getThemeNameByID(themeId).value_or(fmt::format("Machine {}", themeId));
}

}

// The scene.

void TourLobbyScene::onEnter() {
    Scene::onEnter();
    control_ = create<TourLobbyControl>();
    layer()->add<Sprite>({.position = quor::layoutCenter(), .z = -10}, art("background.jpg"));
    const Ref<Node> content = layer()->add<Node>({.position = {0, kFooterHeight}, .name = "content"});
    // The content starts above the footer and ends below the header, so its height is the window's
    // less both.
    content->setSize({quor::winSize().width, quor::winSize().height - kFooterHeight - Header::kHeight});
    control_->setContentView(*content);

    Owned<Header> header = Header::make();
    header->setName("Header_Node");
    HeaderControl::getInstance().setHeader(header);
    header->enterTheme(true);
    // The header's lobby button and the keyboard handler below take the same way out, through
    // initScene() with this scene's name.
    header->setLobbyAction(call([] { LobbyControl::getInstance().initScene("TourLobbyScene"); }));
    addNode(header);

    const Ref<TourFooterView> footer = layer()->add<TourFooterView>();
    control_->setFooter(*footer);
    quor::addKeyboardEvent(layer(), call([] { LobbyControl::getInstance().initScene("TourLobbyScene"); }));
}

void TourLobbyScene::onExit() {
    Scene::onExit();
    // Guarded because the control exists only once onEnter() has made it.
    if (control_) control_->onExit();
}

// The tab footer.

void TourFooterView::init() {
    Node::init();
    setName("tour_footer");
    const double width = quor::winSize().width;
    add<Sprite>({.anchor = Vec2{0.5, 0}, .position = {width / 2, 0}}, art("footer.png"));
    const struct {
        const char* name;
        TourLobbyControl_FLAGS tab;
    } tabs[] = {{"tour", TourLobbyControl_FLAGS::TOUR},
                {"history", TourLobbyControl_FLAGS::HISTORY},
                {"help", TourLobbyControl_FLAGS::HELP}};
    for (int i = 0; i < 3; ++i) {
        const std::string enabled = art(fmt::format("{}_enable.png", tabs[i].name));
        // The buttons stand 210 apart around the middle, at -210, 0 and +210. The same picture
        // serves for normal and pressed, and the disabled one marks the open tab.
        const Ref<Button> button =
            add<Button>({.position = {width / 2 + (i - 1) * 210.0, kFooterHeight / 2}, .name = tabs[i].name}, enabled,
                        enabled, art(fmt::format("{}_disable.png", tabs[i].name)));
        button->onClick(call([this, tab = tabs[i].tab] {
            if (!control_) return;
            quor::playMusic("game2");
            control_->enterTab(tab);
        }));
        buttons_.push_back(button);
    }
    // Starts its own height below the screen and slides up into place after a tenth of a second.
    setY(-kFooterHeight);
    run(act::sequence(act::delay(0.1), act::moveBy(0.3, {0, kFooterHeight})));
}

void TourFooterView::enterTab(TourLobbyControl_FLAGS tab) {
    // The open tab's button is disabled, which also stops it from being tapped again. The
    // comparison relies on the flags numbering the tabs 1, 2, 3 in the order of the table in
    // init().
    for (int i = 0; i < 3; ++i)
        buttons_[i]->setEnabled(i + 1 != static_cast<int>(tab));
}

// A tournament row.

void TourLobbyCellView::init() {
    Node::init();
    setSize({kTableSize.width, kRowHeight});
    background_ = add<Sprite>({.anchor = Vec2{0, 0}}, art("cell.png"));
    iconHolder_ = add<Node>({.anchor = Vec2{0.5, 0.5}, .position = {62, kRowHeight / 2}});
    iconHolder_->setSize(kIconBox);
    bet_ = addText(*this, {170, kRowHeight / 2}, 18);
    const Ref<Node> barHolder = add<Node>({.position = {236, 22}});
    // The whole bar's place stays faintly drawn, so that the time over its middle stands on it when the bar is short.
    barHolder->add<Sprite>({.anchor = Vec2{0, 0}, .name = "time_track"}, art("jindutiao.png"))
        ->setOpacity(kTrackOpacity);
    bar_ = barHolder->add<Progress>({.anchor = Vec2{0, 0}}, art("jindutiao.png"), Progress::Sweep::LeftToRight);
    // Centred over the full bar, 236 plus half of 153, and so it does not move as the bar shrinks.
    time_ = addText(*this, {236 + kBarWidth / 2, 36}, 15);
    time_->setName("time_left");
    players_ = addText(*this, {476, kRowHeight / 2}, 18);
    pool_ = addText(*this, {630, kRowHeight / 2}, 18);
    lock_ = add<Sprite>({.position = {24, 18}}, "lobby/main/lock.png");
    // The row lights while pressed; the table still scrolls and hears the tap.
    const auto released = [this](const Touch&) { setPressed(false); };
    // Returning true keeps the touch coming to this row, so that its end is heard. A cancelled
    // touch must also put the plain picture back, or the row would stay lit.
    addTouchListener({.began = call([this](const Touch&) {
                          setPressed(true);
                          return true;
                      }),
                      .ended = call(released),
                      .cancelled = call(released),
                      .swallows = false,
                      .insideOnly = true});
}

void TourLobbyCellView::setData(const Value& record) {
    record_ = record;
    const int themeId = record["theme_id"].asInt();
    showIcon(*iconHolder_, themeId);
    // Lines by bet per line, such as 20X500.
    bet_->setText(fmt::format("{}X{}", record["max_lines"].asInt(), record["bet"].asInt64()));
    players_->setText(std::to_string(record["tournament_user_count"].asInt()));
    // A pool that replyCoins() gives no value for is shown as 0.
    pool_->setText(COIN_PARSER(replyCoins(record["tournament_coins_pool"], "a tournament pool").value_or(0)));

    // The cell may still be ticking for the record before, so its timer is stopped before a new
    // one starts. The label is set at once because the first tick comes a second later; for a
    // tournament already over, that tick stops the timer.
    stopAllActions();
    setLeftLabel();
    run(act::forever(act::delay(1), call([this] { updateLeftLabel(); })));

    const bool enabled = isEnable();
    setColor(enabled ? Color{255, 255, 255} : kLocked);
    for (const Ref<Node>& child : children())
        child->setColor(enabled ? Color{255, 255, 255} : kLocked);
    lock_->setVisible(!enabled);
    // Placed after the tint above, which would otherwise turn the holder of an unlocked row white
    // again.
    if (record["downloading"]) {
        iconHolder_->setColor(kLocked);
        for (const Ref<Node>& child : iconHolder_->children())
            child->setColor(kLocked);
        iconHolder_->add<Sprite>({.position = iconHolder_->size().center()}, "lobby/main/loading.png")
            ->run(act::forever(act::rotateBy(1, 360)));
    }
    if (banner_) banner_->removeFromParent();
}

bool TourLobbyCellView::isEnable() const {
    return User::getInstance().level >= record_["need_level"].asInt();
}

double TourLobbyCellView::timeLeft() const {
    // The record holds the time left when the list came, so the seconds since startTime are taken
    // off: 600 left and 45 passed give 555.
    return record_["tournament_time_left"].asDouble() - (now() - record_["startTime"].asDouble());
}

bool TourLobbyCellView::isFinished() const {
    // At exactly zero the tournament already counts as over, and tapRow() no longer lets the
    // player in.
    return timeLeft() <= 0;
}

void TourLobbyCellView::setLeftLabel() {
    updateLeftLabel();
}

void TourLobbyCellView::updateLeftLabel() {
    const double left = timeLeft();
    if (left < 0) {
        time_->setText("00:00:00");
        bar_->setPercent(0);
        // Nothing changes after the end, so the once-a-second timer stops itself here.
        stopAllActions();
        return;
    }
    time_->setText(quor::parseTime(static_cast<std::int64_t>(left)));
    const double total = record_["tournament_time"].asDouble();
    // The width is rounded up to a whole unit and turned back into a percentage: 300 of 600
    // seconds give 76.5, then 77, about 50.3 percent. A total of 0 leaves the bar empty instead of
    // dividing by it.
    const double width = total > 0 ? std::ceil(kBarWidth * left / total) : 0;
    bar_->setPercent(width / kBarWidth * 100);
}

void TourLobbyCellView::setPressed(bool pressed) {
    background_->setPicture(art(pressed ? "cell_press.png" : "cell.png"));
}

void TourLobbyCellView::showNeedLevel() {
    // While a banner is up, further taps on the locked row do not stack another on it.
    if (banner_) return;
    const Ref<Panel> window = add<Panel>({.position = {24, 30}});
    window->setSize({128, 32});
    // The plate starts 32 below the clipped window, out of sight, rises into it, stands for two
    // seconds and sinks again; then the window is removed with it.
    window->setClipping(true);
    banner_ = window;
    const Ref<Sprite> plate = window->add<Sprite>({.anchor = Vec2{0, 0}, .position = {0, -32}}, "lobby/main/level.png");
    addText(*plate, plate->size().center(), 13, fmt::format("LV {}", record_["need_level"].asInt()));
    plate->run(act::sequence(act::moveBy(0.4, {0, 32}), act::delay(2), act::moveBy(0.2, {0, -32}),
                             call([this] { banner_->removeFromParent(); })));
}

// The list of tournaments.

void TourView::init() {
    TourTabView::init();
    setName("tour_view");
    const double x = (quor::winSize().width - kTableSize.width) / 2;
    const Ref<Sprite> header =
        add<Sprite>({.anchor = Vec2{0, 0}, .position = {x, kTableSize.height}}, std::string(headerPicture()));
    // The table asks for the number of rows, builds a cell once through buildRow() and fills it
    // through fillRow(). The two agree on the child name "row".
    TableSource source{.cellLength = kRowHeight,
                       .count = call([this] { return rowCount(); }),
                       .build = call([this](Node& cell, int) { buildRow(cell); }),
                       .fill = call([this](Node& cell, int row) { fillRow(cell, row); })};
    table_ =
        add<TableView>({.position = {x, 0}, .name = "table"}, kTableSize, ScrollDirection::Vertical, std::move(source));
    table_->onRowTap(call([this](int row) { tapRow(row); }));
}

void TourView::setData(const Value& data) {
    data_ = data;
    // Data that comes before the table exists is simply kept; the table reads it later through its
    // callbacks.
    if (!table_) return;
    const Vec2 before = table_->offset();
    table_->reload();
    // The place from before stays while the new list still reaches it; else the list shows its top.
    const double rowsInSight = kTableSize.height / kRowHeight;
    // Ten rows allow offsets from (4 - 10) * 73 = -438 up to below 292. If the list shrinks to
    // five rows the limit becomes -73, so an old offset of -300 is dropped and the list goes to
    // its top.
    const bool valid = before.y >= (rowsInSight - rowCount()) * kRowHeight && before.y < kTableSize.height;
    table_->setOffset(valid ? before : table_->minOffset());
}

int TourView::rowCount() const {
    return data_["tournament_list"].size();
}

void TourView::buildRow(Node& cell) {
    cell.add<TourLobbyCellView>({.name = "row"});
}

void TourView::fillRow(Node& cell, int row) {
    // Cloned because two fields are added for the cell, and the received list must not carry them.
    // The cell needs startTime to work out the time left.
    Value record = data_["tournament_list"][row].clone();
    record.set("startTime", data_["startTime"]);
    if (downloading_[record["theme_id"].asInt()]) record.set("downloading", true);
    cell.child<TourLobbyCellView>("row")->setData(record);
}

void TourView::tapRow(int row) {
    const Ref<Node> cell = table_->cellAt(row);
    if (!cell) return;
    const Ref<TourLobbyCellView> view = cell->child<TourLobbyCellView>("row");
    // The order of the checks matters: a finished tournament ignores the tap even for a player
    // below its level, and the level is checked before anything is entered or downloaded.
    if (view->isFinished()) return;
    if (!view->isEnable()) return view->showNeedLevel();

    const Value record = view->record();
    const int themeId = record["theme_id"].asInt();
    if (LobbyThemeControl::exitResource(themeId)) return create<TourPlayScene>(record)->run();
    // A second tap while the pack is on its way does not start another download.
    if (downloading_[themeId]) return;
    // Set before the refill, because fillRow() reads it to show the loading wheel.
    downloading_[themeId] = true;
    table_->refill(row);
    const std::string pack = fmt::format("theme_resource/theme{}", themeId);
    // Runs on success and on failure alike, so a failed download can be tried again. It does not
    // enter the tournament; that takes another tap.
    const auto cleared = [this, themeId] { downloading_[themeId] = false; };
    quor::downloadZip(fmt::format("theme_resource/theme{}/", themeId), pack, call(cleared), {},
                      call([cleared](PackError) { cleared(); }));
}

// The history.

void TourHisCellView::init() {
    Node::init();
    setSize({kTableSize.width, kRowHeight});
    add<Sprite>({.anchor = Vec2{0, 0}}, art("hiscell.png"));
    iconHolder_ = add<Node>({.anchor = Vec2{0.5, 0.5}, .position = {62, kRowHeight / 2}});
    iconHolder_->setSize(kIconBox);
    prize_ = addText(*this, {240, kRowHeight / 2}, 18);
    rank_ = addText(*this, {400, kRowHeight / 2}, 18);
    date_ = addText(*this, {540, kRowHeight / 2}, 16);
    const Ref<Button> share =
        add<Button>({.position = {672, kRowHeight / 2}, .name = "share"}, art("share.png"), art("share_press.png"));
    share->onClick(call([this] { shareTournament(); }));
}

void TourHisCellView::setData(const Value& record) {
    record_ = record;
    showIcon(*iconHolder_, record["theme_id"].asInt());
    // As with the pool, a prize without a usable value is shown as 0.
    prize_->setText(COIN_PARSER(replyCoins(record["tournament_coins"], "a tournament prize").value_or(0)));
    rank_->setText(std::to_string(record["tournament_rank"].asInt()));
    // Keeps the first ten characters, the day in a text of the form YYYY-MM-DD with a time after
    // it; a shorter text is shown whole.
    date_->setText(record["tournament_start_ts"].asText().substr(0, 10));
}

void TourHisCellView::shareTournament() {
    // Shares the rank and the machine's name, which falls back to its number when the name is not
    // known.
    Facebook::getInstance().shareTournament(record_["tournament_rank"].asInt(), themeName(record_["theme_id"].asInt()));
}

int TourHisView::rowCount() const {
    // The history is itself the list of records, while the tournaments lie under tournament_list.
    return data_.size();
}

void TourHisView::buildRow(Node& cell) {
    cell.add<TourHisCellView>({.name = "row"});
}

void TourHisView::fillRow(Node& cell, int row) {
    // Nothing is added to a history record, so it is passed on without a clone.
    cell.child<TourHisCellView>("row")->setData(data_[row]);
}

// The rules.

void TourHelpView::init() {
    TourTabView::init();
    setName("help_view");
    constexpr Size kPage{737, 293};
    const double x = (quor::winSize().width - kPage.width) / 2;
    add<Sprite>({.anchor = Vec2{0, 0}, .position = {x, kPage.height}}, art("help_top.jpg"));
    pages_ = add<PageView>({.position = {x, 0}, .name = "pages"}, kPage);
    pages_->setTurnDistance(40);
    addPage("WHY COMPETE IN TOURNAMENTS?",
            {"Add excitement to every spin as you compete", "for the big win!",
             "All prizes are 100% ON THE HOUSE, not drawn", "from your winnings!",
             "Prize Pools increase as more players join in!", "Best of all, it's FREE to enter!"},
            26, {1, 3, 5, 6});
    addPage("HOW TO PLAY?",
            {"Choose one of the games in the Tournament Arena.", "Bet are fixed for the whole tournament.",
             "Tournaments last for 10, 30 or 60 minutes.",
             "To win, spin and collect Stars. Here's how:", "Collect 10 stars for 5 of kind",
             "Collect 20 stars for a big win", "Collect 50 stars for a mega win or a feature",
             "Collect 1, 3 or 5 stars when they appear on the spinning reels"},
            24, {1, 2, 3, 4});
    dot_ = add<Sprite>({.z = 5}, art("dian.png"));
    // Placed once by hand, since the handler below acts only when a page is turned.
    placeDot();
    pages_->onPageTurn(call([this](int) { placeDot(); }));
}

void TourHelpView::addPage(std::string_view title, const std::vector<std::string_view>& lines, double lineHeight,
                           const std::vector<int>& bullets) {
    const Ref<Node> page = pages_->addPage();
    page->add<Sprite>({.anchor = Vec2{0, 0}}, art("help.jpg"));
    const double middle = page->size().width / 2;
    addText(*page, {middle, 262}, 22, title);
    constexpr double kTop = 222;
    constexpr double kBodyWidth = 450;
    // The body is a left-aligned column, so that each bullet stands beside the statement it marks.
    const double left = middle - kBodyWidth / 2;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // Lines go down from 222 by the line height: the sixth line of the first page stands at
        // 222 - 5 * 26 = 92, the eighth of the second at 222 - 7 * 24 = 54.
        const double y = kTop - i * lineHeight;
        const Ref<Label> line =
            FONTS::addLabel(*page, {.anchor = Vec2{0, 0.5}, .position = {left, y}}, 12, lines[i], 15);
        line->setMaxLineWidth(kBodyWidth);
        // The index is raised by one because the bullets count lines from 1; the mark stands 14 to
        // the left of the column.
        if (std::ranges::find(bullets, i + 1) != bullets.end())
            page->add<Sprite>({.position = {left - 14, y}}, art("dian2.png"));
    }
}

void TourHelpView::placeDot() {
    // Counts pages from 1: the dot is 503.5 from the left edge of the pages for the first and
    // 527.5 for the second.
    dot_->setPosition(pages_->x() + 503.5 + 24 * (pages_->currentPage() - 1), 17);
}

}
