/*
 * Formats the errors for bad indices and counts here, so that the list header needs no fmt.
 */
#include "core/List.h"

#include "core/Error.h"

#include <fmt/core.h>

namespace platform::detail {

void failIndex(int index, int size) {
    fail(fmt::format("index {} is outside a list of {}", index, size));
}

void failCount(long long count) {
    fail(fmt::format("a count of {} is absurd", count));
}

}
