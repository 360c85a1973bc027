#ifndef KAVTEST_CHANGEWATCH_H
#define KAVTEST_CHANGEWATCH_H

// What a device plug-in's set sent and the message boxes its pages showed, with the hub's
// discards handed to its view model as the hub hands them on, the operator's hands at rest
// between the test's steps (HandsAtRest).

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "handsatrest.h"
#include "kavtypes.h"
#include "wirebytes.h"

namespace kavtest {

// The box of a notice about a processor: the processor as the device list names it, its row's
// name and where it is (its address, or its MAC text while it is at none), over the sentence.
inline QString noticeBox(const QString &name, const QString &where, const QString &sentence)
{
    return QStringLiteral("%1 (%2)\n%3").arg(name, where, sentence);
}

template <class ViewModel>
struct ChangeWatch {
    ViewModel &viewModel;
    CmdRecorder sent;
    QStringList boxes;

    HandsAtRest hands;

    explicit ChangeWatch(ViewModel &vm) : viewModel(vm)
    {
        QObject::connect(&viewModel, &ViewModel::SigSendCmd, &sent, &CmdRecorder::OnSendCmd);
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
    }
    ~ChangeWatch() { CustomMsgBox::SetResponder({}); }

    // The hub gave up `command` to the processor it names `name`.
    void discard(const QString &name, DWORD command)
    {
        QByteArray params(32, '\x55');
        viewModel.On_SigCmdDiscarded(name, command, reinterpret_cast<BYTE *>(params.data()));
    }
    // The processor the hub names `name` acknowledged a command the set sent (its first 32
    // bytes, as the hub names a long one).
    void acknowledge(const QString &name, const CmdRecorder::Entry &sentCommand)
    {
        QByteArray params = sentCommand.bytes.left(32).leftJustified(32, '\x55');
        viewModel.On_SigCmdAcknowledged(name, sentCommand.command,
                                        reinterpret_cast<BYTE *>(params.data()));
    }
    // The hub gave up a command the set sent.
    void discard(const QString &name, const CmdRecorder::Entry &sentCommand)
    {
        QByteArray params = sentCommand.bytes.left(32).leftJustified(32, '\x55');
        viewModel.On_SigCmdDiscarded(name, sentCommand.command,
                                     reinterpret_cast<BYTE *>(params.data()));
    }
    // The boxes and the commands the link's and the pages' queued calls bring.
    void settle() { QCoreApplication::processEvents(); }
    int inquiriesTo(const QString &name) const
    {
        int n = 0;
        for (const CmdRecorder::Entry &e : sent.withCommand(Wire::kInquiry))
            n += e.ip == name ? 1 : 0;
        return n;
    }
};

// The rows of a table of refused edits: the layer window (page 2), the brightness (page 6) and a
// layer dragged (page 2), each on the first processor selected and on one selected after
// another that answered. `Edit` is the family test's own edit type, declared a metatype there.
template <class Edit>
void refusalRows(const Edit &layer, const Edit &brightness, const Edit &dragged)
{
    QTest::addColumn<bool>("afterAnother");
    QTest::addColumn<int>("page");
    QTest::addColumn<Edit>("edit");
    for (bool afterAnother : {false, true}) {
        const QByteArray road = afterAnother ? ", after another processor" : ", the first";
        QTest::newRow(QByteArray("layer window").append(road).constData())
            << afterAnother << 2 << layer;
        QTest::newRow(QByteArray("brightness").append(road).constData())
            << afterAnother << 6 << brightness;
        QTest::newRow(QByteArray("layer dragged").append(road).constData())
            << afterAnother << 2 << dragged;
    }
}

} // namespace kavtest

#endif // KAVTEST_CHANGEWATCH_H
