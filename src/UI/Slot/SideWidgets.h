#pragma once

namespace casino {

class Theme;

/// On a phone the star stands left of the first reel; reels that start too early for it leave it a narrower column,
/// into which it shrinks. Asked at entry, once the machine has placed its reels and its star.
void keepStarBesideReels(Theme& machine);

}
