#include "analyzemachinedata.h"

AnalyzeMachineData::AnalyzeMachineData(QObject *parent)
    : QObject(parent)
{
}

AnalyzeMachineData::~AnalyzeMachineData() = default;
