/*
 * Turns text into pay lines and serves two tables of them, one parsed from the digits below and
 * one copied from a shared table with a line added.
 */
#include "Themes_free/features/PickBonusLines.h"

#include "dataconfig/PayLines.h"

namespace casino {

namespace {

// Each piece but the last ends in a space, since the pieces are joined: without it "12101" and
// "10121" would become one line of ten reels.
constexpr std::string_view kRows = "11111 00000 22222 01210 21012 10001 12221 00122 22100 12101 "
                                   "10121 01110 21112 01010 21212 11011 11211 00200 22022 02220 "
                                   "20002 12021 10201 02020 20202 20120 02102 02120 20102 21001 "
                                   "01221 00222 22000 10212 12010 01012 21210 12200 22110 00112 "
                                   "20000 02222 22220 00002 10101 12121 01222 21000 21111 01111 "
                                   "22221 22211 22210 22122 22112 22111 22101 21222 21211 02121 "
                                   "20101 21202 01020 21110 01112 21100 12222 12211 12210 21121 "
                                   "12110 12100 11222 11221 11210 22012 11122 11000 00001 11110 "
                                   "21201 10000 10122 00121 00111 01011 22202 00020 02000 20222 "
                                   "00210 12111 10111 11012 01000 20111 02111 11102 11120";

}

PayLines payLinesOf(std::string_view rows) {
    PayLines lines;
    PayLine line;
    for (const char digit : rows) {
        if (digit >= '0' && digit <= '9') {
            line.push(digit - '0');
            continue;
        }
        // Any character that is not a digit ends a group, and the empty check lets several in a
        // row pass. The exchange also empties the line for the next group.
        if (!line.empty()) lines.push(std::exchange(line, {}));
    }
    // The last group has no separator after it.
    if (!line.empty()) lines.push(line);
    return lines;
}

PayLines pickBonusLines(int count) {
    PayLines lines = payLinesOf(kRows);
    // The table is only ever cut: 20 gives the first 20 lines, and 150 still gives 99.
    if (lines.size() > count) lines.resize(count);
    return lines;
}

PayLines hundredLines() {
    PayLines lines;
    for (const PayLineRows& rows : quor::PAYTABLES(3))
        lines.push(PayLine{rows[0], rows[1], rows[2], rows[3], rows[4]});
    lines.push({1, 0, 0, 2, 2});
    return lines;
}

}
