/*
 * Routes each UI request the analyzer receives to a handler chosen by request type. FreshUI is the
 * only method here with a body, and every handler it reaches in this file is empty. The timing,
 * EDID and setting groups share one handler per group, so those handlers take the type itself to
 * tell the requests apart.
 */
#include "analyze_r9555_mdata.h"

#include "r9555log.h"
#include "r9555tables.h"

using namespace R9555;
using namespace R9555Code;

void Analyze_R9555_MData::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    switch (Type) {
    case ReqLayer:
        OnLayerRequest(subType, Data);
        break;
    case ReqInput:
        OnInputRequest(subType, Data);
        break;
    case ReqOutput:
        OnOutputRequest(subType, Data);
        break;
    // Three request types share one handler, so Type is passed on beside subType.
    case ReqCustomTiming:
    case ReqAdvanceTiming:
    case ReqEdid:
        OnTimingRequest(Type, subType, Data);
        break;
    case ReqCaption:
        OnCaptionRequest(subType, Data);
        break;
    // These four pass only Type and Data; their subType is dropped.
    case ReqBrightness:
    case ReqFactoryReset:
    case ReqGenLock:
    case ReqFunction:
        OnSettingRequest(Type, Data);
        break;
    case ReqPreset:
        OnPresetRequest(Data);
        break;
    case ReqProject:
        OnProjectRequest(subType, Data);
        break;
    case 0x316:
        // The preset page's follow-up two seconds after a preset load: nothing to do.
        qCDebug(lcR9555) << "request 0x316 subType" << Qt::hex << subType << "ignored";
        break;
    // Any other type is dropped without a log entry, unlike 0x316.
    default:
        break;
    }
}

void Analyze_R9555_MData::OnLayerRequest(unsigned int, void *) {}
void Analyze_R9555_MData::OnInputRequest(unsigned int, void *) {}
void Analyze_R9555_MData::OnOutputRequest(unsigned int, void *) {}
void Analyze_R9555_MData::OnCaptionRequest(unsigned int, void *) {}
void Analyze_R9555_MData::OnSettingRequest(unsigned int, void *) {}
void Analyze_R9555_MData::ApplyLayout(int) {}
void Analyze_R9555_MData::SetResolution(OutputResoInfo &) {}
