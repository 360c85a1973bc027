/*
 * Builds the LED_152S plug-in root, handing a reference to its member machine app to the shared
 * console-plugin base.
 */
#include "led152splugin.h"

Led152sPlugin::Led152sPlugin()
    : LedConsolePlugin(m_app)
{
}

Led152sPlugin::~Led152sPlugin() = default;
