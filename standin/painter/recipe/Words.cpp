/*
 * Cuts recipe text into pieces and reads single words as numbers, pairs or emoji. words() leaves
 * quotes and escapes in place, and unquote() resolves them later, so callers can still tell quoted
 * text from bare words. The readers return nothing on a bad word instead of throwing, which lets
 * callers try one form after another.
 */
#include "painter/recipe/Words.h"

#include <charconv>
#include <cmath>

namespace standin::paint {

// Empty pieces are kept: "a,,b" gives three, and an empty text gives one.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator, at)) {
        pieces.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    pieces.emplace_back(text.substr(at));
    return pieces;
}

std::vector<std::string> words(std::string_view text) {
    // The last element is the word being filled; it stays empty between words, so runs of blanks
    // add nothing.
    std::vector<std::string> found(1);
    bool quoted = false;
    char previous = ' ';
    for (char letter : text) {
        if (letter == '"' && previous != '\\') quoted = !quoted;
        if (quoted || (letter != ' ' && letter != '\n' && letter != '\t'))
            found.back() += letter;
        else if (!found.back().empty())
            found.emplace_back();
        previous = letter;
    }
    if (found.back().empty()) found.pop_back();
    return found;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const auto& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string unquote(std::string_view word) {
    if (word.size() < 2 || !word.starts_with('"') || !word.ends_with('"')) return std::string(word);
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] != '\\')
            text += word[i];
        else
            text += word[++i] == 'n' ? '\n' : word[i];
    }
    return text;
}

std::optional<double> toNumber(std::string_view word) {
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so "12px" is no number. from_chars() also reads "inf" and
    // "nan", which isfinite() turns away.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::pair<double, double>> toPair(std::string_view word, char separator) {
    // The search starts at 1, so a separator in front never splits the word.
    const auto middle = word.find(separator, 1);
    if (middle == std::string_view::npos) return std::nullopt;
    const auto first = toNumber(word.substr(0, middle)), second = toNumber(word.substr(middle + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

bool isEmoji(std::string_view word) {
    // In UTF-8 a first byte from 0xe2 means U+2000 or above, so "é" fails but "€" passes as well.
    return !word.empty() && static_cast<unsigned char>(word.front()) >= 0xe2;
}

}
