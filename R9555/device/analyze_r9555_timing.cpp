#include "analyze_r9555_mdata.h"

#include "r9555log.h"
#include "r9555timing.h"

using namespace R9555;
using namespace R9555Code;

// The pages send the whole timing or EDID after every edit and show what comes back. The
// record is corrected in place and echoed; nothing is stored and nothing is sent (the
// timing is applied later with 0x203/0x31E, the EDID with 0x202/0x32A).
void Analyze_R9555_MData::OnTimingRequest(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;

    switch (Type) {
    case ReqCustomTiming:
    case ReqAdvanceTiming: {
        auto *record = static_cast<OutputResoInfo *>(Data);
        if (Type == ReqCustomTiming)
            R9555Timing::CalcCustomTiming(record->timing, subType);
        else
            R9555Timing::CalcAdvanceTiming(record->timing, subType);
        Fresh(FreshOutput, FreshOutputReso, record);
        break;
    }
    case ReqEdid: {
        auto *record = static_cast<InputCfgInfo *>(Data);
        if (record->inputIndex < 0 || record->inputIndex >= kInputCount) {
            qCDebug(lcR9555) << "EDID request for input" << record->inputIndex << "ignored";
            return;
        }
        const InputSource_ST &input = m_state->inputs[record->inputIndex];
        R9555Timing::LimitEdid(record->edid, input.head.portCode, record->advance != 0,
                               subType);
        // The page shows the whole input record from this echo.
        record->reserved = input.reserved;
        record->colourRange = input.colourRange;
        record->crop = input.crop;
        Fresh(FreshInput, FreshInputCfg, record);
        break;
    }
    default:
        break;
    }
}
