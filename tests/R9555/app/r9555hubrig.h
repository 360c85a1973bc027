#ifndef KAVTEST_R9555HUBRIG_H
#define KAVTEST_R9555HUBRIG_H

// The R9555 plug-in's model and view model behind a hub on fake transports, wired as the host
// wires them, with a hand-moved clock and no sender thread: the rig of the tests of an R9555
// whose address changes hands or that falls silent and is heard again.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "commlinkfakes.h"
#include "kav_r9555_mdata.h"
#include "kav_r9555_model.h"
#include "kav_r9555_viewmodel.h"
#include "middlehandler.h"

namespace kavtest {

struct R9555HubRig {
    ManualClock clock;
    FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    KAV_R9555_Model model;
    KAV_R9555_ViewModel viewModel;

    // A search from `console`: its broadcast lets the idle sender go.
    explicit R9555HubRig(const QString &console);

    // A discovery or address answer: type, id, MAC 00-11-22-33-44-<mac>, address.
    static QByteArray Answer(int type, int id, int mac, const QString &ip);
    static WORD CommandOf(const QByteArray &frame);
    void FromProcessor(WORD command, const QByteArray &params, const QString &from);
    void Brightness(int level);
    // Sends what is queued, one frame a step, each handed to `take` as it leaves; ends when
    // nothing more leaves or `take` returns false.
    void Deliver(const std::function<bool(const SentDatagram &)> &take);
    // The commands of the frames sent to `ip` from the `from`th datagram on.
    QList<int> CommandsSentTo(const QString &ip, int from = 0) const;
    KAV_R9555_MData *R9555() const;
};

} // namespace kavtest

#endif // KAVTEST_R9555HUBRIG_H
