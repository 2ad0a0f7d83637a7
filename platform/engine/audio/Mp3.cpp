/*
 * Finds the playing time of MP3 data by walking from frame header to frame header and adding up
 * the durations, without decoding. A leading ID3 tag and a summary frame are skipped first.
 * Because each frame's size comes from its own header, files of varying bit rate are measured
 * correctly too.
 */
#include "engine/audio/Mp3.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kTagHeaderSize = 10;
/// An encoder's summary stands this near the start of the first frame, which then holds no sound.
constexpr std::size_t kSummaryReach = 40;

// Indexed by the header's four bit-rate bits. The zeros at both ends mark rates that give no frame
// size, and `readFrame` rejects them.
constexpr std::array<int, 16> kVersion1Kilobits{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 16> kVersion2Kilobits{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr std::array<int, 4> kVersion1SampleRates{44100, 48000, 32000, 0};
/// By the header's version bits: 2.5, reserved, 2 and 1.
constexpr std::array<int, 4> kSampleRateDivisors{4, 0, 2, 1};

struct Frame {
    std::size_t size;
    double seconds;
};

unsigned byteAt(std::string_view bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

std::string_view withoutLeadingTag(std::string_view bytes) {
    if (bytes.size() < kTagHeaderSize || !bytes.starts_with("ID3")) return bytes;
    std::size_t size = 0;
    // The size is four bytes of seven bits each, highest first: 0, 0, 2, 1 gives 2 * 128 + 1 =
    // 257, so the sound starts at byte 267.
    for (std::size_t index = 6; index < kTagHeaderSize; ++index)
        size = size << 7 | (byteAt(bytes, index) & 0x7f);
    return bytes.substr(std::min(bytes.size(), kTagHeaderSize + size));
}

std::optional<Frame> readFrame(std::string_view bytes) {
    // The mask keeps the sync and layer bits and ignores version and checksum bits: 0xfb & 0xe6 is
    // 0xe2, which is Layer III.
    constexpr unsigned kSyncAndLayerMask = 0xe6, kSyncAndLayer3 = 0xe2;
    if (bytes.size() < kHeaderSize || byteAt(bytes, 0) != 0xff) return std::nullopt;
    if ((byteAt(bytes, 1) & kSyncAndLayerMask) != kSyncAndLayer3) return std::nullopt;

    const int divisor = kSampleRateDivisors[byteAt(bytes, 1) >> 3 & 3];
    const bool version1 = divisor == 1;
    const int kilobits = (version1 ? kVersion1Kilobits : kVersion2Kilobits)[byteAt(bytes, 2) >> 4];
    const int baseRate = kVersion1SampleRates[byteAt(bytes, 2) >> 2 & 3];
    if (divisor == 0 || kilobits == 0 || baseRate == 0) return std::nullopt;

    const int sampleRate = baseRate / divisor;
    const int samples = version1 ? 1152 : 576;
    const unsigned padding = byteAt(bytes, 2) >> 1 & 1;
    // At 128 kbit/s and 44100 Hz this is 144 * 128 * 1000 / 44100 = 417 bytes, or 418 with
    // padding. The division must round down, or the next header would be missed.
    const std::size_t size = static_cast<std::size_t>(samples / 8 * kilobits * 1000 / sampleRate) + padding;
    // A frame cut off by the end of the data does not count.
    if (size > bytes.size()) return std::nullopt;
    return Frame{size, static_cast<double>(samples) / sampleRate};
}

bool isSummary(std::string_view frame) {
    // In a version 1 stereo frame the word starts at byte 36, after 4 bytes of header and 32 of
    // side information, and so ends exactly at 40.
    const std::string_view start = frame.substr(0, kSummaryReach);
    return start.find("Xing") != start.npos || start.find("Info") != start.npos;
}

}

std::optional<double> readMp3Length(std::string_view bytes) {
    bytes = withoutLeadingTag(bytes);
    if (const auto first = readFrame(bytes); first && isSummary(bytes.substr(0, first->size)))
        bytes.remove_prefix(first->size);

    double seconds = 0;
    // Stops at the first bytes that are not a frame, such as a tag at the end. An accepted frame
    // has a size above zero, so the loop moves on.
    while (const auto frame = readFrame(bytes)) {
        seconds += frame->seconds;
        bytes.remove_prefix(frame->size);
    }
    return seconds > 0 ? std::optional(seconds) : std::nullopt;
}

}
