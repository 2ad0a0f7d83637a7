#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "Model/Theme/SlotTypes.h"
#include "Utils/Packs.h"

#include <vector>

namespace casino {

/// How a machine is opened. An event room runs a machine's class and art under an id of its own.
struct ThemeLaunch {
    int id = 0;
    int artId = 0;
    bool closeRank = false;
};

/// The reel window. A field left at 0 takes the model's value.
struct Grid {
    int col = 0;
    int row = 0;
    double cellw = 0;
    double cellh = 0;
};

/// A machine's numbers, as it hands them to `init`.
struct ThemeSpec {
    int id = 0;
    /// The plain symbols are 0 to count - 1.
    int count = 9;
    int lines = 40;
    Grid grid = {};
    /// How far the two frame pictures stand outside the screen's sides, and how far they are lowered.
    Vec2 frameOffset = {50, 36};
    /// The keys besides the plain ones that have a picture "i_KEY.png" ("d" never has); by default the model's.
    SymbolList specialKeys = {};
    /// By default the shared table of the row count.
    PayLines lineTable = {};
    PayTable payTable = {};
    int paytablePages = 3;
};

/// How a result's matrix is read into `Specials`.
struct ScanRules {
    SymbolSet wilds = {"w"};
    /// Else only the top scatter of each reel.
    bool allScatters = false;
    /// Else only the wilds that the longest win reaches.
    bool allWilds = false;
    /// Wilds on an unbroken run of reels from the first are entered as scatters too.
    bool wildChain = false;
    bool seesBonus = true;
    /// A result that says nothing of wins gets its free spins and bonus game from its symbols.
    bool derivesFeatures = true;
    /// The longest wins are shown first. Without it they keep the server's order, and `allWilds` must be set.
    bool sortsWins = true;
};

/// The switches and tunings that the base classes, the controller and the reels read. A machine sets them before it
/// calls its base's `init`, but for the timings, which `init` resets.
struct ThemeSettings {
    ThemeSettings();
    ~ThemeSettings();

    // Identity and entry.
    /// The machine whose pack is used instead of this one's.
    std::optional<int> replace_id;
    bool close_rank = false;
    bool hideRankBall = false;
    bool hideAdsBox = false;
    ControlVersion ctrVersion = ControlVersion::Plain;
    bool isNewBonusGame = false;
    /// The machine presents its jackpot itself: no tip and no bet dialog.
    bool isSpecialJackpot = false;

    // What wins.
    bool isWayTheme = false;
    bool bonusNotNeedOnLine = false;
    /// Lines that are paid for besides the pay lines.
    int featurelines = 0;
    ScanRules scanRules;

    // Symbol classes. Their members never turn into diamonds or jackpot symbols; `ThemeModel1` gives them shapes.
    SymbolSet big_pic, up_pic, bar_pic, on_pic, specials_pic, retain_pic, stacked_pic;
    /// The plain symbols that fill a reel are only those outside every class.
    bool fillsUnclassed = false;

    // The win presentation. Of the four openings the first that applies is taken.
    bool isShowFSWinEffect = false;
    bool isShowAllWinEffect = false;
    bool isShowSlowWinEffect = false;
    bool isShowFastWinEffect = false;
    bool isShowWinNotify = false;
    int notifyResIndex = 1;
    /// The plain symbols that flip when they win; the others pulse.
    SymbolSet flip_pic = {0, 1};
    /// Off for a machine that picks its own sound for the wilds on a line.
    bool lineWildsSound = true;
    /// The frame around a winning cell: a shared set by index, or the machine's own pattern, count and rate.
    std::optional<int> roundLightIndex;
    std::optional<std::string> theLineFile;
    std::optional<int> theLineFrame;
    std::optional<double> theLineSecFrame;
    double speedUpScaleX = 1, speedUpScaleY = 1;
    double notifyScaleX = 1, notifyScaleY = 1;
    double winCellScaleX = 1, winCellScaleY = 1;

    // The reels.
    /// Absent: centred.
    std::optional<Vec2> boardPos;
    bool isAdjustScale = false;
    bool newSpinCol = false;
    /// Empty: left to right.
    List<int> stopOrder;
    bool newFastStop = false;
    bool scatterFastStop = false;
    /// Classic columns: the strip symbols rolled before a result, and the pre-roll of its bottom symbol.
    int reelBufferRows = 3;
    bool isStacked = false;
    /// New columns: the spare cells below the window, under the result (normal and fast stop) and on top.
    int addBelow = 1, addCenter = 2, fastCenter = 1, addTop = 1;
    /// New columns: the time and depth of the bounce. A `rebackTag` of 5 asks for the sine bounce.
    std::optional<double> reelStopDur, reelBackHeight;
    int rebackTag = 0;

    // Timings, in seconds. Set these after `init`.
    /// For one cell to roll by.
    double duration = 0.04;
    double stopInterval = 0.2;
    /// After a winning spin, before the next automatic one.
    double nextSpinInterval = 2;
    /// Until the collect meter empties after it has paid.
    double colJackpotDelay = 2;
    bool noStopBtn = false;

    /// Until the collect meter shows a result's count and pool.
    double checkoutDelay = 1.5;
    /// Before free spins are announced, when no scatter animation says how long.
    double freeSpinsDealy = 2;
    std::optional<FreeSpinConfig> freeSpinConfig;
    /// Resumed free spins, which have no board to put back, keep none instead of that of their first spin.
    bool keepsEmptyBoard = false;

    // What is loaded ahead and released on leaving.
    /// In the machine's folder: {{"wild/%d.png", 36}}.
    std::vector<ImageSeries> frameAnimate;
    /// Sheet names in the machine's folder, without an ending.
    std::vector<std::string> plistAnimate;
    /// Single pictures, which stay loaded: in the machine's folder, or after a "/" among the app's own.
    std::vector<std::string> specialPicFileList;
    /// The first and the last start as the standard lists.
    std::vector<std::string> theme_musics, theme_musics_add, frame_music;
    /// Names that play as background music, besides "s0", "s4" and "s5".
    std::vector<std::string> bgm;
};

}
