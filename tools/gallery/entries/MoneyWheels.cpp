/*
 * Plays two kinds of bonus to their end by forcing the result of a spin: wheels that are stopped
 * tap by tap, and a pick of gems. The forced bonus also sets how many taps and pictures the wheel
 * entries make, so the steps follow from the data.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

/// The money machine's wheels to their stop, then the collect panel that the last stop chooses.
GalleryEntry moneyWheels(const std::string& name, int machine, const char* bonus) {
    // The bonus text is captured as a bare pointer, so it has to outlive the entry; the string
    // literals passed below do. The name is used up at once and may be a temporary.
    return {"money-wheels/" + name, {.machine = machine, .wait = 3}, [bonus](Studio& game) {
                // Doubled braces come out as single ones, and the bonus goes in as it is, so it
                // must be valid JSON itself.
                game.force(json(fmt::format(R"({{"place": "2 w reels 2-5", "win": 0, "bonus": {}}})", bonus)));
                game.spin();
                game.waitFor("clickArea", 30);
                game.wait(4);
                game.snap("1-wheels");
                const int stops = static_cast<int>(json(bonus)["items"].size());
                // One tap for each item. With items [2, 1, 1] the pictures are 1-wheels, 2-stop,
                // 3-stop, 4-stop and 5-collect. The first stop gets 19 seconds, the later ones
                // 9.5, and the last has no extra pause because the collect button is waited for
                // next.
                for (int stop = 1; stop <= stops; ++stop) {
                    game.tap("clickArea");
                    game.wait(stop == 1 ? 19 : 9.5);
                    game.snap(fmt::format("{}-stop", stop + 1));
                    if (stop < stops) game.wait(2.5);
                }
                game.waitFor("btn_collect", 30);
                game.wait(1.2);
                game.snap(fmt::format("{}-collect", stops + 2));
                game.tap("btn_collect");
            }};
}

const GalleryEntry wheels[] = {
    moneyWheels("crazy-money-prize", 30043, R"({"game_type": 1, "items": [3], "pays": "20x", "bonus_value": "20x"})"),
    moneyWheels("crazy-money-grand", 30043,
                R"({"game_type": 1, "items": [2, 1, 1], "pays": "1000x", "bonus_value": "1000x"})"),
    moneyWheels("radododo-key", 40066, R"({"game_type": 1, "items": [2, 3], "pays": "25x", "bonus_value": "25x"})")};

// The pick of gems that shows the free spins won.
const GalleryEntry gems{"oz/gems", {.machine = 10017, .wait = 3}, [](Studio& game) {
                            game.force("free_spins");
                            game.spin();
                            game.waitFor("button", 30);
                            game.wait(2);
                            game.snap("1-start");
                            game.tap("button");
                            game.waitFor("fenjie1");
                            game.wait(0.5);
                            game.snap("2-gems");
                            // Three gems are picked, two seconds apart, before the reveal is
                            // pictured.
                            for (const char* gem : {"fenjie7", "fenjie13", "fenjie19"}) {
                                game.tap(gem);
                                game.wait(2);
                            }
                            game.snap("3-reveal");
                        }};

}
}
