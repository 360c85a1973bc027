#ifndef LEDPOINTS_H
#define LEDPOINTS_H

// The connection points of every LED plug-in: the SIGNAL()/SLOT() text the model and the view
// model give for each point, as the host and the plug-in's own Bind calls read them. The
// texts are matched against the classes' own signals and slots, so they are spelt exactly as
// the plug-ins have always given them.

namespace LedPoints {

// Points beyond those the framework names (connectionpoints.h), read only by the LED view
// model's and view's Bind.
enum : unsigned int {
    MachineDataFresh = 18,
    FreshLayer = 19,
    FreshInput = 20,
    FreshOutput = 21,
    LayerPicColor = 22,
    InputEdid = 23,
    PresetInfo = 24,
    FreshInputSrcUI = 30,
    ChangeLayerPos = 31,
    OnOffLayer = 32,
    ChangeLayerZoom = 33,
    LayerZoomOnOff = 34,
    ChangeLayerInputSrc = 35,
    ChangeLayerPicColor = 36,
    ChangeInputEdid = 38,
    SaveLoadPreset = 39,
    CalInputEdid = 40
};

// The model's text for a point; null for a point it does not own.
const char *ModelSignature(unsigned int point);
// The view model's text for a point; null for a point it does not own.
const char *ViewModelSignature(unsigned int point);

} // namespace LedPoints

#endif // LEDPOINTS_H
