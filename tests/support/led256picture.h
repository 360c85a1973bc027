#ifndef KAVTEST_LED256PICTURE_H
#define KAVTEST_LED256PICTURE_H

// The picture change of one input that the LED_256 end-to-end tests send from the layer page,
// and the 0x104 the processor must receive for it. Header-only; for tests that link led_core.

#include <QByteArray>

#include "bytes.h"
#include "ledrecords.h"

namespace kavtest {

// Input 2: contrast 40, saturation 60, sharpness 10, hue 75.
inline InputPicInfo led256PictureChange()
{
    InputPicInfo picture;
    picture.input = 2;
    picture.picture[Led::kPicContrast] = 40;
    picture.picture[Led::kPicSaturation] = 60;
    picture.picture[Led::kPicSharpness] = 10;
    picture.picture[Led::kPicHue] = 75;
    return picture;
}

// 0x104 by input: [0] input, [3] contrast, [4] sharpness, [5] hue, [10] saturation.
inline QByteArray led256PictureBytes()
{
    return TestBytes::Head({0x02, 0x55, 0x55, 0x28, 0x0A, 0x4B, 0x55, 0x55, 0x55, 0x55, 0x3C});
}

} // namespace kavtest

#endif // KAVTEST_LED256PICTURE_H
