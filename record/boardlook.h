// What every front end draws, and where, in the board picture's own pixels (view pixels, 30 a
// point): the fixed geometry, the colours and places of the red square and the move numbers,
// the text the caption's strip is measured on, and the picture of each stone value. The desktop
// painter and the web viewer both take them from here.
#pragma once

#include "rules/board.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Cell (x, y) is centred at pixel (30x, 30y) and owns the 30 x 30 square from (30x - 15,
// 30y - 15); a pixel maps back with (p + 15) / 30.
constexpr int CELL_PIXELS = 30;
constexpr int BOARD_PIXELS = 600; // the board picture, drawn at (0, 0)
constexpr int CAPTION_X = 20;     // top-left corner of the move caption
constexpr int CAPTION_Y = 610;
constexpr int VIEW_WIDTH = 610;
constexpr int VIEW_MIN_HEIGHT = 630; // the board and the caption line under it

// The cell a pixel belongs to; integer division truncating toward zero, so pixels left of or
// above the board give column or row 0 (or less) and those right of or below it 20 and more.
constexpr Cell CellAtPixel(int px, int py) {
    return Cell{(px + CELL_PIXELS / 2) / CELL_PIXELS, (py + CELL_PIXELS / 2) / CELL_PIXELS};
}

struct Rgb {
    uint8_t r, g, b;
    constexpr uint32_t packed() const { return uint32_t{r} << 16 | uint32_t{g} << 8 | b; }
};
// The one-pixel outline of the latest move's square.
constexpr Rgb LAST_MOVE_RED{250, 0, 0};
// A move number: its ink is centred on its stone, in blue for even numbers and green for odd
// ones, over a grey shadow one pixel right of and below it. A text on a stone is inked at most
// STONE_TEXT_WIDTH pixels wide (inside the 28-pixel disc with room for a shadow or a rim): a
// wider one (three digits and more) is drawn smaller, down to STONE_TEXT_LEAST_PIXELS.
constexpr int STONE_TEXT_WIDTH = 23;
constexpr int STONE_TEXT_LEAST_PIXELS = 6;
constexpr int NUMBER_SHADOW_OFFSET = 1;
constexpr Rgb NUMBER_SHADOW{160, 160, 160};
constexpr Rgb NUMBER_EVEN{0, 0, 230};
constexpr Rgb NUMBER_ODD{0, 200, 0};
constexpr Rgb NumberColour(int32_t n) { return n % 2 == 0 ? NUMBER_EVEN : NUMBER_ODD; }

// The letter on another continuation's next point (record/boardmarks.h), on screen only: inked
// in the colour of the stone that move lays, bold at VARIATION_LETTER_PIXELS, with a rim that
// sets it off from the wood and the grid: black with a white rim, white with a black one, the
// flower's grey with a white one.
constexpr int VARIATION_LETTER_PIXELS = 18;
struct LetterInk {
    Rgb ink;
    Rgb rim;
};
constexpr LetterInk VariationLetterInk(int32_t stone) {
    if (stone == STONE_BLACK)
        return {{0, 0, 0}, {255, 255, 255}};
    if (stone == STONE_WHITE)
        return {{255, 255, 255}, {0, 0, 0}};
    return {{110, 110, 110}, {255, 255, 255}};
}

// The caption sits on a white strip as wide as the widest caption of its colour name, so a
// shorter caption never leaves the end of a longer one behind.
inline std::string CaptionWidthSample(std::string_view colourName) {
    return std::string(colourName) + "361.-11-11";
}

// The pictures, by name (the files board.png, black_stone.png ... and their @2x and @3x).
constexpr const char* BOARD_PICTURE = "board";
struct StonePicture {
    int32_t value;
    const char* name;
};
constexpr std::array<StonePicture, 5> STONE_PICTURES = {
    {{STONE_BLACK, "black_stone"},
     {STONE_WHITE, "white_stone"},
     {STONE_FLOWER, "flower_stone"},
     {STONE_FLOWER_BLACKSTAR, "flower_blackstar"},
     {STONE_FLOWER_WHITESTAR, "flower_whitestar"}}};
// The picture drawn for a display value; nullptr for an empty point.
constexpr const char* StonePictureName(int32_t value) {
    for (const StonePicture& p : STONE_PICTURES)
        if (p.value == value)
            return p.name;
    return nullptr;
}
