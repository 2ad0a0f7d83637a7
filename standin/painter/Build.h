#pragma once

/// Facts that the build writes down.
namespace standin::paint::build {

/// A hash of the painter's sources: what another painter made is not taken from the cache.
extern const char* const kPainterHash;
extern const char* const kProjectFolder;

}
