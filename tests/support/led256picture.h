#ifndef KAVTEST_LED256PICTURE_H
#define KAVTEST_LED256PICTURE_H

// The picture change of one input that the LED_256 end-to-end tests send from the layer page,
// and the 0x104 the processor must receive for it, and other picture changes by input. Header-only; for tests that link led_core.

#include <QByteArray>

#include "bytes.h"
#include "ledrecords.h"

namespace kavtest {

// A picture change of `input` as the layer page sends it, by input.
inline InputPicInfo led256Picture(int input, int contrast, int saturation, int sharpness, int hue)
{
    InputPicInfo picture;
    picture.input = input;
    picture.picture[Led::kPicContrast] = contrast;
    picture.picture[Led::kPicSaturation] = saturation;
    picture.picture[Led::kPicSharpness] = sharpness;
    picture.picture[Led::kPicHue] = hue;
    return picture;
}

// Input 2: contrast 40, saturation 60, sharpness 10, hue 75.
inline InputPicInfo led256PictureChange()
{
    return led256Picture(2, 40, 60, 10, 75);
}

// 0x104 by input: [0] input, [3] contrast, [4] sharpness, [5] hue, [10] saturation.
inline QByteArray led256PictureBytes()
{
    return TestBytes::Head({0x02, 0x55, 0x55, 0x28, 0x0A, 0x4B, 0x55, 0x55, 0x55, 0x55, 0x3C});
}

} // namespace kavtest

#endif // KAVTEST_LED256PICTURE_H
