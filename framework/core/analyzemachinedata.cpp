#include "analyzemachinedata.h"

AnalyzeMachineData::AnalyzeMachineData(QObject *parent)
    : QObject(parent)
{
}

AnalyzeMachineData::~AnalyzeMachineData() = default;

void AnalyzeMachineData::CommandDiscarded(unsigned short cmd, const BYTE *params)
{
    Q_UNUSED(cmd);
    Q_UNUSED(params);
}
