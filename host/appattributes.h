#ifndef APPATTRIBUTES_H
#define APPATTRIBUTES_H

#include <QCoreApplication>

namespace KavConsole {

// Set before the application object exists. No page of the console or its plug-ins draws with
// OpenGL: plain raster windows spare loading the GL driver (a large share of the start-up and
// of the resident memory) before the first show. Header-only, so that a benchmark's bare
// program sets the same without linking the console.
inline void SetApplicationAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

} // namespace KavConsole

#endif // APPATTRIBUTES_H
