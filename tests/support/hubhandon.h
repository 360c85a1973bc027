#ifndef KAVTEST_HUBHANDON_H
#define KAVTEST_HUBHANDON_H

#include <QByteArray>
#include <QString>

#include "kavtypes.h"

namespace kavtest {

// A processor's reply as the hub hands it on to a device plug-in's view model: the end of an
// inquiry (0x0600, 0x8083) as a signal of its own (selector 12, point 12), every other reply
// with its parameters, filled up to 32 bytes with 0x55.
template <class ViewModel>
void handOn(ViewModel &viewModel, const QString &ip, quint16 command, QByteArray params)
{
    if (command == 0x0600 || command == 0x8083) {
        viewModel.On_SigUIRefreshRequstCmdEnd(ip);
        return;
    }
    params = params.leftJustified(32, '\x55');
    viewModel.On_SigMachineData(ip, command, reinterpret_cast<BYTE *>(params.data()));
}

} // namespace kavtest

#endif // KAVTEST_HUBHANDON_H
