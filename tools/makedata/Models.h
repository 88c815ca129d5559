// The 3DS models of the game: the two horseshoes, the wooden stake and the scenery props
// (a broadleaf tree, a pine and rocks), with the textures they name.
//
// The horseshoe lies in its x-y plane, centred on the origin: the toe at y = -0.15, the heels
// (the open end) at y = +0.15, 0.3 wide, 0.025 thick from z = -0.025 to z = 0. The game
// places it with a half turn about y and a shift of (0, 0.05, -0.0125), which puts it over the
// collision outline (x -0.15 to 0.15, y -0.1 to 0.2) with that outline halfway through it.
#pragma once

#include "tools/formats/Image.h"
#include "tools/formats/Model3ds.h"

namespace Tools::MakeData {

Formats::Scene3ds makeHorseshoe(const std::string& name, Formats::Rgb paint);
Formats::Scene3ds makeStake();
Formats::Scene3ds makeTree();
Formats::Scene3ds makePine();
// A boulder of the given colour; the seed shapes it.
Formats::Scene3ds makeRock(Formats::Rgb colour, std::uint64_t seed);

// Brushed steel for the horseshoes, 64 × 64.
Formats::RgbImage makeSteelTexture();
// Wood grain for the stake, 128 × 128, colour-mapped.
Formats::IndexedImage makeWoodTexture();

} // namespace Tools::MakeData
