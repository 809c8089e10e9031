#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compline {

// What text fields need of UTF-8: they count and cut by characters, not bytes, so that a Cyrillic
// name gets as many letters as a Latin one.
namespace Utf8 {

std::size_t Length(std::string_view text);  // in code points
void DropLast(std::string& text);           // the last code point
// The printable code points of `typed`, at most `room` of them: control characters and broken
// sequences are left out.
std::string Printable(std::string_view typed, std::size_t room);

}  // namespace Utf8
}  // namespace compline
