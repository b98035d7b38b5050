#pragma once

#include <string>
#include <string_view>

namespace ws {

// `text` with each of its line breaks (CR LF, LF CR, a lone CR or a lone
// LF) written as `lineBreak`: the break a native dialog shows.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak);

}  // namespace ws
