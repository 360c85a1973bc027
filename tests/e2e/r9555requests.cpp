#include "r9555requests.h"

#include <QMetaObject>

#include "r9555records.h"

namespace kavtest {
namespace r9555 {

bool requestResolution(QObject *outputPage, int code)
{
    OutputResoInfo info;
    info.code = code;
    return outputPage
        && QMetaObject::invokeMethod(outputPage, "SigFreshUI", Qt::DirectConnection, Q_ARG(unsigned int, R9555Code::ReqOutput),
                                     Q_ARG(unsigned int, R9555Code::SubResolution), Q_ARG(void *, &info));
}

bool requestEdidReset(QObject *inputPage, int input)
{
    InputCfgInfo info;
    info.inputIndex = input;
    return inputPage
        && QMetaObject::invokeMethod(inputPage, "SigFreshUI", Qt::DirectConnection, Q_ARG(unsigned int, R9555Code::ReqInput),
                                     Q_ARG(unsigned int, R9555Code::SubEdidReset), Q_ARG(void *, &info));
}

} // namespace r9555
} // namespace kavtest
