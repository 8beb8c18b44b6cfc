#pragma once
// A picture blended straight into a software renderer's surface, to the bit as SDL's software copy of a
// texture leaves it: SDL's blit of a texture copied plainly, and its modulating blit of one copied with a
// colour or alpha of its own. A picture copied this way or by SDL shows the same pixels, and the direct
// copy skips SDL's generic blit (several nanoseconds a pixel) and its queue.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace gridlark::platform {

// Blends the pixels of `source` (32-bit ARGB) from `from` on into `to` of `target` (32-bit ARGB or XRGB),
// tinted by `mod`; `to` lies within the target and `from` plus its size within the source.
void BlendPicture(const SDL_Surface& source, SDL_Point from, SDL_Surface& target, const SDL_Rect& to,
                  SDL_Color mod);
// One row of such a blend: `n` pixels of a picture's row, `in`, over the target's, `out`.
void BlendPictureRow(const Uint32* in, Uint32* out, int n, SDL_Color mod);
// `n` pixels under a white mask copied as it is (neither tinted nor see-through), as SDL's plain copy of the
// mask's texture leaves them: each at its coverage, or all at one.
void BlendWhiteCoverage(Uint32* pixels, const Uint8* coverage, int n);
void BlendWhiteSpan(Uint32* pixels, int n, Uint8 coverage);
// A picture kept as runs of one pixel, row by row, its clear pixels left out: a turned shape's picture is
// mostly clear around the shape and one colour within it, which a blend then takes a run at a time
// instead of looking at each pixel. Blends as BlendPicture does, to the bit.
class PictureRuns {
  public:
    explicit PictureRuns(const SDL_Surface& picture);
    void Blend(SDL_Point from, SDL_Surface& target, const SDL_Rect& to, SDL_Color mod) const;

  private:
    struct Run {
        int x, length;
        Uint32 pixel;
    };
    std::vector<Run> _runs;
    std::vector<size_t> _rowStarts;  // where each row's runs begin, and the end of the last
};
// The same for a picture whose colours are multiplied by its alpha (a text's raster), tinted as a stretched
// text is: each channel times the tint's and its alpha, each product divided by 255 and rounded down.
void BlendPremultiplied(const SDL_Surface& source, SDL_Point from, SDL_Surface& target, const SDL_Rect& to,
                        SDL_Color tint);
// One row of such a picture stretched over `n` pixels of the target's, `out`: pixel i from in[columns[i]].
void BlendPremultipliedStretchedRow(const Uint32* in, const int* columns, Uint32* out, int n, SDL_Color tint);

}  // namespace gridlark::platform
