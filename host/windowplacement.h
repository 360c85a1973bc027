#ifndef WINDOWPLACEMENT_H
#define WINDOWPLACEMENT_H

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window goes on start: centred in the screen's available area and never
// partly outside it on the top or left. A window larger than the area starts at the area's
// top-left corner, so its title bar and left panel stay reachable.
QPoint CentredWindowPosition(const QRect &available, const QSize &window);

#endif // WINDOWPLACEMENT_H
