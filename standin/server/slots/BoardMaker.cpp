/*
 * Turns phrases into symbols on a board and fills the rest by weighted chance. Each phrase is
 * parsed against the board's size and then goes one of three ways: everywhere, along a line, or
 * spread over reels. All three ask isOpen before they write through put, which also records the
 * cells that place() returns. Filler parses its entries with the same phrase grammar, and filled()
 * uses it on a copy, so the maker's own board keeps its gaps.
 */
#include "server/slots/BoardMaker.h"

#include "core/Error.h"
#include "server/slots/Words.h"

#include <fmt/core.h>

#include <algorithm>

namespace standin {

using platform::fail;

namespace {

/// Every key that a word can stand for: "0..3", "s|b", "plain", "$name".
List<Value> keysOf(const Play& play, const std::string& word) {
    // The options are joined in the order written: "0..3|w" gives 0, 1, 2, 3 and "w". With 8
    // symbols, "plain" gives 0 to 7.
    List<Value> keys;
    for (const std::string& option : split(word, "|")) {
        const auto span =
            option == "plain" ? Span{0, play.machine.play["symbols"].asDouble() - 1} : Span::parse(option);
        if (!span || span->inBets) {
            keys.push(option.starts_with('$') ? play.evaluateWord(option) : numberOrText(option));
            continue;
        }
        for (int key : range(static_cast<int>(span->low), static_cast<int>(span->high)))
            keys.push(key);
    }
    return keys;
}

/// "2-4" or "135".
List<int> positionsOf(const std::string& word, int last) {
    const bool isRange = word.size() == 3 && word[1] == '-';
    if (!isRange && word.find_first_not_of("123456789") != std::string::npos)
        fail(fmt::format("write reels and rows as 2-4 or 135, not {}", word));
    List<int> positions;
    // The result is ascending and free of duplicates however the word is written, and positions
    // past the last are dropped silently: "531" on five reels gives 1, 3, 5, and "1-9" gives 1 to
    // 5.
    for (int position : range(1, last)) {
        const char digit = static_cast<char>('0' + position);
        if (isRange ? digit >= word[0] && digit <= word[2] : word.find(digit) != std::string::npos)
            positions.push(position);
    }
    return positions;
}

}

// One parsed phrase: a count or "all", then the keys, then options in any order. "3 s reels 1-3"
// means three of "s" on the first three reels.
struct BoardMaker::Phrase {
    /// Nothing for "all".
    std::optional<int> count;
    List<Value> keys;
    List<int> reels;
    List<int> rows;
    int tall = 1;
    bool onLine = false;
    // Keys that the phrase may replace. When empty, isOpen falls back to its usual rule.
    List<Value> over;
    // Only Filler reads the weight; placing ignores it.
    double weight = 1;

    Phrase(const Play& play, const std::string& text, const Board& board) {
        List<std::string> words = split(text);
        const auto next = [&] {
            if (words.empty()) fail(fmt::format("the phrase \"{}\" ends too early", text));
            return words.popFront();
        };
        if (const std::string first = next(); first != "all") {
            count = play.evaluateWord(first).optInt();
            if (!count) fail(fmt::format("the phrase \"{}\" must start with a count", text));
        }
        keys = keysOf(play, next());
        // positionsOf cuts "1-9" to the board, so this stands for every reel, and the next line
        // for every row.
        reels = positionsOf("1-9", board.reels());
        rows = positionsOf("1-9", board.rows());
        while (!words.empty()) {
            const std::string word = next();
            if (word == "line")
                onLine = true;
            else if (word == "reels")
                reels = positionsOf(play.evaluateWord(next()).asText(), board.reels());
            else if (word == "rows")
                rows = positionsOf(play.evaluateWord(next()).asText(), board.rows());
            else if (word == "tall")
                tall = play.evaluateWord(next()).asInt(1);
            else if (word == "over")
                over = keysOf(play, next());
            else if (word == "weight")
                weight = play.evaluateWord(next()).asDouble();
            else
                fail(fmt::format(R"(unknown word "{}" in the phrase "{}")", word, text));
        }
    }

    /// The cells of one symbol from the bottom up: a stack of it, or the pieces that "0_1/0_2/0_3" names.
    List<Value> run(const Value& key) const {
        List<Value> pieces;
        for (const std::string& piece : split(key.asText(), "/"))
            pieces.push(numberOrText(piece));
        // Named pieces set the height themselves, so tall counts only for a key without them.
        return pieces.size() > 1 ? pieces : List<Value>::filled(tall, key);
    }
};

Filler::Filler(const Play& play, const Value& entries) : random_(play.random()) {
    constexpr int kLargest = 9;
    for (const Value& entry : asList(entries)) {
        // A phrase must start with a count, hence the "all". The board is as wide as a machine can
        // be, so that no reel named in an entry is cut off; rows play no part here.
        const BoardMaker::Phrase phrase(play, "all " + entry.asText(), Board(kLargest, 1));
        for (const Value& key : phrase.keys) {
            const List<Value> run = phrase.run(key);
            // The weight is shared over the run's cells, so a tall stack does not crowd out the
            // rest: "0 tall 4" is drawn at 0.25 but brings four cells, and so weighs as much on
            // the strip as a single symbol of weight 1.
            runs_.push({run, phrase.reels, phrase.weight / run.size()});
        }
    }
}

const Filler::Run& Filler::draw(int reel, bool singleOnly) const {
    List<double> weights;
    for (const Run& run : runs_)
        weights.push(run.reels.contains(reel) && (!singleOnly || run.keys.size() == 1) ? run.weight : 0);
    // Drawing needs at least one positive weight. If a lone symbol is wanted but the reel has only
    // stacks, the last line draws again with stacks allowed, and single() uses the bottom piece.
    // That second call can only succeed or fail, so it goes no deeper.
    if (std::ranges::any_of(weights, [](double weight) { return weight > 0; })) return runs_[random_.weighted(weights)];
    if (!singleOnly) fail(fmt::format("`fill` has nothing for reel {}", reel));
    return draw(reel, false);
}

List<Value> Filler::strip(int reel, int length) const {
    constexpr int kLeadIn = 8; // drawn and dropped, so that the stretch may begin inside a stack
    List<Value> keys;
    while (keys.size() < kLeadIn + length)
        keys.append(draw(reel, false).keys);
    // For a length of 3, at least 11 keys are drawn and the ninth to eleventh returned. What the
    // last run adds beyond that is cut off.
    return List<Value>(std::vector<Value>(keys.begin() + kLeadIn, keys.begin() + kLeadIn + length));
}

Value Filler::single(int reel) const {
    return draw(reel, true).keys.front();
}

// The play is kept by reference and must outlive the maker.
BoardMaker::BoardMaker(const Play& play, Board start) : play_(play), board_(std::move(start)) {}

BoardMaker BoardMaker::overPlainSymbols(const Play& play, Board board) {
    BoardMaker maker(play, std::move(board));
    maker.replacesPlain_ = true;
    return maker;
}

List<Cell> BoardMaker::place(const Value& phrases) {
    // The list covers one call only. Within it, later phrases cannot overwrite the cells of
    // earlier ones, so the order of the phrases decides who gets the room.
    placed_.clear();
    for (const Value& text : asList(phrases)) {
        const Phrase phrase(play_, text.asText(), board_);
        if (!phrase.count)
            placeEverywhere(phrase);
        else if (phrase.onLine)
            placeOnLine(phrase);
        else
            placeSpread(phrase);
    }
    return placed_;
}

void BoardMaker::paint(const Value& rows) {
    for (int index : range(1, rows.size())) {
        const List<std::string> words = split(rows[index].asText());
        if (rows.size() != board_.rows() || words.size() != board_.reels())
            fail(fmt::format("`board` needs {} rows of {} keys", board_.rows(), board_.reels()));
        // The first text is the top row, but board rows count from the bottom: of three texts, the
        // first goes to row 3. Keys are written whatever the cell held, and a word with several
        // keys is drawn for each cell by itself.
        for (int reel : words.indices())
            if (words[reel] != ".")
                board_[{reel, board_.rows() + 1 - index}] = play_.random().pick(keysOf(play_, words[reel]));
    }
}

Board BoardMaker::filled(const Filler& filler) const {
    Board board = board_;
    const List<Cell> open = board.cellsOf({});
    for (int reel : range(1, board.reels())) {
        // Stacks go on untouched reels only, where nothing cuts them.
        const bool untouched = std::ranges::count(open, reel, &Cell::reel) == board.rows();
        const List<Value> strip = untouched ? filler.strip(reel, board.rows()) : List<Value>();
        for (int row : range(1, board.rows()))
            if (open.contains({reel, row})) board[{reel, row}] = untouched ? strip[row] : filler.single(reel);
    }
    return board;
}

bool BoardMaker::isOpen(Cell cell, const Phrase& phrase) const {
    // Must come first: a stack may be tried on rows above the window, and the row test rejects
    // those before the board is read.
    if (!phrase.reels.contains(cell.reel) || !phrase.rows.contains(cell.row) || placed_.contains(cell)) return false;
    const Value& key = board_[cell];
    // With "over", the named keys alone decide, so an empty cell does not count as open.
    if (!phrase.over.empty()) return phrase.over.contains(key);
    // On a finished board a plain symbol may be replaced, except by a phrase whose only key is
    // that same symbol, since nothing would change: a 5 is closed to "2 5" but open to "2 4|5".
    return key.isAbsent() || (replacesPlain_ && key.isNumber() && phrase.keys != List<Value>{key});
}

// Writes upwards from the bottom cell without checking anything; callers have to ask isOpen for
// each cell first.
void BoardMaker::put(Cell bottom, const List<Value>& keys) {
    for (const Value& key : keys) {
        board_[bottom] = key;
        placed_.push(bottom);
        ++bottom.row;
    }
}

void BoardMaker::placeEverywhere(const Phrase& phrase) {
    const Value key = play_.random().pick(phrase.keys);
    for (const Cell cell : board_.cells())
        if (isOpen(cell, phrase)) put(cell, {key});
}

void BoardMaker::placeOnLine(const Phrase& phrase) {
    const Value key = play_.random().pick(phrase.keys);
    List<int> reels = phrase.reels;
    // The reels are ascending, so this keeps the leftmost ones: "3 s line" uses reels 1 to 3, and
    // with "reels 2-5" it uses 2 to 4.
    reels.resize(std::min(*phrase.count, reels.size()));

    List<List<int>> lines = play_.machine.lines;
    // A machine that pays by ways has no lines, so each allowed row serves as a straight one.
    if (lines.empty()) {
        for (int row : phrase.rows)
            lines.push(List<int>::filled(board_.reels(), row));
    }
    play_.random().shuffle(lines);
    for (const List<int>& line : lines) {
        // All or nothing: the first shuffled line with every needed cell open gets the symbols. If
        // there is none, the phrase places nothing.
        if (!std::ranges::all_of(reels, [&](int reel) { return isOpen({reel, line[reel]}, phrase); })) continue;
        for (int reel : reels)
            put({reel, line[reel]}, {key});
        return;
    }
}

void BoardMaker::placeSpread(const Phrase& phrase) {
    // No reel gets a second symbol before each has had its first.
    List<int> reels = phrase.reels;
    play_.random().shuffle(reels);
    // A reel that took a symbol goes to the back of the queue, and one without room is dropped for
    // good, so the loop ends even when the count cannot be met. "5 s reels 1-3" gives each reel
    // one and then two of them a second. A whole stack counts as one.
    for (int left = *phrase.count; left > 0 && !reels.empty();) {
        const int reel = reels.popFront();
        if (!placeOnReel(reel, phrase)) continue;
        reels.push(reel);
        --left;
    }
}

bool BoardMaker::placeOnReel(int reel, const Phrase& phrase) {
    // The key is drawn anew for each symbol, so a spread phrase can mix its keys, while the other
    // two ways draw one key for all cells.
    const List<Value> keys = phrase.run(play_.random().pick(phrase.keys));
    List<int> bottoms = phrase.rows;
    bottoms.removeIf([&](int bottom) {
        for (int row : range(bottom, bottom + keys.size() - 1))
            if (!isOpen({reel, row}, phrase)) return true;
        return false;
    });
    if (bottoms.empty()) return false;
    put({reel, play_.random().pick(bottoms)}, keys);
    return true;
}

}
