// The house style shared by every picture: caption styles, glyph cells, bubble colours.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/text.h"

// The three bubble colours (pink, lime, blue), also the burst particles' colours.
Color BubbleColor(int colour);
extern const Color kInk;  // the dark navy of every outline

CaptionStyle HeadingStyle();  // big titles: yellow to orange, navy and white edges
CaptionStyle MenuStyle();     // menu rows: white to sky blue, navy edge
CaptionStyle ValueStyle();    // values and mode names: lime to green
CaptionStyle HudStyle();      // play-field labels: white to pale yellow
CaptionStyle AlertStyle();    // game over and warnings: pink to red
CaptionStyle GoldStyle();     // the second digit style and bonus captions: yellow to orange

// One cell per text, every text on a common baseline and centred across, at the largest size
// at which all of them fit a w x h cell.
std::vector<Canvas> GlyphCells(const std::vector<std::string>& texts, int w, int h,
                               const CaptionStyle& style, float maxSize = 200);
// A caption with a little room around it, no bigger than maxW x maxH.
Canvas Label(const std::string& text, const CaptionStyle& style, float size, int maxW, int maxH);
// A bubble as the play field draws it, filling a size x size square.
Canvas DrawBubble(int size, Color color);
