#pragma once
// A text quoted for a one-line message on a terminal (a refused argument, a file name): in double
// quotes, each control character written as \xNN, so that the message stays one line and sends the
// terminal nothing it would act on. Other bytes, UTF-8 included, pass as they are.

#include <string>
#include <string_view>

namespace platform {

std::string Quoted(std::string_view text);

} // namespace platform
