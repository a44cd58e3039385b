#pragma once
// One entry point per family of pictures; each draws its pictures into the output.
#include "ArtOutput.h"
#include "FontSet.h"

namespace artgen {

void PaintCards(ArtOutput& out, const FontSet& fonts);    // Images/cards/*
void PaintChips(ArtOutput& out, const FontSet& fonts);    // Images/chips/*
void PaintButtons(ArtOutput& out, const FontSet& fonts);  // the stretchable and round buttons
void PaintIcons(ArtOutput& out, const FontSet& fonts);    // icon buttons, star, video, coins
void PaintPanels(ArtOutput& out);                         // popup, rows, seats, badges' frames
void PaintTable(ArtOutput& out, const FontSet& fonts);    // felt edge, banners, deck, cash bar
void PaintResults(ArtOutput& out, const FontSet& fonts);  // the WIN / LOSE / ... badges
void PaintEffects(ArtOutput& out);                        // the spark and notification icons

}  // namespace artgen
