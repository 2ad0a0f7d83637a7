#pragma once

/// Facts that the build writes down.
namespace standin::paint::build {

/// A hash of the painter's sources: what another painter made is not taken from the cache.
extern const char* const kPainterHash;
/// The build's own copy of the recipes and res/, taken when it was built: a program plays what it was built from,
/// whatever the tree that it came from holds now.
extern const char* const kProjectFolder;

}
