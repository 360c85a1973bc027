/*
 * Builds the requests that the R9555 output, input and layer pages send through sendFreshUI, and
 * reads an R9555 record back to compare it with raw reply bytes. Each request fills one field of a
 * record on the stack and sends nothing when the page is null. functionOf chooses which layer set
 * stateMismatch compares: function 0 reads the mosaic layers, and any other function reads the
 * multi-layer ones.
 */
#include "r9555requests.h"

#include <QByteArray>

#include "e2eharness.h"
#include "kav_r9555_mdata.h"
#include "r9555records.h"

namespace kavtest {
namespace r9555 {

namespace {

// Reads three bytes from `at` as a little-endian value: for example 0x10, 0x02, 0x00 gives
// 0x000210 = 528. The caller must keep at + 2 inside `p`.
int u24(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8 | quint8(p[at + 2]) << 16;
}

} // namespace

bool requestResolution(QObject *outputPage, int code)
{
    OutputResoInfo info;
    info.code = code;
    // The && short-circuits, so a null page returns false before sendFreshUI runs.
    return outputPage && sendFreshUI(outputPage, R9555Code::ReqOutput, R9555Code::SubResolution, &info);
}

bool requestEdidReset(QObject *inputPage, int input)
{
    InputCfgInfo info;
    info.inputIndex = input;
    return inputPage && sendFreshUI(inputPage, R9555Code::ReqInput, R9555Code::SubEdidReset, &info);
}

bool requestLayerOnOff(QObject *layerPage, int layer, bool on)
{
    LayerInfo info;
    info.layerId = layer;
    info.layer.on = on ? 1 : 0;
    return layerPage && sendFreshUI(layerPage, R9555Code::ReqLayer, R9555Code::SubLayerOnOff, &info);
}

int functionOf(const MachineData *record)
{
    return record ? static_cast<const KAV_R9555_MData *>(record)->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos
                  : -1;
}

QString stateMismatch(const MachineData *record, const QByteArray &global, const QByteArray &versionM,
                      const QByteArray &layer0)
{
    if (!record)
        return QStringLiteral("no record");
    // Each minimum covers the highest byte read below: global[4], versionM[4] and layer0[28],
    // which is the last byte of the height at 26.
    if (global.size() < 5 || versionM.size() < 5 || layer0.size() < 29)
        return QStringLiteral("replies too short");
    const R9555_MData_ST &s = static_cast<const KAV_R9555_MData *>(record)->state();
    QStringList differ;
    if (s.GlobeSystemData.brightness != quint8(global[4]))
        differ << QStringLiteral("brightness %1").arg(s.GlobeSystemData.brightness);
    // Version M is little-endian in bytes 3 and 4: 0x34 followed by 0x12 gives 0x1234.
    if (s.panel.versionM != (quint8(versionM[3]) | quint8(versionM[4]) << 8))
        differ << QStringLiteral("version M %1").arg(s.panel.versionM);
    const LayerWindow_ST &l = functionOf(record) == 0 ? s.mosaic.layers[0] : s.multiLayer.layers[0];
    if (l.on != (quint8(layer0[1]) & 1) || l.x != u24(layer0, 17) || l.y != u24(layer0, 20) || l.width != u24(layer0, 23)
        || l.height != u24(layer0, 26))
        differ << QStringLiteral("layer 0 on %1 at %2,%3 %4 x %5").arg(l.on).arg(l.x).arg(l.y).arg(l.width).arg(l.height);
    // Empty when no part differs; otherwise the parts are joined with "; ".
    return differ.join(QStringLiteral("; "));
}

} // namespace r9555
} // namespace kavtest
