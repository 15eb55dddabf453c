/*
 * Guide rectangles start with no pen; every other record type starts with a solid line.
 */
#include "ovelin/guide/CanvasStyle.h"

CanvasStyle::CanvasStyle(int type)
    : m_type(type)
    , m_penStyle(type == GuideRect ? Qt::NoPen : Qt::SolidLine)
{
}
