/*
 * Cuts and counts UTF-8 text by code points. Printable filters typed input through Decode, which
 * is strict, while Length and DropLast only look for continuation bytes and so expect text that is
 * already well formed, such as Printable's result. No state is kept between calls.
 */
#include "platform/ui/Utf8.h"

#include <cstdint>

namespace compline::Utf8 {
namespace {

bool IsContinuation(const unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the code point at `at`; returns its length in bytes, 0 for a broken sequence.
std::size_t Decode(const std::string_view text, const std::size_t at, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The lead byte gives the length and the top bits: C3 A9 yields 3, then 3 << 6 | 0x29 = 0xE9.
    // The lowest value is what needs this length at all.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as broken.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Refuses overlong forms, such as C0 80, which decodes to 0 but is below 0x80.
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

bool IsControl(const std::uint32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F);
}

}  // namespace

std::size_t Length(const std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

void DropLast(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Stops after removing the first byte that is not a continuation, which is the lead byte.
        if (!IsContinuation(last)) return;
    }
}

std::string Printable(const std::string_view typed, const std::size_t room) {
    std::string kept;
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < typed.size() && count < room) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Decode(typed, at, codePoint);
        if (length == 0) {
            // Skips one byte only, so a good character right after a broken lead survives: C3 41
            // keeps the A.
            ++at;
            continue;
        }
        if (!IsControl(codePoint)) {
            kept.append(typed.substr(at, length));
            ++count;
        }
        at += length;
    }
    return kept;
}

}  // namespace compline::Utf8
