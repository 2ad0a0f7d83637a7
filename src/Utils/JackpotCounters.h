#pragma once

#include "Prelude.h"
#include "Utils/Fonts.h"
#include "Utils/JackpotRoll.h"
#include "engine/Clipping.h"

#include <vector>

namespace casino {

/// A jackpot pool that creeps upward, each changed digit sliding up through a window. It shows nothing before its first
/// value. Fractions are dropped.
class JackpotCounter : public Node {
public:
    /// Shows the value at once. With `restart` the next tick falls back below it and rolls up again.
    void setNumber(Numeric value, bool restart = false);
    /// Sets the value to roll toward.
    void toNumber(Numeric value);
    /// Shows the target at once.
    void stopRolToAim() { setString(roll_.aimValue); }
    void setLabelColor(Color color);
    /// Values of at least this many digits are shortened.
    void openKBM(int digits) { roll_.shortenFrom = digits; }

    /// These two show a value and leave the target as it is.
    void setString(Numeric value);
    void setStringByRoll(Numeric value);
    /// Stops every action of the counter and starts its tick again.
    void setUpDate();

    /// The characters that stand in the window.
    const std::string& text() const { return text_; }
    NodeInfo describe() const override;

protected:
    /// The heights that a character passes.
    struct Lines {
        double down = 0;
        double middle = 0;
        double up = 0;
    };

    JackpotCounter();
    void init() override { setUpDate(); }

    virtual Owned<Node> makeCharacter(char character) const = 0;
    /// The x of each character's centre, in the window.
    virtual std::vector<double> freshPosXList() const = 0;
    virtual void onRebuilt() {}

    Ref<ClipRect> window_;
    Lines lines_;
    std::vector<Ref<Node>> characters_;

private:
    void upDateValue();
    void resetValue(Coins value, bool animate);
    Ref<Node> addCharacter(char character);
    void slideIn(Node& character, double time) const;

    JackpotRoll roll_;
    Coins cacheValue_ = 0;
    std::string text_;
    std::optional<Color> color_;
};

/// Draws its characters with a font. The window stands on the node's origin, centred on its x.
class JackPotLabelUpte final : public JackpotCounter {
public:
    /// The scale for rows of more than `above` characters, the "$" included.
    struct ScaleStep {
        int above;
        double scale;
    };
    /// Begins with the step above 1; the smallest scale that applies wins.
    using ScaleTable = std::vector<ScaleStep>;
    static constexpr double kDefaultFontSize = 48;

    explicit JackPotLabelUpte(double panelHeight);

    void setFontPath(FontId font) { font_ = std::move(font); }
    /// The advance of one character; the font keeps its own size.
    void setFontSize(double size);
    void setScaleTb(ScaleTable scales) { scaleTb_ = std::move(scales); }
    /// Shrinks the row, below the scale that the node has now or that its table gives, wherever its characters would
    /// reach wider than this in the parent's units. Unset: no limit.
    void setMostWidth(double width);

private:
    Owned<Node> makeCharacter(char character) const override;
    std::vector<double> freshPosXList() const override;
    void onRebuilt() override;
    /// From the leftmost character's edge to the rightmost's, in the counter's own units.
    double rowWidth() const;

    double panelHeight_;
    FontId font_ = "";
    double fontSize_ = kDefaultFontSize;
    ScaleTable scaleTb_;
    std::optional<double> basePosY_;
    std::optional<double> mostWidth_;
    double wantedScale_ = 1;
};

/// Draws its characters from a folder: "0.png" to "9.png", and "20.png" to "27.png" for $ , . K B M Q T. The window is
/// centred on the node's origin.
class JackPotSpriteUpte final : public JackpotCounter {
public:
    static constexpr int kDefaultShortenFrom = 9;

    explicit JackPotSpriteUpte(std::string folder, double scale = 1, int shortenFrom = kDefaultShortenFrom);

    /// Lowers the characters in the window; returns by how much.
    double lowerLines();

private:
    Owned<Node> makeCharacter(char character) const override;
    std::vector<double> freshPosXList() const override;
    std::string pictureOf(char character) const;

    std::string folder_;
    double fontSizeH_;
};

namespace quor {

Owned<JackPotLabelUpte> newJackpotRollBumber(double panelHeight, FontId font = "",
                                             double fontSize = JackPotLabelUpte::kDefaultFontSize,
                                             JackPotLabelUpte::ScaleTable scales = {});
Owned<JackPotSpriteUpte> spritesRollNumber(std::string folder, double scale = 1,
                                           int shortenFrom = JackPotSpriteUpte::kDefaultShortenFrom);

struct LoweredCounter {
    Owned<JackPotSpriteUpte> counter;
    double lowering;
};
/// As `spritesRollNumber`, with the characters set lower in the window.
LoweredCounter newSpritesRollNumber(std::string folder, double scale = 1,
                                    int shortenFrom = JackPotSpriteUpte::kDefaultShortenFrom);

}

}
