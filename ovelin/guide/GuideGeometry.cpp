/*
 * Turns guide settings into sensor-pixel rectangles, places them on the preview canvas and sizes
 * that canvas, passing every integer result through saturate so extreme input clamps instead of
 * overflowing. computeRect either centres a fixed-size rectangle and shifts it (absolute mode) or
 * fits the mode's ratio into the area, scales it and places it by percentage offsets.
 * absoluteOffset inverts the absolute placement, and mapToCanvas with mapCoordinate carries sensor
 * rectangles onto the canvas.
 */
#include "ovelin/guide/GuideGeometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace GuideGeometry {

namespace {

// Clamps a 64-bit intermediate into int range, so sums of two ints or an int and a rounded float
// never wrap.
int saturate(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

int saturate(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is exactly representable; anything at or past it saturates.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(value);
}

// A source of one pixel (or none) cannot be scaled; treat it as two so that a
// bad area degrades the preview instead of dividing by zero.
std::int64_t spanOf(int length)
{
    const std::int64_t span = std::int64_t(length) - 1;
    return span == 0 ? 1 : span;
}

} // namespace

int roundHalfAway(float value)
{
    return saturate(std::round(value));
}

int truncateToInt(float value)
{
    return saturate(std::trunc(value));
}

TRect computeRect(const GuideSettings &s, const TRect &area, float squeeze)
{
    const int X = area.x;
    const int Y = area.y;
    const int W = area.w;
    const int H = area.h;

    if (s.mode == ModeAbsolute) {
        const int w = s.absoluteWidth;
        const int h = s.absoluteHeight;
        // Top-left of a w-wide rectangle centred in the area, before the offset is added: W=4096,
        // w=1920, X=0 gives 1088.
        const float centredX = 0.5f * float(std::int64_t(W) - w) + float(X);
        const float centredY = 0.5f * float(std::int64_t(H) - h) + float(Y);
        return TRect {saturate(std::int64_t(roundHalfAway(centredX)) + s.absoluteOffsetX),
            saturate(std::int64_t(roundHalfAway(centredY)) + s.absoluteOffsetY), w, h};
    }

    int w = W;
    int h = H;
    if (s.mode != ModeOff && s.mode != ModeFull) {
        // A preset mode stores ratio x 1 000 000 (1777778 is 1.777778), a user ratio ratio x 10
        // 000 (23900 is 2.39).
        const float r = s.mode == ModeUser ? float(s.userRatio) / 10000.0f : float(s.mode) / 1000000.0f;
        // The area's width as the eye sees it, once the lens squeeze is undone.
        const int dW = truncateToInt(squeeze * float(W));
        // When the area looks wider than the ratio, the height fills it: W=4096, H=2160, squeeze
        // 1, r=1.777778 gives 1.896 > r, so h=2160 and w=round(3840.0005)=3840; otherwise the
        // width fills and the height follows.
        if (float(dW) / float(H) > r) {
            h = H;
            w = roundHalfAway(float(H) * r / squeeze);
        } else {
            w = truncateToInt(float(dW) / squeeze);
            h = roundHalfAway(float(dW) / r);
        }
    }

    // Scale is in hundredths of a percent, rounded half up: 9000 on w=3840 gives
    // (34560000+5000)/10000=3456.
    w = saturate((std::int64_t(s.scale) * w + 5000) / 10000);
    h = saturate((std::int64_t(s.scale) * h + 5000) / 10000);

    // An offset of -10000 to 10000 becomes a factor of 0 to 2 on the centring gap: with W=4096 and
    // w=3456 the gap half is 320, so offset 0 puts x at 320 and 10000 at 640, against the right
    // edge.
    const float factorX = float(s.offsetX) / 10000.0f + 1.0f;
    const float factorY = float(s.offsetY) / 10000.0f + 1.0f;
    const int x = saturate(std::int64_t(X) + roundHalfAway(0.5f * float(std::int64_t(W) - w) * factorX));
    const int y = saturate(std::int64_t(Y) + roundHalfAway(0.5f * float(std::int64_t(H) - h) * factorY));
    return TRect {x, y, w, h};
}

QPoint absoluteOffset(const TRect &rect, const TRect &area)
{
    // Rounds the centred origin exactly as computeRect does, so feeding the returned offset back
    // in puts the rectangle at rect.x and rect.y again.
    const int centredX = roundHalfAway(0.5f * float(std::int64_t(area.w) - rect.w) + float(area.x));
    const int centredY = roundHalfAway(0.5f * float(std::int64_t(area.h) - rect.h) + float(area.y));
    return QPoint(saturate(std::int64_t(rect.x) - centredX), saturate(std::int64_t(rect.y) - centredY));
}

// Maps first pixel to first and last to last, truncating: source 0 and 4096 wide onto 960 wide
// takes 4095 to 4095*959/4095=959.
int mapCoordinate(int value, int targetStart, int targetLength, int sourceStart, int sourceLength)
{
    return saturate(std::int64_t(targetStart)
        + (std::int64_t(value) - sourceStart) * (std::int64_t(targetLength) - 1) / spanOf(sourceLength));
}

TRect mapToCanvas(const TRect &rect, const TRect &target, const TRect &source)
{
    // Sizes scale by the same last-index spans, so a rectangle ending on the source's last pixel
    // ends on the target's last pixel.
    const std::int64_t w = (std::int64_t(rect.w) - 1) * (std::int64_t(target.w) - 1) / spanOf(source.w) + 1;
    const std::int64_t h = (std::int64_t(rect.h) - 1) * (std::int64_t(target.h) - 1) / spanOf(source.h) + 1;
    return TRect {mapCoordinate(rect.x, target.x, target.w, source.x, source.w),
        mapCoordinate(rect.y, target.y, target.h, source.y, source.h), saturate(w), saturate(h)};
}

QSize fitCanvas(int containerWidth, int containerHeight, const TRect &format, float squeeze)
{
    // Leaves a 20-pixel margin; with a 1000x600 container and a 4096x2160 format at squeeze 1,
    // height is truncate(980/1.8963)=516, below 581, so 980x516.
    const int availableWidth = containerWidth - 20;
    const float dar = float(format.w) / float(format.h) * squeeze;
    int height = truncateToInt(float(availableWidth) / dar);
    int width = availableWidth;
    // Too tall for the container: the height is fixed 22 pixels short of it and the width follows
    // from the display aspect.
    if (height >= containerHeight - 19) {
        height = containerHeight - 22;
        width = truncateToInt(dar * float(height));
    }
    // An odd height loses one pixel so the canvas height is always even.
    if (height % 2 != 0)
        height -= 1;
    return QSize(width, height);
}

} // namespace GuideGeometry
