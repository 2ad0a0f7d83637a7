#pragma once

#include "harness/Harness.h"

#include <iosfwd>

namespace tools {

/// Carries out one command line (docs/stand-in.md) and gives its answer: JSON with `ok`, and `error` when not.
std::string driveLine(Harness& game, std::string_view line);

/// Answers each line of the input with one line. Blank lines and those that start with # are passed over.
void drive(Harness& game, std::istream& in, std::ostream& out);

}
