/*
 * Builds the LED_256 plug-in root, handing a reference to its member machine app to the shared
 * console-plugin base.
 */
#include "led256plugin.h"

Led256Plugin::Led256Plugin()
    : LedConsolePlugin(m_app)
{
}

Led256Plugin::~Led256Plugin() = default;
