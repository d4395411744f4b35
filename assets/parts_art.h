// SPDX-License-Identifier: GPL-3.0-or-later

// The small pictures of the sprite sheet: lamps, digits, controls, animation frames, emblem, banner and
// tiles. Each function returns a picture of exactly its region's size.
#pragma once

#include <QImage>

namespace vellora::assets {

enum class DigitStyle { Large, Medium, Small };
enum class LeverState { ManualReady, AutoReady, AutoPulled, AutoSpin, ManualSpin, ManualPulled };
enum class StopButtonState { Off, Lit, Pressed };

QImage TopLamp(bool on);          // 311 x 40
QImage NoticeLamps(bool on);      // 313 x 23, the lamps at kNoticeLampX
QImage JacWinLamps(bool on);      // 130 x 29, eight lamps
QImage JacInLamps(bool on);       // 53 x 29, three lamps
QImage DigitStrip(DigitStyle s);  // 11 glyphs: 0..9 and the blank glyph
QImage AutoLamp(bool on);         // 40 x 14
// The controls are drawn over `backdrop`, the cabinet pixels where they sit (a flat deck colour when null).
QImage Lever(LeverState s, const QImage& backdrop = QImage());            // 38 x 37
QImage StopButton(StopButtonState s, const QImage& backdrop = QImage());  // 43 x 48
QImage WindowButton(const QImage& backdrop = QImage());                   // 38 x 42
QImage BetFrame(int k);                                                   // 35 x 16; frame 4 rests
QImage BetOverlay();                                                      // 32 x 32, keyed
QImage PayoutFrame(int k);                                                // 40 x 20; frame 4 rests
QImage HistoryMark(int k);                                                // 26 x 19: BIG, REG, JAC
QImage Emblem();                                                          // 73 x 45, keyed
QImage DropBanner();                                                      // 319 x 49, keyed
QImage BackgroundTile();                                                  // 77 x 42, tiles seamlessly
QImage Wallpaper();                                                       // 200 x 120, tiles seamlessly

// Colour of the control deck under the lever, stop buttons and window button.
QColor DeckColour();

}  // namespace vellora::assets
