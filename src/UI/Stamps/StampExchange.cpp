/*
 * Lets the player trade spare stamps for coins in three screens: the intro with its countdown, the
 * exchange with its reel, and the award. The tiles of spare stamps report their changes to
 * StampExchange, where normal stamps add points to the bar and one gold stamp multiplies the
 * prizes on the reel. The spin sends the choice and the reel rolls until
 * StampControl::exchangeData holds a reply; tiles recycled after that carry the reply's prizes, so
 * the reel can stop on them. The award reads the same exchangeData. Lists here count from 1.
 */
#include "UI/Stamps/StampExchange.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampAward.h"
#include "UI/Stamps/StampLobby.h"
#include "UI/common/ScreenMargins.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace casino {
namespace {

constexpr std::string_view kAudio = "stampExchange/audio/";
constexpr Vec2 kCentre{640, 360};
constexpr Color kDark{100, 100, 100};
constexpr Color kFull{255, 255, 255};
constexpr double kNodeGap = 200;
constexpr double kNodeStart = 92;
constexpr double kListPad = 16;
constexpr double kListView = 1280;
// Half the thumb as a share of the slider's track, 47 / 416, about 0.113. The slider therefore
// moves between 11.3 and 88.7 percent, which keeps the whole thumb on the track.
constexpr double kThumbHalf = 94.0 / 2 / 416;
constexpr int kMarkers = 8;
constexpr int kSpinPoints = 1000;
constexpr double kTipsShare = 1.2;
constexpr double kBarSpeed = 100;
constexpr int kSelectSounds = 6;
constexpr double kIdleStep = 1.5;
constexpr double kFastStep = 0.08;
constexpr double kReplyAt = 6;
constexpr double kLeftEdge = -75;
constexpr double kGlideSpeed = 280;
constexpr double kOvershoot = 35;
constexpr double kEndPause = 3;
constexpr int kStepTag = 7321;
constexpr int kBarTag = 7322;
constexpr int kTenThousand = 10000;
constexpr std::string_view kFirstExchangeKey = "first_exchange";

/// Where a tile's own layout stands in a view to show in its middle: every layout lies `winFixY` up in its node, which
/// a nested one must undo, or on tablets its top is cut by the view.
double middleOfView(const ScrollView& view) {
    return view.height() / 2 - quor::winFixY();
}

}

// One spare stamp.

StampExchangeNode::StampExchangeNode(Ref<StampExchange> screen, SpareStamp record)
    : LayoutNode("stampExchange/Node"), screen_(std::move(screen)), data_(record) {}

void StampExchangeNode::loadControls() {
    setPicture("5_12", stamps::stampPicturePath(data_.id));
    maxNum = data_.count;
    const StampRecord* stamp = StampControl::getInstance().getStampInfoByID(data_.id);
    gold = stamp && stamp->isGold();
    onClick("Button_1", [this] { changeNum(-1); });
    onClick("Button_2", [this] { changeNum(1); });
    changeNumTo(0);
}

// Answers the two buttons. A gold stamp stops at one copy however many are spare, and a tap that
// changes nothing after the clamp ends here, without a sound.
void StampExchangeNode::changeNum(int step) {
    if (screen_ && screen_->isRolling) return;
    const int limit = gold ? 1 : maxNum;
    const int copies = std::clamp(num + step, 0, limit);
    if (copies == num) return;
    // The tile is updated before the screen hears of it, because the screen may put it straight
    // back to 0 when another gold stamp keeps its place.
    changeNumTo(copies);
    if (screen_) screen_->changeStampNum(data_.id, num, step);
}

// Only repaints the tile and doesn't call the screen, so the screen can reset a tile with it
// without setting off another changeStampNum.
void StampExchangeNode::changeNumTo(int copies) {
    num = copies;
    const auto minus = control<Control>("Button_1");
    const auto plus = control<Control>("Button_2");
    const bool atTop = num >= maxNum || (gold && num >= 1);
    minus->setEnabled(num > 0);
    minus->setBright(num > 0);
    plus->setEnabled(!atTop);
    plus->setBright(!atTop);
    // Counts what is left, for gold too: with 3 spare and 1 chosen the badge stays at +2 though
    // plus is off.
    setShown("niu_di", num < maxNum);
    control("5_12")->setColor(atTop ? kDark : kFull);
    updateData();
}

void StampExchangeNode::updateData() {
    setText("BitmapFontLabel_1", std::to_string(num));
    setText("niu_di/BitmapFontLabel_2", fmt::format("+{}", maxNum - num));
}

void StampExchangeNode::disableBtn() {
    for (const char* name : {"Button_1", "Button_2"}) {
        const auto button = control<Control>(name);
        button->setEnabled(false);
        button->setBright(false);
    }
}

// One tile of the reel.

std::string StampExchangePrizeNode::prizeText(double value) {
    const Coins whole = roundCoins(value);
    // Thousands are cut, not rounded: 9999 stays 9999 and 12900 becomes 12K. Up to 999K the text
    // fits the tile's four places.
    if (whole >= kTenThousand) return fmt::format("{}K", whole / 1000);
    return std::to_string(whole);
}

// data keeps the prize before the ratio, so a new ratio can be applied again and again without
// multiplying twice.
void StampExchangePrizeNode::setData(const Data& next) {
    data = next;
    const std::string text = prizeText(data.prize * data.ratio);
    // Taken from the bare prize, so a gold stamp changes the number but not the tile's colour.
    const int colour = exchangeColour(data.prize);
    const std::string font = colour == 5 ? "stampExchange/res/ziti_0502.fnt" : "stampExchange/res/ziti_0501.fnt";
    // One label for each character. The rest are emptied because a recycled tile may have held a
    // longer text: 12K after 1500 must clear the fourth place.
    for (int place = 1; place <= 4; ++place) {
        const auto label = control<Label>(std::to_string(place));
        label->setFont({font, label->font().size});
        label->setText(place <= static_cast<int>(text.size()) ? text.substr(place - 1, 1) : "");
    }
    setPicture("05", fmt::format("stampExchange/res/0{}.png", 6 - colour));
}

void StampExchangePrizeNode::changeNum() {
    quor::addParticle(node, "stampExchange/particle/particle_shuzi.plist", control("05")->position(), 5);
}

// The screen.

void StampExchange::loadControls() {
    // The screen's city reaches the edges of a screen wider than the design.
    if (const Ref<Sprite> backdrop = findControl<Sprite>("backdrop"))
        fillScreenMargins(*backdrop, MarginFill::Mirror, {.left = true, .right = true});
    for (int tile = 1; tile <= kTiles; ++tile)
        if (const Ref<Node> placeholder = findControl(fmt::format("ProjectNode_{}", tile)))
            placeholder->setVisible(false);
    for (const char* name : {"01", "02", "03"})
        if (const Ref<Node> placeholder = findControl(name)) placeholder->setVisible(false);
    const auto reel = control<ScrollView>("ScrollView_1");
    strip_ = reel->content().add<Node>({.name = "strip"});
    // The tiles start at a random entry and carry consecutive ones from there, an order moveNodes
    // keeps when it recycles them.
    const int start = rng().between(1, stampConfig().starExgFakeReel.size());
    for (int tile = 1; tile <= kTiles; ++tile) {
        const auto prize =
            strip_->add<StampExchangePrizeNode>({.position = {kTileStep * tile - 72, middleOfView(*reel)}});
        prize->setData({.ratio = 1, .index = start + tile - 1, .prize = fakeValue(start + tile - 1)});
        prizeNodes_.push(prize);
    }
    onClick("fanhui", [this] { back(); });
    onClick("spin", [this] { spin(); });
    onBack([this] { back(); });
}

// Takes an index past the end too: on a reel of 10 entries, 12 gives (12 - 1) % 10 + 1 = 2. The
// index must be at least 1.
int StampExchange::fakeValue(int index) const {
    const auto& reel = stampConfig().starExgFakeReel;
    return reel[(index - 1) % reel.size() + 1];
}

// Offsets are measured so that kRestOffset means the strip stands at x 0; stripOffset is the
// inverse.
void StampExchange::setStrip(double offset) {
    strip_->setX(offset - kRestOffset);
}

double StampExchange::stripOffset() const {
    return strip_->x() + kRestOffset;
}

void StampExchange::show() {
    showInScene(kAlbumZ);
    if (quor::padScaleY()) node->setY(node->y() + 28);
    quor::stopBackgroundMusic();
    quor::playMusic("stampBGM", {.loop = true, .folder = "stamp/audio/"});
    for (const char* sound : {"collect", "changeNum", "finish", "roll", "unlock"})
        quor::loadMusic(sound, kAudio);
    for (int n = 1; n <= kSelectSounds; ++n)
        quor::loadMusic(fmt::format("select{}", n), kAudio);
    setData();
    updateProgress();
    updateMarkers(0, 0);
    autoRoll();
}

void StampExchange::setData() {
    const StampControl& album = StampControl::getInstance();
    const List<SpareStamp> spares = album.getExtraStampInfo(album.curAlbum);
    const auto list = control<ScrollView>("ScrollView_2");
    const double inner = kNodeGap * spares.size() + kListPad;
    list->setContentSize({std::max(inner, list->width()), list->height()});
    for (const SpareStamp& spare : spares) {
        auto made = create<StampExchangeNode>(Ref<StampExchange>(this), spare);
        made->setPosition(kNodeGap * (stampNodes_.size() + 1) - kNodeStart, middleOfView(*list));
        made->setName(fmt::format("spare_{}", spare.id));
        stampNodes_.push(list->content().addChild(std::move(made)));
    }
    setShown("text_no", spares.empty());
    // Seven tiles make 7 * 200 + 16 = 1416 and scroll; six make 1216 and need no slider.
    const bool overflows = inner >= kListView;
    setShown("Slider_1", overflows);
    if (!overflows) return;
    list->setOffset({-(inner - kListView), 0});
    list->scrollTo({0, 0}, 0.5);
    list->onScroll(call([this, list] {
        // Span and offset are both negative in an overflowing list, so share runs from 0 at the
        // left end to 1 at the right. With a span of -136, an offset of -68 gives 0.5 and the
        // slider stands at 50 percent.
        const double span = list->width() - list->contentSize().width;
        const double share = span == 0 ? 0 : std::clamp(list->offset().x / span, 0.0, 1.0);
        control<SliderBar>("Slider_1")->setPercent(100 * kThumbHalf + share * 100 * (1 - 2 * kThumbHalf));
    }));
}

// Takes in a change the tile has already made on itself. Normal stamps change the points and gold
// ones the ratio, so each kind updates only its own part of the screen.
void StampExchange::changeStampNum(int stampId, int copies, int step) {
    (void)step;
    quor::stopMusic(fmt::format("select{}", selectAudioIndex_ == 0 ? kSelectSounds : selectAudioIndex_), kAudio);
    selectAudioIndex_ = selectAudioIndex_ % kSelectSounds + 1;
    quor::playMusic(fmt::format("select{}", selectAudioIndex_), {.folder = kAudio});

    const auto nodeOf = [this](int id) -> Ref<StampExchangeNode> {
        for (const Ref<StampExchangeNode>& node : stampNodes_)
            if (node && node->record().id == id) return node;
        return {};
    };
    const Ref<StampExchangeNode> changed = nodeOf(stampId);
    if (!changed) return;
    const int star = changed->record().star;
    if (!changed->gold) {
        selectedNormalStamps_[stampId] = {star, copies};
        return updateProgress();
    }
    if (selectedGoldStamp_ && selectedGoldStamp_->id != stampId) {
        // One gold stamp takes part: the one with more stars.
        if (selectedGoldStamp_->star >= star) return changed->changeNumTo(0);
        // A tie keeps the stamp chosen first: with 4 stars chosen, another 4 is put back to 0
        // above, while a 5 gets here and resets the earlier tile.
        if (const Ref<StampExchangeNode> earlier = nodeOf(selectedGoldStamp_->id)) earlier->changeNumTo(0);
    }
    selectedGoldStamp_ = copies > 0 ? std::optional(ChosenGold{stampId, star, copies}) : std::nullopt;
    updatePrizeRatio();
}

void StampExchange::updatePrizeRatio() {
    const StampConfig& config = stampConfig();
    double next = 1;
    if (selectedGoldStamp_ && selectedGoldStamp_->num > 0) {
        // The tables hold 3 stars as entry 1, so 5 stars read entry 3, and a missing entry leaves
        // the prizes as they are.
        const int k = selectedGoldStamp_->star - 2;
        double multiple = config.starExgGoldTimes.valueOr(k, 1);
        const StampControl& album = StampControl::getInstance();
        const int group = album.prizeGroupOf(album.curAlbum);
        // From the second album on, groups 1 to 3 and 4 to 6 share three rows: group 5 reads row 5
        // - 3 = 2. With another group the multiple found above stands.
        if (album.curAlbum >= 2 && group >= 1 && group <= 6)
            multiple = config.secondSeasonExgGoldTimes[group > 3 ? group - 3 : group].valueOr(k, 1);
        next = std::max(1.0, multiple);
    }
    if (next == ratio) return;
    ratio = next;
    quor::stopMusic("changeNum", kAudio);
    quor::playMusic("changeNum", {.folder = kAudio});
    for (const Ref<StampExchangePrizeNode>& tile : prizeNodes_) {
        StampExchangePrizeNode::Data data = tile->data;
        data.ratio = ratio;
        tile->setData(data);
        tile->changeNum();
    }
}

// Adds the points up from nothing each time, so taking copies back needs no case of its own. With
// a total of 1600, say, 1000 points set the bar to 62.5 percent and light floor(0.625 * 8) = 5
// markers.
void StampExchange::updateProgress() {
    const StampConfig& config = stampConfig();
    const int before = progress;
    progress = 0;
    for (const auto& [id, chosen] : selectedNormalStamps_)
        progress += chosen.num * config.starExgValue.valueOr(chosen.star);
    const double total = config.starExgTotalPrg;
    // The bar stops at 100, but progress itself may pass the total, and above 1.2 times the total
    // the tips come up.
    if (progress != before) animateBar(std::clamp(progress / total * 100, 0.0, 100.0));
    updateMarkers(static_cast<int>(std::floor(before / total * kMarkers)),
                  static_cast<int>(std::floor(progress / total * kMarkers)));
    const auto button = control<Control>("spin");
    const bool open = progress >= kSpinPoints && !isRolling;
    button->setEnabled(open);
    button->setBright(open);
    setShown("tips", progress / total > kTipsShare);
}

// The bar moves at a hundred percent a second, and its head follows its end.
void StampExchange::animateBar(double target) {
    const auto bar = control<Progress>("LoadingBar_1");
    bar->stopActionsByTag(kBarTag);
    // A change during a move goes on from where the bar stands, not from the last target.
    const double from = bar->percent();
    const double seconds = std::abs(target - from) / kBarSpeed;
    bar->run(act::tween(seconds, call([this, from, target](double t) { setBar(from + (target - from) * t); })),
             kBarTag);
}

// The glow is clipped to the bar's shape and grows with it; the head rides on the fill's end.
void StampExchange::setBar(double percent) {
    const auto bar = control<Progress>("LoadingBar_1");
    bar->setPercent(percent);
    if (!barGlow_) {
        auto stencil = create<Sprite>("stampExchange/res/jiazai.png");
        stencil->setAnchor({0, 0});
        barGlow_ = bar->add<ClipStencil>({.z = 1}, std::move(stencil));
        quor::addParticle(barGlow_, "stampExchange/particle/particle_jindutiao1.plist",
                          {bar->width() / 2, bar->height() / 2});
        barHead_ = quor::addParticle(bar, "stampExchange/particle/particle_jindutiao_tou.plist", {}, 2);
    }
    barGlow_->setScaleX(percent / 100);
    if (!barHead_) return;
    barHead_->setVisible(percent > 0);
    barHead_->setPosition(bar->width() * percent / 100, bar->height() / 2);
}

// Lights the markers from before + 1 to after and puts out those above after. The rest are left
// alone, so their sparks don't start again. From 2 to 5 lights 3, 4 and 5; from 5 to 2 puts out 3
// to 8.
void StampExchange::updateMarkers(int before, int after) {
    bool reached = false;
    for (int marker = 1; marker <= kMarkers; ++marker) {
        const Ref<Node> full = control(fmt::format("{}/sj2", marker));
        if (marker <= after && marker > before) {
            reached = true;
            if (const Ref<Clip> burst =
                    addSpineAnimation(control(std::to_string(marker)), {.path = "stampExchange/spine/chuxian/spine"}))
                burst->setBlend(Blend::Additive);
            full->setVisible(true);
            full->setOpacity(0);
            full->run(act::sequence(act::delay(0.2), act::fadeIn(0.3)));
            const Ref<Node> holder = control(std::to_string(marker));
            holder->removeChildByName("spark");
            auto shape = create<Sprite>("stampExchange/res/sj2.png");
            const auto clip = holder->add<ClipStencil>({.z = 3, .name = "spark"}, std::move(shape));
            const Ref<Particles> first = quor::addParticle(clip, "stampExchange/particle/particle_sanjiao_cai.plist");
            clip->after(0.5, [clip, first] {
                if (first) first->removeFromParent();
                quor::addParticle(clip, "stampExchange/particle/particle_jindutiao2_cai.plist");
            });
        } else if (marker > after) {
            full->stopAllActions();
            full->setVisible(false);
            control(std::to_string(marker))->removeChildByName("spark");
        }
    }
    if (!reached) return;
    quor::stopMusic("unlock", kAudio);
    quor::playMusic("unlock", {.folder = kAudio});
}

void StampExchange::autoRoll() {
    setStrip(kRestOffset);
    step(kIdleStep);
}

// Moves one tile's width and then calls itself with the same time, so the roll goes on until
// another action with this tag takes its place. A new speed is just a new call.
void StampExchange::step(double seconds) {
    strip_->stopActionsByTag(kStepTag);
    strip_->run(act::sequence(act::moveBy(seconds, {-kTileStep, 0}), call([this] { checkRoll(); }),
                              call([this, seconds] { step(seconds); })),
                kStepTag);
}

// Hands the strip's shift over to the tiles and puts the strip back. Nothing moves on screen, but
// the strip's x doesn't run off ever further. The shift is measured, not taken as one step: an
// idle step cut off at 60 and then startRoll's 140 make -200 in one go.
void StampExchange::checkRoll() {
    const double shift = stripOffset() - kRestOffset;
    for (const Ref<StampExchangePrizeNode>& tile : prizeNodes_)
        tile->setX(tile->x() + shift);
    setStrip(kRestOffset);
    moveNodes();
}

void StampExchange::moveNodes() {
    const auto& reel = stampConfig().starExgFakeReel;
    const Value& reply = StampControl::getInstance().exchangeData;
    // prizeNodes_ is kept in order from left to right, so the front tile is the first to leave the
    // view. It goes to the end of the list and kTiles steps to the right, just behind the last
    // tile.
    while (prizeNodes_.front()->x() + strip_->x() < kLeftEdge) {
        const Ref<StampExchangePrizeNode> tile = prizeNodes_.front();
        prizeNodes_ = List<Ref<StampExchangePrizeNode>>(
            std::vector<Ref<StampExchangePrizeNode>>(prizeNodes_.begin() + 1, prizeNodes_.end()));
        prizeNodes_.push(tile);
        tile->setX(tile->x() + kTiles * kTileStep);
        StampExchangePrizeNode::Data data = tile->data;
        data.ratio = ratio;
        if (!isToStop_ || failed) {
            data.index = (data.index + kTiles - 1) % reel.size() + 1;
            data.prize = fakeValue(data.index);
        } else {
            // Counts the tiles recycled since the reply was taken. With five numbers in
            // exchange_nums, tiles 1 to 5 show them and the sixth goes back to entry 1 of the fake
            // reel.
            ++realReelIndex_;
            const Value nums = reply["exchange_nums"];
            if (realReelIndex_ <= nums.size()) {
                data.index = reel.size() + realReelIndex_;
                data.prize = nums[realReelIndex_].asInt();
            } else {
                data.index = realReelIndex_ - nums.size();
                data.prize = fakeValue(data.index);
            }
            // The first tile recycled for the reply is the one stopRoll brings to rest.
            if (realReelIndex_ == 1) stopItem_ = tile;
        }
        tile->setData(data);
    }
}

void StampExchange::spin() {
    if (isRolling || progress < kSpinPoints) return;
    quor::stopMusic("stampBGM", "stamp/audio/");
    // From here until finishRoll's pause is over, changeNum, back and a second spin return at
    // once.
    isRolling = true;
    StampControl& album = StampControl::getInstance();
    Value stamps = Value::list();
    for (const auto& [id, chosen] : selectedNormalStamps_)
        if (chosen.num > 0) stamps.push(Value::list({id, chosen.num}));
    if (selectedGoldStamp_ && selectedGoldStamp_->num > 0)
        stamps.push(Value::list({selectedGoldStamp_->id, selectedGoldStamp_->num}));
    int season = album.curAlbum;
    // The id in the first pair decides the season; curAlbum serves only when the list is empty.
    if (!stamps.empty()) season = seasonOfStamp(stamps[1][1].asInt());
    album.sendExchangeInfo(Value::map({{"stamps", stamps}, {"season", season}}));
    for (const char* name : {"spin", "fanhui"}) {
        control<Control>(name)->setEnabled(false);
        control<Control>(name)->setBright(false);
    }
    for (const Ref<StampExchangeNode>& node : stampNodes_)
        if (node) node->disableBtn();
    quor::playMusic("roll", {.folder = kAudio});
    quor::loadMusic("coinUp", "stamp/audio/");
    startRoll();
}

// Breaks off the idle step wherever it stands, moves on by 140 in half a second and only then goes
// to full speed, 0.08 seconds a tile.
void StampExchange::startRoll() {
    strip_->stopActionsByTag(kStepTag);
    strip_->run(
        act::sequence(act::moveBy(0.5, {-140, 0}), call([this] { checkRoll(); }), call([this] { step(kFastStep); })),
        kStepTag);
    after(kReplyAt, [this] { lookForReply(kReplyAt); });
}

// A reply that is late keeps the reel rolling up to the time-out, after which the exchange stops as failed.
void StampExchange::lookForReply(double waited) {
    if (StampControl::getInstance().exchangeData) return takeReply();
    // late_ tells a time-out from a refusal; finishRoll goes on waiting only after a time-out.
    if (waited >= kReplyAt + StampControl::kReplyTimeout) {
        failed = true;
        late_ = true;
        return stopRoll();
    }
    after(0.5, [this, waited] { lookForReply(waited + 0.5); });
}

void StampExchange::takeReply() {
    // Set before the reel moves on, because moveNodes gives out the reply's prizes from this
    // moment. The tiles then pass at 0.08, 0.3 and 0.5 seconds each before stopRoll takes over.
    isToStop_ = true;
    failed = StampControl::getInstance().exchangeData["status"].asInt() <= 0;
    after(1, [this] {
        checkRoll();
        step(0.3);
    });
    after(2, [this] {
        checkRoll();
        step(0.5);
    });
    after(2.5, [this] { stopRoll(); });
}

void StampExchange::stopRoll() {
    strip_->stopAllActions();
    // Puts stopItem_ at x 140 in the reel: the strip's x ends as target - kRestOffset, which is
    // 140 - stopItem_->x(). After a failure, or with no tile to stop on, target is 0.
    const double target = stopItem_ && !failed ? kRestOffset - stopItem_->x() + 140 : 0;
    const double now = stripOffset();
    // The speed is the same for each distance: 560 units take 2 seconds. The glide ends 35 past
    // the target, then two short moves swing 35 to the other side and settle.
    const double glide = std::abs(now - (target - kOvershoot)) / kGlideSpeed;
    strip_->run(act::sequence(act::moveTo(glide, {target - kOvershoot - kRestOffset, strip_->y()}),
                              act::moveTo(0.15, {target + kOvershoot - kRestOffset, strip_->y()}),
                              act::moveTo(0.15, {target - kRestOffset, strip_->y()}), call([this] { finishRoll(); })));
    // Recycles tiles during the glide with moveNodes alone. checkRoll would put the strip back to
    // its rest, while the moves above go to fixed places worked out beforehand.
    strip_->run(act::forever(act::delay(0.2), call([this] { moveNodes(); })), kStepTag);
}

void StampExchange::finishRoll() {
    strip_->stopActionsByTag(kStepTag);
    quor::stopMusic("roll", kAudio);
    quor::playMusic("finish", {.folder = kAudio});
    const Value& reply = StampControl::getInstance().exchangeData;
    if (stopItem_ && !failed) {
        const int first = prizeNodes_.indexOf(stopItem_).value_or(kTiles + 1);
        const int winning = reply["exchange_act"].asInt();
        // With stopItem_ in place 2 and an exchange_act of 3, places 2, 3 and 4 are marked.
        for (int place = first; place < first + winning && place <= kTiles; ++place)
            quor::addParticle(prizeNodes_[place], "stampExchange/particle/particle_jieshu.plist", {}, 5)
                ->setBlend(Blend::Additive);
    }
    after(kEndPause, [this] {
        isRolling = false;
        if (failed && !late_) {
            control<Control>("fanhui")->setEnabled(true);
            control<Control>("fanhui")->setBright(true);
            return;
        }
        if (failed) {
            // Still waiting: a reply that comes now goes on to the award; the way back opens meanwhile.
            control<Control>("fanhui")->setEnabled(true);
            control<Control>("fanhui")->setBright(true);
            return waitForLateReply();
        }
        create<StampExchangeAward>()->show();
        after(0.5, [this] { hide(); });
    });
}

// Looks every half second for as long as there is no reply. One with a status above 0 leads to the
// award; a refusal ends the looking and leaves the player on this screen with the way back open.
void StampExchange::waitForLateReply() {
    const Value& reply = StampControl::getInstance().exchangeData;
    if (reply && reply["status"].asInt() > 0) {
        create<StampExchangeAward>()->show();
        return hide();
    }
    if (reply) return;
    after(0.5, [this] { waitForLateReply(); });
}

void StampExchange::back() {
    if (isRolling || isHiding) return;
    quor::stopMusic("stampBGM", "stamp/audio/");
    backToAlbum();
    StampControl::getInstance().show(StampControl::OpenWay::UNKNOWN);
}

void StampExchange::hide() {
    if (!beginHiding()) return;
    LayoutNode::hide();
}

// The intro.

void StampExchangeIntro::loadControls() {
    const Ref<Node> background = control("Panel_1/bjcc01");
    background->setZOrder(-5);
    if (quor::padScaleY())
        background->setScale(2.7);
    else if (quor::winFixX() > 0)
        background->setScale(2.5);
    setShown("Panel_1/btn_time_available", false);
    setShown("Panel_1/btn_available", false);
    onClick("Panel_1/Button_1_Copy", [this] { backToAlbum(); });
    onBack([this] { backToAlbum(); });
    onClick("Panel_1/btn_start", [this] { start(); });
}

void StampExchangeIntro::show() {
    preferences().setInt(kFirstExchangeKey, 1);
    showInScene(kAlbumZ);
    if (quor::padScaleY()) node->setY(node->y() + 25);
    const Ref<Node> root = control("Panel_1");
    addSpineAnimation(root, {.path = "stampExchange/spine/background/spine",
                             .position = kCentre,
                             .z = -1,
                             .scale = 1.3,
                             .keep = true,
                             .loop = true});
    for (int n = 1; n <= 3; ++n)
        quor::addParticle(root, fmt::format("stampExchange/particle/guangdian{}.plist", n), kCentre, -1, 1.2);
    if (StampControl::getInstance().getExchangeCountdownTime() <= 0) return;
    setShown("Panel_1/btn_time_available", true);
    setShown("Panel_1/btn_start", false);
    // Fills in the text at once, since the repeated action waits a second before its first tick.
    tick();
    run(act::forever(act::delay(1), call([this] { tick(); })), kStepTag);
}

void StampExchangeIntro::tick() {
    const std::int64_t left = StampControl::getInstance().getExchangeCountdownTime();
    if (left > 0) {
        return setText("Panel_1/btn_time_available/BitmapFontLabel_2", "Available in " + quor::parseTime(left));
    }
    stopActionsByTag(kStepTag);
    setShown("Panel_1/btn_time_available", false);
    setShown("Panel_1/btn_start", true);
}

void StampExchangeIntro::start() {
    const auto exchange = create<StampExchange>();
    if (lobby && !lobby->event) lobby->event = lobby->call([] {});
    closeAlbum();
    exchange->show();
}

// The award.

std::string exchangeSumText(const Value& reply) {
    // Only the first exchange_act numbers count. With 100, 200 and 300, an exchange_act of 2, an
    // exchange_mult of 1.5 and an exchange_base of 1000, tiles is 300, a is 450 and the text
    // starts with 450 X 1,000.
    Coins tiles = 0;
    const Value nums = reply["exchange_nums"];
    // Each is below the largest amount, so the sum held at it cannot overflow.
    for (int place = 1; place <= std::min(reply["exchange_act"].asInt(), nums.size()); ++place)
        tiles = std::min(tiles + replyCoins(nums[place], "exchange_nums").value_or(0), Value::kLargestAmount);
    const Coins a = roundToInt64(static_cast<double>(tiles) * reply["exchange_mult"].asDouble(1));
    // The figure after the equals sign is the reply's own exchange_coins, not worked out here. An
    // amount that replyCoins can't give shows as 0.
    const auto amount = [&reply](const char* key) { return replyCoins(reply[key], key).value_or(0); };
    return fmt::format("{} X {} = {}", FONTS::formatFull(a), FONTS::formatFull(amount("exchange_base")),
                       FONTS::formatFull(amount("exchange_coins")));
}

void StampExchangeAward::loadControls() {
    control("Panel_1/bjcc01")->setZOrder(-5);
    onClick("Panel_1/Button_1", [this] { collect(); });
    onBack([this] { collect(); });
}

void StampExchangeAward::show() {
    showInScene(kAlbumZ);
    if (quor::padScaleY()) {
        node->setScale(node->scale() * 1.25);
        node->setPosition(node->position() + Vec2{-105, -62});
    } else if (quor::winFixX() > 0) {
        control("Panel_1/bjcc01")->setScale(2.5);
        control("Panel_1/jinbidui")->setScale(1.25);
    }
    quor::playMusic("collect", {.folder = kAudio});
    const Ref<Node> root = control("Panel_1");
    addSpineAnimation(root, {.path = "stampExchange/spine/background/spine",
                             .position = kCentre,
                             .z = -1,
                             .scale = 1.2,
                             .keep = true,
                             .loop = true});
    for (int n = 1; n <= 4; ++n)
        quor::addParticle(root, fmt::format("stampExchange/particle/guangdian{}.plist", n), kCentre, -1, 1.2);
    runTimeLine(0, 340);
    const Value reply = StampControl::getInstance().exchangeData;
    if (!reply) return;
    const auto coins = control<Label>("Panel_1/BitmapFontLabel_4");
    const Ref<CoinLabel> counter = CoinLabel::attach(*coins);
    // Writes 0 at once, so the layout's own text isn't seen during the two seconds before the
    // count.
    counter->toNum(0, 0, false);
    // A delay of 2 drops the first coin after about 1.7 seconds, shortly before the count starts.
    coinFall(*root, 2);
    quor::addParticle(root, "stamp/particle/particle_yanhua.plist", kCentre, -1, 1 / kLargeArtScale);
    after(2, [counter, total = reply["exchange_coins"].asInt64()] {
        counter->toNum(total, 3);
        quor::playMusic("coinUp", {.loop = true, .folder = "stamp/audio/"});
    });
    after(5, [] { quor::stopMusic("coinUp", "stamp/audio/"); });
    setText("Panel_1/BitmapFontLabel_1_Copy_Copy", exchangeSumText(reply));
}

void StampExchangeAward::collect() {
    if (std::exchange(collected_, true)) return;
    quor::stopMusic("stampBGM", "stamp/audio/");
    quor::stopMusic("collect", kAudio);
    // Still looping when the player collects during the count, which ends five seconds after the
    // award opens.
    quor::stopMusic("coinUp", "stamp/audio/");
    // StampExchange::show stopped the background music; it starts again here, in the lobby only.
    if (quor::isInLobby()) quor::playBackgroundMusic();
    const auto button = control<Control>("Panel_1/Button_1");
    button->setEnabled(false);
    const double flight =
        quor::flyCoinsOnButton(button, StampControl::getInstance().exchangeData["exchange_coins"].asInt64());
    quor::setEnableRecursiveCascading(*node, true);
    node->run(act::fadeTo(flight / 2, 1));
    after(flight, [this] { backToAlbum(); });
}

}
