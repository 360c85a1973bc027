#include "r9555requests.h"

#include "e2eharness.h"
#include "r9555records.h"

namespace kavtest {
namespace r9555 {

bool requestResolution(QObject *outputPage, int code)
{
    OutputResoInfo info;
    info.code = code;
    return outputPage && sendFreshUI(outputPage, R9555Code::ReqOutput, R9555Code::SubResolution, &info);
}

bool requestEdidReset(QObject *inputPage, int input)
{
    InputCfgInfo info;
    info.inputIndex = input;
    return inputPage && sendFreshUI(inputPage, R9555Code::ReqInput, R9555Code::SubEdidReset, &info);
}

} // namespace r9555
} // namespace kavtest
