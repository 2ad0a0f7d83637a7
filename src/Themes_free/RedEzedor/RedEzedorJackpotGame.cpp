/*
 * Plays a pick game whose outcome is fixed before it opens: the record's codes become a queue of
 * jackpot names, and each opened jar takes the front one, whichever jar it is. Loading collects
 * the jars and pool rows from the layout, showing fades the game in and then attaches the touch
 * handlers. A pick locks the jars, opens one, drops a coin into its pool and unlocks the rest. The
 * pick that empties the queue instead schedules the leftover coins, the winning row and the
 * closing, which calls the owner back.
 */
#include "Themes_free/RedEzedor/RedEzedorJackpotGame.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/Header/Header.h"
#include "UI/common/Scene.h"
#include "Utils/Fonts.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <cmath>
#include <fmt/core.h>

namespace casino::red_ezedor {

namespace {

constexpr int kJars = 9, kCoinsPerPool = 3, kEnteredFrame = 15;
// In the scene's layer over the machine and its footer, under the raised header.
constexpr int kScreenZ = 1, kRaisedHeaderZ = 2;
constexpr Size kBackSize{800, 450};
constexpr Vec2 kScreenCentre{400, 225};
constexpr double kTabletScale = 1.16, kTabletLift = 28;

constexpr double kFadeIn = 0.3, kMusicAfter = 0.3, kHideFade = 0.3;
constexpr double kGlowsAfter = 0.1, kGlowFade = 0.3, kArrowAfter = 0.3;
// The jars rearm at 0.7 seconds, just before the coin is sent to its pool at 0.8, so a quick
// player can overlap two picks.
constexpr double kRearm = 0.7, kJarClear = 0.1, kJarFadeAfter = 0.3, kJarFade = 0.3, kCoinAfterPick = 0.8;
constexpr double kCoinAfter = 0.6, kCoinFade = 0.2, kEffectOutAfter = 0.7, kEffectFade = 0.2;
// Counted from the last pick, not from each other. Its coin is fully shown by 0.8 + 0.6 + 0.2 =
// 1.6 seconds, well before the leftovers at 3.
constexpr double kLeftAt = 3, kWinAt = 3.4, kWinSoundAt = 3.8, kHideAt = 6.8;
constexpr double kWinFade = 0.2, kDarken = 0.4, kDarkenSteps = 12;
// The darkening reads the red channel alone and uses it for all three, so this has to stay a grey.
constexpr Color kDarkened{100, 100, 100};

const FrameAnimation kJarGlow{.pattern = "jar_effect/%d.png", .count = 24, .end = FrameEnd::Loop};
const FrameAnimation kJarOpen{.pattern = "jar_click/%d.png", .count = 33, .fps = 24, .end = FrameEnd::Hold};
const FrameAnimation kCoinEffect{
    .pattern = "click_out/%d.png", .count = 14, .end = FrameEnd::Hold, .blend = Blend::Additive};
// Has no pattern of its own, because the folder depends on the jackpot won; playWin fills it in on
// a copy.
const FrameAnimation kWinFrames{.count = 14, .end = FrameEnd::Loop, .blend = Blend::Additive};

/// The server's codes and the names of their pool rows and folders, in the rows' order on the screen.
const std::map<std::string, std::string> kNames{{"g", "grand"}, {"ma", "major"}, {"mi", "minor"}};
/// Where each pool's amount is in `jackpot_game_value`.
const std::map<std::string, int> kValueIndex{{"major", 1}, {"grand", 2}, {"minor", 3}};

void setHeaderZ(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

// Keeps the order and drops unknown codes, so the queue can be shorter than the record's list, and
// the game then ends after fewer picks.
std::deque<std::string> namesOf(const Value& codes) {
    std::deque<std::string> names;
    for (const Value& code : codes)
        if (const auto found = kNames.find(code.asText()); found != kNames.end()) names.push_back(found->second);
    return names;
}

// Works on its own copy, so the shared constants keep their relative patterns.
FrameAnimation inFolder(FrameAnimation frames, const std::string& folder) {
    frames.pattern = folder + frames.pattern;
    return frames;
}

}

// The two queues read the stored data, not the moved-from record. This relies on the data member
// being declared before them.
RedEzedorJackpotGame::RedEzedorJackpotGame(Theme& owner, Value record, Callback<> done)
    : LayoutNode(owner.getPic("jackpot_game/jackpot_game.csb")), theme(owner), data(std::move(record)),
      csbPath(owner.getPic("jackpot_game/")), endCallfunc(std::move(done)),
      itemList(namesOf(data["jackpot_game_item"])), leftItemList(namesOf(data["jackpot_game_left_item"])) {}

std::string RedEzedorJackpotGame::coinPicture(const std::string& name, std::string_view file) const {
    return csbPath + "coin_" + name + "/" + std::string(file);
}

void RedEzedorJackpotGame::loadControls() {
    root_ = control("bg");
    btnRoot = root_->child("btn_root");
    for (int index : range(1, kJars)) {
        const Ref<Button> button = btnRoot->child<Button>(fmt::format("btn_{}", index));
        // The touch handlers later hold references to these elements, so the vector must not grow
        // once they are attached.
        buttons.push_back({.index = index, .button = button, .curScale = button->scale()});
    }
    for (const auto& [code, name] : kNames) {
        Pool pool{.node = control("pool_" + name)};
        for (int slot : range(1, kCoinsPerPool)) {
            // Layout names count from 1, the lists from 0: coin_1 is entry 0.
            pool.coinList.push_back(pool.node->child(fmt::format("coin_{}", slot)));
            pool.effectList.push_back(pool.node->child<Sprite>(fmt::format("effect_{}", slot)));
        }
        pool.winEffect = pool.node->child<Sprite>("win_effect");
        pool.labelPool = pool.node->child<Label>("label_pool");
        collectRootList.emplace(name, std::move(pool));
    }
    // Comes last, since it walks the jars and pools gathered above.
    initLayout();
}

void RedEzedorJackpotGame::initLayout() {
    if (quor::padScaleY()) {
        setScale(kTabletScale);
        node->setY(node->y() + kTabletLift);
    }
    // The machine's separator art, where it has one, is the floor of the game.
    if (const std::string back = theme->getPic("sep.png"); files().exists(back))
        root_->add<Sprite>({.position = kScreenCentre, .z = -2}, back)->setSize(kBackSize);
    add<Sprite>({.position = kScreenCentre, .z = -1}, csbPath + "di2.png");

    for (Jar& jar : buttons) {
        // The glow is a sibling of its button, one step below it, and copies its place and scale.
        // It stays transparent until playEnter fades it in.
        jar.flowLight = addFrameAnimation(btnRoot, inFolder(kJarGlow, csbPath)).node;
        jar.flowLight->setPosition(jar.button->position());
        jar.flowLight->setScale(jar.curScale);
        jar.flowLight->setZOrder(jar.button->zOrder() - 1);
        jar.flowLight->setOpacity(0);
    }
    const Value& values = data["jackpot_game_value"];
    for (auto& [name, pool] : collectRootList) {
        for (const Ref<Node>& coin : pool.coinList)
            coin->setVisible(false);
        for (const Ref<Sprite>& effect : pool.effectList)
            effect->setVisible(false);
        pool.winEffect->setVisible(false);
        // The amounts are not in row order: the grand one, for example, is at index 2. They are
        // read as 64-bit values.
        pool.labelPool->setText("$" + FONTS::format(values[kValueIndex.at(name)].asInt64()));
    }
}

void RedEzedorJackpotGame::show(double delay) {
    // The game fades in over the entered look of its layout rather than playing its entry.
    runTimeLine(kEnteredFrame);
    Scene::current()->layer()->addChild(this, kScreenZ);
    setHeaderZ(kRaisedHeaderZ);
    node->setVisible(false);
    // Without the cascade, fading the root would leave its children fully opaque.
    root_->setCascadeOpacity(true);
    root_->setOpacity(0);
    after(delay, [this] {
        node->setVisible(true);
        root_->run(act::fadeIn(kFadeIn));
        // With the default delay, the music and the first touches come at 0.1 + 0.3 + 0.3 = 0.7
        // seconds after the call.
        after(kFadeIn + kMusicAfter, [this] {
            theme->playMusic("s0", false, true);
            playEnter();
        });
    });
}

void RedEzedorJackpotGame::playEnter() {
    after(kGlowsAfter, [this] {
        for (const Jar& jar : buttons)
            jar.flowLight->run(act::fadeIn(kGlowFade));
    });
    after(kGlowsAfter + kArrowAfter, [this] {
        // The moves of 3, -6 and 3 add up to zero, so the arrow does not drift however often the
        // one-second cycle repeats.
        control("arrow")->run(
            act::forever(act::sequence(act::moveBy(0.2, {0, 3}), act::delay(0.1), act::moveBy(0.4, {0, -6}),
                                       act::delay(0.1), act::moveBy(0.2, {0, 3}))));
    });
    initEvent();
}

void RedEzedorJackpotGame::initEvent() {
    for (Jar& jar : buttons) {
        jar.button->setTouchEnabled(true);
        jar.button->onTouch(call([this, &jar](TouchPhase phase) {
            switch (phase) {
            case TouchPhase::Began:
                // The glow goes out while the jar is pressed. A cancelled touch brings it back,
                // and a completed one hands it to the opening animation.
                jar.flowLight->setVisible(false);
                quor::playMusic("game2");
                break;
            case TouchPhase::Ended:
                jar.button->setTouchEnabled(false);
                onEveShowResult(jar);
                theme->playMusic("w3");
                break;
            case TouchPhase::Cancelled: jar.flowLight->setVisible(true); break;
            case TouchPhase::Moved: break;
            }
        }));
    }
}

void RedEzedorJackpotGame::setJarsTouchable(bool touchable) {
    // Unlocking skips opened jars, so none can be picked twice; locking covers them all.
    for (const Jar& jar : buttons)
        jar.button->setTouchEnabled(touchable && !jar.isSeclected);
}

void RedEzedorJackpotGame::onEveShowResult(Jar& jar) {
    // Touches that end after the last pick find nothing left to turn up.
    if (itemList.empty()) return;
    // Copied before the pop, which destroys the queue's front entry.
    const std::string name = itemList.front();
    itemList.pop_front();
    setJarsTouchable(false);
    // Overwritten by each pick, so after the last one it names the jackpot that playWin lights.
    finalSelectKey = name;
    jar.isSeclected = true;

    // Tested after the pop, so it is true for the pick that used up the queue. The jars then stay
    // locked.
    const bool last = itemList.empty();
    if (!last) {
        // A closed jar may have lost its glow to a press that the lock interrupted.
        for (const Jar& closed : buttons)
            if (!closed.isSeclected) closed.flowLight->setVisible(true);
        after(kRearm, [this] { setJarsTouchable(true); });
    }

    jar.flowLight->setVisible(true);
    // A jar can be opened while its glow is still fading in. That fade has to stop before the
    // opacity is set and the opening frames start on the same sprite.
    jar.flowLight->stopAllActions();
    jar.flowLight->setOpacity(255);
    playSelfFrameAnimation(*jar.flowLight, inFolder(kJarOpen, csbPath));

    Button& button = *jar.button;
    // The name is captured by copy because the callback runs after this method returns. The coin
    // is back in full at 0.1 + 0.3 + 0.3 = 0.7 seconds, the moment the jars rearm.
    after(kJarClear, [this, &button, name] {
        button.setOpacity(0);
        const std::string coin = coinPicture(name, "normal.png");
        button.setPictures(coin, coin, coin);
        button.run(act::sequence(act::delay(kJarFadeAfter), act::fadeIn(kJarFade)));
    });
    after(kCoinAfterPick, [this, name] {
        theme->playMusic("w6");
        collectCoinToObjRoot(collectRootList.at(name));
    });
    if (!last) return;
    after(kLeftAt, [this] { showLeftItems(); });
    after(kWinAt, [this] { playWin(finalSelectKey); });
    after(kWinSoundAt, [this] { theme->playMusic("w9", true); });
    after(kHideAt, [this] { hide(); });
}

void RedEzedorJackpotGame::collectCoinToObjRoot(Pool& pool) {
    // A full row ignores further coins, which would index past its three slots.
    if (pool.coinCnt >= kCoinsPerPool) return;
    const int slot = pool.coinCnt++;
    Node& coin = *pool.coinList[slot];
    coin.setVisible(true);
    coin.setOpacity(0);
    coin.run(act::sequence(act::delay(kCoinAfter), act::fadeIn(kCoinFade)));

    Sprite& effect = *pool.effectList[slot];
    effect.setVisible(true);
    effect.setOpacity(255);
    effect.setBlend(Blend::Additive);
    playSelfFrameAnimation(effect, inFolder(kCoinEffect, csbPath));
    // Hidden once faded, 0.9 seconds after it starts.
    effect.run(act::sequence(act::delay(kEffectOutAfter), act::fadeOut(kEffectFade), act::hide()));
}

void RedEzedorJackpotGame::showLeftItems() {
    for (const Jar& jar : buttons) {
        // Closed jars take the leftovers in index order. If the list runs out first, the remaining
        // jars keep their closed picture and glow.
        if (jar.isSeclected || leftItemList.empty()) continue;
        const std::string coin = coinPicture(leftItemList.front(), "m3.png");
        leftItemList.pop_front();
        jar.button->setPictures(coin, coin, coin);
        jar.flowLight->run(act::fadeOut(kGlowFade));
    }
}

void RedEzedorJackpotGame::playWin(const std::string& name) {
    for (auto& [other, pool] : collectRootList) {
        if (other != name) {
            Node& row = *pool.node;
            row.setCascadeColor(true);
            // In whole steps of a twelfth of a second, as a frame animation would.
            row.run(act::tween(kDarken, call([&row](double done) {
                                   // 0.4 seconds at twelve steps a second gives 4.8 steps.
                                   // Halfway, floor(2.4) = 2 and 2 / 4.8 is about 0.417, so the
                                   // channel is 190. The end is forced to 1, as floor(4.8) / 4.8
                                   // would stop at 126 instead of 100.
                                   const double steps = kDarken * kDarkenSteps;
                                   const double stepped = done >= 1 ? 1 : std::floor(done * steps) / steps;
                                   const auto channel =
                                       static_cast<uint8_t>(std::lround(255 - (255 - kDarkened.r) * stepped));
                                   row.setColor({channel, channel, channel});
                               })));
            continue;
        }
        // Reached for the winning row alone, which keeps its full colour.
        Sprite& effect = *pool.winEffect;
        effect.setVisible(true);
        effect.setOpacity(0);
        effect.setBlend(Blend::Additive);
        FrameAnimation frames = kWinFrames;
        frames.pattern = csbPath + "click_tip_" + name + "/%d.png";
        playSelfFrameAnimation(effect, frames);
        effect.run(act::fadeIn(kWinFade));
    }
}

void RedEzedorJackpotGame::hide() {
    // Lets the closing run once, so a repeated call cannot start a second fade or callback.
    if (!beginHiding()) return;
    setJarsTouchable(false);
    node->setCascadeOpacity(true);
    node->run(act::fadeOut(kHideFade));
    after(kHideFade, [this] {
        setHeaderZ(0);
        // The owner is called back before the node leaves its parent. Removal stays last because
        // it may release this object.
        endCallfunc.take()();
        removeFromParent();
    });
}

}
