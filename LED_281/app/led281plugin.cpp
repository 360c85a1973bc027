/*
 * Builds the LED_281 plug-in object around its application member.
 */
#include "led281plugin.h"

Led281Plugin::Led281Plugin()
    : LedConsolePlugin(m_app)
{
}

Led281Plugin::~Led281Plugin() = default;
