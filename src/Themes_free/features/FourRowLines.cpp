/*
 * Builds the pay line table from one text of digits, where each word is a line and each digit a
 * row on the next reel.
 */
#include "Themes_free/features/FourRowLines.h"

#include "Utils/Text.h"

namespace casino {

PayLines fourRowLines() {
    // Ten lines a row, each as its rows on the five reels from the bottom row 0.
    constexpr std::string_view kLines = "00000 33333 11111 22222 01210 32123 21012 12321 01010 32323 "
                                        "10101 23232 12121 21212 01110 32223 10001 23332 12221 21112 "
                                        "00100 33233 11011 22322 11211 22122 00200 33133 22022 11311 "
                                        "02220 31113 20002 13331 10201 23132 12021 21312 02020 31313 "
                                        "20202 13131 02120 31213 20102 13231 03030 30303 00300 33033 "
                                        "30003 03330 01310 32023 31013 02320 10301 23032 03230 30103 "
                                        "03130 30203 20302 13031 00012 11123 22210 33321 00122 33211 "
                                        "11012 22321 11233 22100 10012 23321 01123 32210 12210 21123";
    PayLines table;
    // Adjacent literals join into one text, so the space that ends each source row matters:
    // without it 32323 and 10101 would fuse into one line of ten reels.
    for (const std::string& word : quor::splitStr(kLines, " ")) {
        PayLine line;
        // The digit characters become row numbers, so "01210" gives 0, 1, 2, 1, 0.
        for (const char row : word)
            line.push(row - '0');
        table.push(line);
    }
    return table;
}

}
