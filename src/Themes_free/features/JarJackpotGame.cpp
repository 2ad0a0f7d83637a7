/*
 * Runs a pick game in which the record fixes beforehand what the jars turn up, and the last name
 * turned up is played as the won pool. Construction turns the record's codes into two queues,
 * `loadControls` binds the layout, and `show` puts the game on the stage and starts one of two
 * entries, both of which end in `initEvent`. From then on a tap goes through `onEveShowResult`,
 * which sends a coin to its pool and, once the queue is empty, schedules the leftover jars, the
 * win and `hide`. `hide` gives control back through `endCallfunc`.
 */
#include "Themes_free/features/JarJackpotGame.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/Header/Header.h"
#include "UI/common/Scene.h"
#include "Utils/Fonts.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <cmath>
#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kCoinsPerPool = 3, kEnteredFrame = 15;
constexpr int kRaisedHeaderZ = 2;
constexpr Size kBackSize{800, 450};
constexpr Vec2 kScreenCentre{400, 225};

constexpr double kFadeIn = 0.3, kMusicAfter = 0.3, kHideFade = 0.3;
constexpr double kGlowsAfter = 0.1, kGlowFade = 0.3, kArrowAfter = 0.3;
constexpr double kRearm = 0.7, kJarClear = 0.1, kJarFadeAfter = 0.3, kJarFade = 0.3;
constexpr double kCoinAfter = 0.6, kCoinFade = 0.2, kEffectOutAfter = 0.7, kEffectFade = 0.2;
constexpr double kDarkenSteps = 12;
// The entry in which coins fly out of the jar.
constexpr double kPanelFade = 0.6, kCoinsFlyFor = 22 / 24.0, kCoinsFade = 0.1, kJarGlowFade = 0.1, kEntryTime = 1.2;
constexpr double kCoinsTabletLift = 30;
constexpr Color kDarkened{100, 100, 100};

const FrameAnimation kJarGlow{.pattern = "jar_effect/%d.png", .count = 24, .end = FrameEnd::Loop};
const FrameAnimation kJarOpen{.pattern = "jar_click/%d.png", .count = 33, .fps = 24, .end = FrameEnd::Hold};
const FrameAnimation kCoinEffect{
    .pattern = "click_out/%d.png", .count = 14, .end = FrameEnd::Hold, .blend = Blend::Additive};
const FrameAnimation kWinFrames{.count = 14, .end = FrameEnd::Loop, .blend = Blend::Additive};
const FrameAnimation kCoinsFly{.pattern = "jar_coins_fly/%d.png", .count = 28, .fps = 24, .end = FrameEnd::Hold};

void setHeaderZ(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

// The frames come in by value, so the shared constants keep their relative patterns.
FrameAnimation inFolder(FrameAnimation frames, const std::string& folder) {
    frames.pattern = folder + frames.pattern;
    return frames;
}

}

// `record` has been moved from by the time the queues are built, so they are read from `data`.
// `namesOf` also uses `look_`, so both members must be declared ahead of the queues.
JarJackpotGame::JarJackpotGame(Theme& owner, const JarLook& look, Value record, Callback<> done)
    : LayoutNode(owner.getPic("jackpot_game/jackpot_game.csb")), theme(owner), look_(look), data(std::move(record)),
      csbPath(owner.getPic("jackpot_game/")), endCallfunc(std::move(done)), itemList(namesOf(data[look.itemsKey])),
      leftItemList(namesOf(data[look.leftKey])) {}

// Keeps order and duplicates. A code is first looked up in `codes`; failing that it passes if it
// is itself a pool name, and otherwise it is dropped. With an empty table "minor" stays "minor",
// while an unknown code shortens the queue and so brings the last pick sooner.
std::deque<std::string> JarJackpotGame::namesOf(const Value& codes) const {
    std::deque<std::string> names;
    for (const Value& code : codes) {
        const std::string key = code.asText();
        if (const auto found = look_.codes.find(key); found != look_.codes.end())
            names.push_back(found->second);
        else if (std::ranges::find(look_.pools, key) != look_.pools.end())
            names.push_back(key);
    }
    return names;
}

// Without `valuePlaces` the pool's name is the key of its amount. Once that table is filled it
// needs an entry for each pool, since `at` has no fallback.
Coins JarJackpotGame::amountOf(const std::string& name) const {
    const Value& values = data[look_.valuesKey];
    if (look_.valuePlaces.empty()) return values[name].asInt64();
    return values[look_.valuePlaces.at(name)].asInt64();
}

std::string JarJackpotGame::coinPicture(const std::string& name, std::string_view file) const {
    return csbPath + "coin_" + name + "/" + std::string(file);
}

void JarJackpotGame::loadControls() {
    root_ = control("bg");
    btnRoot = root_->child("btn_root");
    // Layout names count from 1, so 12 jars need btn_1 to btn_12. The list has to stay as it is
    // after `initEvent`, whose touch handlers keep references to its elements.
    for (int index : range(1, look_.jars)) {
        const Ref<Button> button = btnRoot->child<Button>(fmt::format("btn_{}", index));
        buttons.push_back({.index = index, .button = button, .curScale = button->scale()});
    }
    for (const std::string& name : look_.pools) {
        Pool pool{.node = control("pool_" + name)};
        for (int slot : range(1, kCoinsPerPool)) {
            pool.coinList.push_back(pool.node->child(fmt::format("coin_{}", slot)));
            pool.effectList.push_back(pool.node->child<Sprite>(fmt::format("effect_{}", slot)));
        }
        pool.winEffect = pool.node->child<Sprite>("win_effect");
        pool.labelPool = pool.node->child<Label>("label_pool");
        collectRootList.emplace(name, std::move(pool));
    }
    // Comes last because it walks the jars and pools bound above.
    initLayout();
}

void JarJackpotGame::initLayout() {
    const bool tablet = static_cast<bool>(quor::padScaleY());
    if (tablet) {
        setScale(look_.tabletScale);
        node->setY(node->y() + look_.tabletLift);
    }
    // The machine's own floor, where it has one, lies under the panel.
    if (const std::string back = theme->getPic(look_.floor); !look_.floor.empty() && files().exists(back))
        root_->add<Sprite>({.position = kScreenCentre, .z = look_.floorZ}, back)->setSize(kBackSize);
    // Added to the layer rather than to `root_`, so fading `root_` in does not fade the backdrop.
    backdrop_ = add<Sprite>({.position = kScreenCentre, .z = -1}, theme->getPic(look_.backdrop));
    backdrop_->setScale(tablet ? look_.tabletBackdropScale : look_.backdropScale);
    if (tablet) backdrop_->setY(backdrop_->y() + look_.tabletBackdropLift);

    for (Jar& jar : buttons) {
        // The glow copies its jar's place and scale and sits one z below it, so that the jar is
        // drawn over it. It starts clear for the entry to fade in.
        jar.flowLight = addFrameAnimation(btnRoot, inFolder(kJarGlow, csbPath)).node;
        jar.flowLight->setPosition(jar.button->position());
        jar.flowLight->setScale(jar.curScale);
        jar.flowLight->setZOrder(jar.button->zOrder() - 1);
        jar.flowLight->setOpacity(0);
    }
    for (auto& [name, pool] : collectRootList) {
        for (const Ref<Node>& coin : pool.coinList)
            coin->setVisible(false);
        for (const Ref<Sprite>& effect : pool.effectList)
            effect->setVisible(false);
        pool.winEffect->setVisible(false);
        pool.labelPool->setText("$" + FONTS::format(amountOf(name)));
    }
    // Jars and glows are hidden outright for this entry, because the panel fades in first and they
    // come out only after the coins have flown. `root_` passes its opacity on, so a single fade
    // carries its children.
    if (look_.entry == JarLook::Entry::CoinsFly) {
        if (const Ref<Node> effect = findControl<Node>("enter_effect")) effect->setVisible(false);
        for (const Jar& jar : buttons) {
            jar.button->setVisible(false);
            jar.flowLight->setVisible(false);
        }
        root_->setCascadeOpacity(true);
        root_->setOpacity(0);
    }
}

// Both entries join the stage at once with `node` hidden and wait out `delay` there. The coin
// entry then goes on in `enterByCoins`; the other fades in for 0.3 seconds, waits 0.3 more, and
// starts the music and `playEnter` 0.6 seconds after the delay.
void JarJackpotGame::show(double delay) {
    if (look_.entry == JarLook::Entry::CoinsFly) {
        // Nothing of the game hides the machine while its jar closes and breaks on the frame.
        node->setVisible(false);
        backdrop_->setVisible(false);
        if (look_.spendsBackKey) quor::addKeyboardEvent(*this, {}, {.once = false});
        (look_.onSceneLayer ? Ref<Node>(Scene::current()->layer()) : quor::scene())->addChild(this, look_.z);
        setHeaderZ(kRaisedHeaderZ);
        after(delay, [this] {
            node->setVisible(true);
            backdrop_->setVisible(true);
            enterByCoins();
        });
        return;
    }
    // The game fades in over the entered look of its layout rather than playing its entry.
    runTimeLine(kEnteredFrame);
    Scene::current()->layer()->addChild(this, look_.z);
    setHeaderZ(kRaisedHeaderZ);
    node->setVisible(false);
    root_->setCascadeOpacity(true);
    root_->setOpacity(0);
    after(delay, [this] {
        node->setVisible(true);
        root_->run(act::fadeIn(kFadeIn));
        after(kFadeIn + kMusicAfter, [this] {
            theme->playMusic(look_.music, false, true);
            playEnter();
        });
    });
}

// Counted from this call, the panel is full at 0.6 seconds, the glows come up at 22/24 (about
// 0.92), the jars appear at about 1.02 and touches open at 1.2. The jars must be in view before
// `initEvent` makes them pickable.
void JarJackpotGame::enterByCoins() {
    const Vec2 at{400, 225 + quor::winFixY() + (quor::padScaleY() ? kCoinsTabletLift : 0)};
    FrameAnimation fly = inFolder(kCoinsFly, csbPath);
    fly.position = at;
    const Ref<Sprite> coins = addSelfFrameAnimation(quor::scene(), fly).node;
    root_->run(act::fadeIn(kPanelFade));
    after(kCoinsFlyFor, [this, coins] {
        // The flying coins hang on the scene, not on this layer, so they have to remove
        // themselves.
        if (coins) coins->run(act::sequence(act::fadeOut(kCoinsFade), act::removeSelf()));
        for (const Jar& jar : buttons) {
            jar.flowLight->setVisible(true);
            jar.flowLight->setOpacity(0);
            jar.flowLight->run(act::fadeIn(kJarGlowFade));
        }
        after(kJarGlowFade, [this] {
            for (const Jar& jar : buttons)
                jar.button->setVisible(true);
        });
    });
    after(kEntryTime, [this] { initEvent(); });
}

// Touches open at once, while the glows start at 0.1 seconds and the arrow at 0.4, so a jar can be
// picked before its glow has faded in.
void JarJackpotGame::playEnter() {
    after(kGlowsAfter, [this] {
        for (const Jar& jar : buttons)
            jar.flowLight->run(act::fadeIn(kGlowFade));
    });
    after(kGlowsAfter + kArrowAfter, [this] {
        // The moves add up to zero (3 - 6 + 3), so the arrow does not drift however often the
        // one-second loop repeats.
        control("arrow")->run(
            act::forever(act::sequence(act::moveBy(0.2, {0, 3}), act::delay(0.1), act::moveBy(0.4, {0, -6}),
                                       act::delay(0.1), act::moveBy(0.2, {0, 3}))));
    });
    initEvent();
}

void JarJackpotGame::initEvent() {
    for (Jar& jar : buttons) {
        jar.button->setTouchEnabled(true);
        jar.button->onTouch(call([this, &jar](TouchPhase phase) {
            // The glow goes off while a finger is down and comes back on a cancel. Ended leaves it
            // off, as `onEveShowResult` shows the same node again to play the opening jar on it.
            switch (phase) {
            case TouchPhase::Began:
                jar.flowLight->setVisible(false);
                quor::playMusic("game2");
                break;
            case TouchPhase::Ended:
                jar.button->setTouchEnabled(false);
                onEveShowResult(jar);
                theme->playMusic(look_.tapSound);
                break;
            case TouchPhase::Cancelled: jar.flowLight->setVisible(true); break;
            case TouchPhase::Moved: break;
            }
        }));
    }
}

// An opened jar stays locked whatever is asked, so unlocking the others after a pick cannot offer
// it twice.
void JarJackpotGame::setJarsTouchable(bool touchable) {
    for (const Jar& jar : buttons)
        jar.button->setTouchEnabled(touchable && !jar.isSeclected);
}

void JarJackpotGame::onEveShowResult(Jar& jar) {
    // Touches that end after the last pick find nothing left to turn up.
    if (itemList.empty()) return;
    // The queue alone decides what turns up; which jar was tapped makes no difference.
    // `finalSelectKey` is overwritten on each pick, so after the last one it holds the won pool: a
    // queue of minor, grand, minor, minor ends with minor.
    const std::string name = itemList.front();
    itemList.pop_front();
    setJarsTouchable(false);
    finalSelectKey = name;
    jar.isSeclected = true;

    const bool last = itemList.empty();
    // All jars are locked during a pick and unlocked 0.7 seconds later. After the last pick no
    // timer is set, so they stay locked until the game goes.
    if (!last) {
        // Brings back a glow that Began hid on another jar pressed at the same time.
        for (const Jar& closed : buttons)
            if (!closed.isSeclected) closed.flowLight->setVisible(true);
        after(kRearm, [this] { setJarsTouchable(true); });
    }

    jar.flowLight->setVisible(true);
    // The glow may still be fading in, and a running fade would overwrite the opacity set next, so
    // its actions are stopped first.
    jar.flowLight->stopAllActions();
    jar.flowLight->setOpacity(255);
    playSelfFrameAnimation(*jar.flowLight, inFolder(kJarOpen, csbPath));

    Button& button = *jar.button;
    // The button itself becomes the coin. At 0.1 seconds it turns clear and takes the coin's
    // picture, then it waits 0.3 and fades in for 0.3, so it is full at 0.7, just as the next pick
    // opens.
    after(kJarClear, [this, &button, name] {
        button.setOpacity(0);
        const std::string coin = coinPicture(name, "normal.png");
        button.setPictures(coin, coin, coin);
        button.run(act::sequence(act::delay(kJarFadeAfter), act::fadeIn(kJarFade)));
    });
    after(look_.coinAfterPick, [this, name] {
        theme->playMusic("w6");
        // `at` finds only the pools bound in `loadControls`, so whatever `codes` maps to must also
        // be listed in `pools`.
        collectCoinToObjRoot(collectRootList.at(name));
    });
    if (!last) return;
    // These times all count from the last tap, not from one another. With the twelve-jar look the
    // leftovers show at 2 seconds, the win and its sound start at 3, and the game hides at 6.
    after(look_.leftAt, [this] { showLeftItems(); });
    after(look_.winAt, [this] { playWin(finalSelectKey); });
    after(look_.winSoundAt, [this] { theme->playMusic("w9", true); });
    after(look_.hideAt, [this] { hide(); });
}

void JarJackpotGame::collectCoinToObjRoot(Pool& pool) {
    // Slots fill from 0 to 2; a fourth coin has no place in the layout and is dropped.
    if (pool.coinCnt >= kCoinsPerPool) return;
    const int slot = pool.coinCnt++;
    Node& coin = *pool.coinList[slot];
    coin.setVisible(true);
    coin.setOpacity(0);
    // The coin is full at 0.8 seconds, while the burst over its slot lasts until 0.9.
    coin.run(act::sequence(act::delay(kCoinAfter), act::fadeIn(kCoinFade)));

    Sprite& effect = *pool.effectList[slot];
    effect.setVisible(true);
    effect.setOpacity(255);
    effect.setBlend(Blend::Additive);
    playSelfFrameAnimation(effect, inFolder(kCoinEffect, csbPath));
    effect.run(act::sequence(act::delay(kEffectOutAfter), act::fadeOut(kEffectFade), act::hide()));
}

void JarJackpotGame::showLeftItems() {
    for (const Jar& jar : buttons) {
        // Unopened jars take the leftover names in button order. When the names run out, the
        // remaining jars keep their picture and their glow.
        if (jar.isSeclected || leftItemList.empty()) continue;
        const std::string coin = coinPicture(leftItemList.front(), "m3.png");
        leftItemList.pop_front();
        jar.button->setPictures(coin, coin, coin);
        jar.flowLight->run(act::fadeOut(kGlowFade));
    }
}

void JarJackpotGame::playWin(const std::string& name) {
    for (auto& [other, pool] : collectRootList) {
        if (other != name) {
            Node& row = *pool.node;
            row.setCascadeColor(true);
            // In whole steps of a twelfth of a second, as a frame animation would.
            const double darken = look_.darken;
            row.run(act::tween(darken, call([&row, darken](double done) {
                                   const double steps = darken * kDarkenSteps;
                                   // With `darken` at 0.1 there are 1.2 steps: at half time
                                   // floor(0.6) is 0 and nothing changes, at 0.9 floor(1.08) / 1.2
                                   // is about 0.83 and the channel is 126. The floor alone would
                                   // stop there, so the end is forced to 1, which gives 100.
                                   const double stepped = done >= 1 ? 1 : std::floor(done * steps) / steps;
                                   // One channel serves all three, so `kDarkened` has to be a
                                   // grey: only its red is read.
                                   const auto channel =
                                       static_cast<uint8_t>(std::lround(255 - (255 - kDarkened.r) * stepped));
                                   row.setColor({channel, channel, channel});
                               })));
            continue;
        }
        Sprite& effect = *pool.winEffect;
        effect.setVisible(true);
        effect.setOpacity(0);
        effect.setBlend(Blend::Additive);
        FrameAnimation frames = kWinFrames;
        // A pool without an entry falls back to its own name, "click_tip_grand" for "grand"; the
        // twelve-jar look sends "grand" to "click_tip_r" instead.
        const auto folder = look_.winEffectFileConfig.find(name);
        frames.pattern =
            csbPath + (folder != look_.winEffectFileConfig.end() ? folder->second : "click_tip_" + name) + "/%d.png";
        playSelfFrameAnimation(effect, frames);
        effect.run(act::fadeIn(look_.winFade));
    }
}

void JarJackpotGame::hide() {
    if (!beginHiding()) return;
    setJarsTouchable(false);
    node->setCascadeOpacity(true);
    node->run(act::fadeOut(kHideFade));
    after(kHideFade, [this] {
        // With `lowersHeader` off, the header is left at its raised z of 2 when the game goes.
        if (look_.lowersHeader) setHeaderZ(0);
        // Called before the removal, which may destroy this object and the callback with it.
        endCallfunc.take()();
        removeFromParent();
    });
}

// With `codes` and `valuePlaces` empty, the record has to use the pool names themselves, both in
// its lists and as the keys of its amounts. `music` can stay empty because only the fade-in entry
// plays it.
JarLook twelveJarLook() {
    return JarLook{.jars = 12,
                   .pools = {"grand", "major", "minor", "mini"},
                   .codes = {},
                   .itemsKey = "item_list",
                   .leftKey = "left_item_list",
                   .valuesKey = "pool_list",
                   .valuePlaces = {},
                   .winEffectFileConfig = {{"grand", "click_tip_r"},
                                           {"major", "click_tip_g"},
                                           {"minor", "click_tip_b"},
                                           {"mini", "click_tip_b"}},
                   .entry = JarLook::Entry::CoinsFly,
                   .onSceneLayer = true,
                   .z = 0,
                   .spendsBackKey = true,
                   .lowersHeader = false,
                   .music = {},
                   .floor = "floor1.png",
                   .floorZ = -2,
                   .backdrop = "jackpot_game/bg.png",
                   .backdropScale = 0.625,
                   .tabletBackdropScale = 0.75,
                   .tabletBackdropLift = 10,
                   .tabletScale = 1,
                   .tabletLift = 30,
                   .tapSound = "w2",
                   .coinAfterPick = 0.6,
                   .leftAt = 2,
                   .winAt = 3,
                   .winSoundAt = 3,
                   .hideAt = 6,
                   .winFade = 0.1,
                   .darken = 0.1};
}

}
