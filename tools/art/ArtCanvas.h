#pragma once
// Drawing for the art tool: colour emoji glyphs of the system's emoji font and filled vector shapes,
// on square RGBA canvases saved as PNG.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace art {

struct Rgb {
    uint8_t r, g, b;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A transparent square canvas.
Surface Canvas(int p_size);
Surface Canvas(int p_width, int p_height);
// The glyph (one emoji, possibly a sequence) drawn by the emoji font; null when the font has no single
// picture for it (a flag it does not know comes out as two letters).
Surface Emoji(TTF_Font* p_font, const std::string& p_utf8);
// Scales the picture into a square of p_size at (p_x, p_y) on the canvas, keeping its aspect, blended.
void Paste(SDL_Surface* p_canvas, SDL_Surface* p_picture, int p_x, int p_y, int p_size);
// Fills the pixels whose centre (in canvas units 0..1 along each side) lies inside the shape, anti-aliased by
// 4x4 supersampling.
void FillShape(SDL_Surface* p_canvas, const std::function<bool(float, float)>& p_inside, Rgb p_color,
               uint8_t p_alpha = 255);
// The same within a rectangle of pixels (the shape's bounds), so small shapes on large canvases are quick.
void FillShapeIn(SDL_Surface* p_canvas, SDL_Rect p_bounds, const std::function<bool(float, float)>& p_inside,
                 Rgb p_color, uint8_t p_alpha = 255);
bool Save(SDL_Surface* p_canvas, const std::filesystem::path& p_path);

}  // namespace art
