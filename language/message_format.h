#pragma once

#include <initializer_list>
#include <string>

namespace Messages {

// The pattern with %1, %2, ... %9 replaced by the arguments in their order; any other % is
// kept. The arguments are put in as they are: a % inside one is not replaced again.
std::string Format(const char* pattern, std::initializer_list<std::string> args);

}  // namespace Messages
