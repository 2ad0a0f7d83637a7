/*
 * Shows three stars on a button in a machine's corner and lights those whose threshold the
 * player's best win has reached. setData lights the stars already earned without playing their
 * light effect; setMaxWin passes a bigger win to refresh, which schedules the newly reached stars
 * one after another through showLit and playLight and raises the stored best. Two looks override
 * these hooks, and make picks between them. Indices start at 1, so the last star is kStarCount.
 */
#include "UI/Slot/Star.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/Screen.h"
#include "UI/Slot/StarDialog.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

/// Between stars that one win lights.
constexpr double kLightInterval = 0.7;

bool hasFlag(std::string_view folder) {
    return files().exists(std::string(folder) + edition().FLAG_PIC_NAME);
}

class FirstStar final : public Star {
public:
    explicit FirstStar(int themeId) : Star(themeId, {"star/", {{31, 22}, {56, 39}, {22, 53}}}) {}

private:
    static Action swell() { return act::sequence(act::scaleTo(0.1, 2), act::scaleTo(0.8, 1).ease(ease::backOut)); }

    void playLight(int index) override {
        const Ref<Sprite> light = back->add<Sprite>({.position = stars[index]->position(), .z = 1},
                                                    path(fmt::format("star{}_light.png", index)));
        // The light has faded out after 1.5 s. The star itself swells for 0.9 s and waits one more
        // second, so the light is removed at 1.9 s, when it can no longer be seen.
        light->run(act::spawn(swell(), act::fadeOut(1.5)));
        stars[index]->run(act::sequence(swell(), act::delay(1), call([light] { light->removeFromParent(); }, light)));
    }
};

class SecondStar final : public Star {
public:
    explicit SecondStar(int themeId)
        : Star(themeId, {edition().GAME_ID >= 4 || hasFlag("star/") ? "star/" : "newstar/",
                         {{18, 26}, {49, 34}, {81.5, 27}},
                         quor::winFixY()}) {
        setScale(0.8);
    }

private:
    void showLit(int index) override {
        if (index != kStarCount) return Star::showLit(index);
        // The third star reuses the first one's picture, mirrored.
        stars[index]->setPicture(path("star1.png"));
        stars[index]->setFlippedX(true);
    }

    void playLight(int index) override {
        const auto [duration, light] = addSelfFrameAnimation(back, {.pattern = path("starAction/%d.png"),
                                                                    .count = 14,
                                                                    .position = stars[index]->position() + Vec2{0, 3},
                                                                    .end = FrameEnd::Hold,
                                                                    .blend = Blend::Additive});
        light->setZOrder(11);
        light->setRotation(30 * (index - 2));
        after(duration, [this] { addBackLightAct(); });
    }

    void onEnterWithAllStars() override { addBackLightAct(); }

    void addBackLightAct() {
        // playLight comes here after the flare of each star it lights, so the previous back light
        // is removed first and they don't pile up.
        removeChildByName("backLight");
        const auto light = addSelfFrameAnimation(
            this, {.pattern = path("threeStarsAct/%d.png"), .count = 11, .blend = Blend::Additive});
        light.node->place({.position = {0, 1.3}, .z = 12, .name = "backLight"});
    }
};

bool isSecondGeneration() {
    LoginControl& login = LoginControl::getInstance();
    // The check comes before the flag is read, so the choice of look follows whatever state the
    // check leaves.
    login.checkLoadStarFiles();
    return login.newerScreens.star;
}

}

Owned<Star> Star::make(Theme& theme) {
    if (isSecondGeneration()) return create<SecondStar>(theme.themeid);
    return create<FirstStar>(theme.themeid);
}

void Star::init() {
    back = add<Button>({.name = "star_back"}, path("star_back.png"));
    back->setPressZoom(-0.05);
    back->onClick(call([this] {
        quor::playClickSound();
        create<StarDialog>(StarDialog::Content{themeId_, thresholds(), data_["max_win"].asInt64()}, art_.folder,
                           art_.dialogLift)
            ->show();
    }));
    for (int index : art_.slots.indices())
        stars.push(back->add<Sprite>({.position = art_.slots[index], .z = 10, .name = fmt::format("star{}", index)}));
}

List<Coins> Star::thresholds() const {
    List<Coins> wins = data_["theme_super_stars"].asInt64s();
    // These indices go straight into the three stars and the dialog's three places, so a longer
    // list is cut. A shorter one stays short, and the stars beyond it remain unlit.
    wins.resize(std::min(wins.size(), kStarCount));
    return wins;
}

void Star::showLit(int index) {
    stars[index]->setPicture(path(fmt::format("star{}.png", index)));
}

void Star::setData(const Value& record) {
    data_ = record;
    const List<Coins> wins = thresholds();
    for (int index : wins.indices()) {
        if (wins[index] > data_["max_win"].asInt64()) continue;
        showLit(index);
        if (index == kStarCount) onEnterWithAllStars();
    }
}

void Star::setMaxWin(Coins win) {
    // Wins are ignored before setData has supplied a record and while the node is hidden; max_win
    // then stays as it was.
    if (data_ && win > data_["max_win"].asInt64() && isVisible()) refresh(win);
}

void Star::refresh(Coins win) {
    const List<Coins> wins = thresholds();
    const Coins best = data_["max_win"].asInt64();
    int lit = 0;
    int highest = 0;
    for (int index : wins.indices()) {
        // Picks the thresholds above the old best and up to the new win. With 100, 500 and 1000, a
        // best of 50 and a win of 600, stars 1 and 2 light at 0 and 0.7 s, and highest ends as 2.
        if (wins[index] <= best || wins[index] > win) continue;
        after(kLightInterval * lit++, [this, index] { ligthStar(index); });
        highest = index;
    }
    // Raised at once, without waiting for the delayed stars, so another win during their effects
    // does not light them again.
    data_.set("max_win", win);
    if (highest > 0) LobbyControl::getInstance().unlockThemeStar(themeId_, highest);
    if (highest == kStarCount) {
        const std::int64_t account = Value(Facebook::getInstance().getUserID()).asInt64();
        LoginControl::getInstance().addLog("K16", Value::map({{"themeid", themeId_}, {"account", account}}));
    }
}

void Star::ligthStar(int index) {
    showLit(index);
    playLight(index);
}

}
