#include "led285info.h"

namespace Led285 {

void FillSharedRules(LedPluginInfo &info, const LedProfile &messages, int layers)
{
    // The messages and progress under Type 17 go to the project page; there is no 3D.
    info.routes << Led::MessageRoute(messages);

    // The LED family's compact layer page and input page on the build's layers, the device
    // keeping a mosaic for each of its layers; the layer page offers no test pattern, and the
    // pattern of a layer report is shown only. SUBTITLE is shown and usable for every device.
    info.SetLayers(layers);
    // The pages hold id 15 until the first selection, so the mosaic section is offered before
    // one; the G481 devices' layers would move unconfined. No device of either build has these
    // ids.
    info.layerPage.mosaicIds = {15};
    info.layerPage.emptyAreaIds = Led::G481Profile().machineIds;
    info.layerPage.mosaicRefreshLayers.clear();
    for (int layer = 0; layer < layers; ++layer)
        info.layerPage.mosaicRefreshLayers << layer;
    info.inputPage.unansweredKind = 6;
}

} // namespace Led285
