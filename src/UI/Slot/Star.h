#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Button;
class Sprite;
}

namespace casino {

class Theme;

/// The three super stars in a machine's corner, lit by the player's biggest win there.
class Star : public Node {
public:
    static constexpr int kStarCount = 3;

    /// Of the generation in force.
    static Owned<Star> make(Theme& theme);

    /// Takes the "super_stars" record of the entry reply, and from then on raises `max_win` in it.
    void setData(const Value& record);
    void setMaxWin(Coins win);

protected:
    struct Art {
        std::string folder;
        List<Vec2> slots;
        /// How far the dialog is raised.
        double dialogLift = 0;
    };

    Star(int themeId, Art art) : themeId_(themeId), art_(std::move(art)) {}
    void init() override;
    virtual void showLit(int index);
    /// The effect of a star that has just been lit.
    virtual void playLight(int index) = 0;
    /// The player enters with all three stars.
    virtual void onEnterWithAllStars() {}
    std::string path(std::string_view file) const { return art_.folder + std::string(file); }

    Ref<Button> back;
    List<Ref<Sprite>> stars;

private:
    List<Coins> thresholds() const;
    void refresh(Coins win);
    void ligthStar(int index);

    int themeId_;
    Art art_;
    Value data_;
};

}
