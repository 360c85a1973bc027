/*
 * Empty bodies for the analyzer's machine-data reply and the caption-transfer steps; each returns
 * at once with no effect.
 */
#include "analyze_r9555_mdata.h"

#include "r9555log.h"

void Analyze_R9555_MData::SetAnalyzeMachineData(BYTE *, unsigned short, int, QString) {}
void Analyze_R9555_MData::StartCaptionTransfer(CaptionTransfer *) {}
void Analyze_R9555_MData::ContinueCaptionTransfer() {}
void Analyze_R9555_MData::SendNextCaptionBlock() {}
