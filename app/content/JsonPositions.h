#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace app {

// Where each value of a JSON text starts, by its JSON pointer ("/" the whole document,
// "/List/3/answers"), as a byte offset. The parser keeps no positions, so a text it has accepted
// is walked once more to point a reader at the value a fault is about. Gives what it found so far
// when the text is not valid JSON.
std::map<std::string, std::size_t> JsonValuePositions(std::string_view text);

// The offset of the value at `pointer`, or of its nearest ancestor that is in the text (a
// missing field is reported at the object that lacks it); 0 when none is.
std::size_t JsonPositionOf(const std::map<std::string, std::size_t>& positions, std::string pointer);

struct TextPosition {
    std::size_t line = 1;    // from 1
    std::size_t column = 1;  // from 1, in characters (UTF-8 code points), as editors count
};
TextPosition PositionAt(std::string_view text, std::size_t offset);

}  // namespace app
