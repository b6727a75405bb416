#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes the code point at the front of `s` and removes it. A malformed sequence (a stray
// continuation byte, a cut-off sequence, an overlong form, a surrogate, a value past U+10FFFF)
// gives false with U+FFFD, and removes only the bytes that were read before the fault showed.
bool Take(std::string_view& s, std::uint32_t& codePoint);

// Appends the UTF-8 form of a code point.
void Append(std::string& out, std::uint32_t codePoint);

// Byte offsets of code point boundaries in well-formed text. They step over continuation
// bytes, so an offset inside a character moves to one of its edges and never splits it.
std::size_t Next(std::string_view s, std::size_t offset);
std::size_t Previous(std::string_view s, std::size_t offset);

std::size_t Count(std::string_view s);
// The byte offset of the n-th code point (the end when there are fewer).
std::size_t OffsetOf(std::string_view s, std::size_t codePoints);

}  // namespace engine::utf8
