#include "windowplacement.h"

#include <algorithm>

namespace {
int placeOnAxis(int start, int room, int length)
{
    const int centred = start + (room - length) / 2;
    // Too long for the room: pinned at the start rather than hanging off both ends.
    const int last = std::max(start, start + room - length);
    return std::clamp(centred, start, last);
}
} // namespace

QPoint CentredWindowPosition(const QRect &available, const QSize &window)
{
    return QPoint(placeOnAxis(available.x(), available.width(), window.width()),
                  placeOnAxis(available.y(), available.height(), window.height()));
}
