/*
 * Hands the LED_285 app it owns to the shared console plug-in base.
 */
#include "led285plugin.h"

Led285Plugin::Led285Plugin()
    : LedConsolePlugin(m_app)
{
}

Led285Plugin::~Led285Plugin() = default;
