#ifndef KAVTEST_R9555APPRIG_H
#define KAVTEST_R9555APPRIG_H

// The R9555 plug-in's model, view model and view wired as the application wires them, in
// process, fed the fake processor's replies through the view model as the hub hands them on.

#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <memory>

#include "bytes.h"
#include "hubhandon.h"
#include "inputsrccomponent.h"
#include "kav_r9555_model.h"
#include "kav_r9555_view.h"
#include "kav_r9555_viewmodel.h"
#include "mactext.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "r9555model.h"
#include "widgetevents.h"

namespace r9555test {

const QString kIp = QStringLiteral("10.77.0.50");
const QString kOtherIp = QStringLiteral("10.77.0.51");
constexpr quint16 kInquire = 0x8082;
constexpr quint16 kInquiryEnd = 0x0600;

// The plug-in's set as the application builds it, its page shown at a fixed size. Built
// with `everyPage`, every page exists before the window is shown, as when all were built at
// start. Built not `shown`, the view waits to be shown as the page of a plug-in behind
// another's does (its start page is built then).
struct Rig {
    QWidget host;
    KAV_R9555_Model model;
    KAV_R9555_ViewModel viewModel;
    std::unique_ptr<CustomView> view;

    explicit Rig(bool everyPage = false, bool shown = true)
    {
        viewModel.Bind(&model);
        KAV_R9555ViewCreateFactor factory;
        view.reset(factory.Create(2, 15, &host));
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view->GetWidget());
        view->Bind(&viewModel);
        if (everyPage) {
            for (int page : {0, 1, 4, 5, 6})
                r9555()->On_SwitchMenu(page);
            r9555()->On_SwitchMenu(2);
        }
        host.resize(1400, 900);
        if (shown)
            host.show();
    }

    KAV_R9555_View *r9555() const { return static_cast<KAV_R9555_View *>(view.get()); }
    KAV_InputSrcDlg *inputList() const
    {
        QWidget *start = r9555()->Page(2);
        return start ? start->findChild<KAV_InputSrcDlg *>() : nullptr;
    }
    KAV_InputSetDlg *builtPanel() const
    {
        QWidget *start = r9555()->Page(2);
        return start ? start->findChild<KAV_InputSetDlg *>() : nullptr;
    }
    QStackedWidget *stack() const
    {
        return view->GetWidget()->findChild<QStackedWidget *>(QString(),
                                                              Qt::FindDirectChildrenOnly);
    }

    // Announced at `ip`, and named by the device list as its row `R3555-<macLast>`.
    void found(const QString &ip, BYTE macLast)
    {
        std::array<BYTE, 6> mac{0x00, 0x1c, 0x2a, 0x00, 0x00, macLast};
        model.On_SigMachineIpInfo(ip, mac.data(), 2, 15);
        model.On_SigMachineNamed(MacText(mac.data()), QStringLiteral("R3555-%1").arg(macLast));
    }
    void select(const QString &ip) { model.On_SigSelectMachine(ip); }
    // One reply as the hub hands it on: the end of an inquiry as its own signal, every other
    // reply with its parameters.
    void hand(const QString &ip, const fakemodel::Reply &reply)
    {
        kavtest::handOn(viewModel, ip, reply.command, reply.params);
    }
    // The processor's whole answer to an inquiry, as the hub hands it on.
    void inquiry(const QString &ip, fakemodel::r9555::Device &device)
    {
        for (const fakemodel::Reply &reply : device.repliesTo(kInquire, TestBytes::Filled()))
            hand(ip, reply);
    }
    // The processor's answer to an inquiry with the replies of one kind lost.
    void inquiryWithout(const QString &ip, fakemodel::r9555::Device &device, quint16 lost)
    {
        for (const fakemodel::Reply &reply : device.repliesTo(kInquire, TestBytes::Filled())) {
            if (reply.command != lost)
                hand(ip, reply);
        }
    }
    // Only the replies of one kind from the processor's answer to an inquiry.
    void repliesOf(const QString &ip, fakemodel::r9555::Device &device, quint16 command)
    {
        for (const fakemodel::Reply &reply : device.repliesTo(kInquire, TestBytes::Filled())) {
            if (reply.command == command)
                hand(ip, reply);
        }
    }
    void clickTile(int idx)
    {
        InputSrcComponent *tile = inputList()->Tile(idx);
        const QPoint p = tile->TileFrame()->geometry().center();
        kavtest::press(tile, p);
        kavtest::release(tile, p);
    }
    // Two processors found and both inquired, `device` selected. Twice: in an inquiry the
    // layers come before the inputs' ports (see the report).
    void selectedAmongTwo(fakemodel::r9555::Device &device, fakemodel::r9555::Device &other)
    {
        found(kIp, 1);
        found(kOtherIp, 2);
        select(kIp);
        for (int round = 0; round < 2; ++round) {
            inquiry(kIp, device);
            inquiry(kOtherIp, other);
        }
    }
    // Both found; `device` (A) selected last, its inquiry cancelled or timed out, so that
    // nothing comes after the selection. Before it, on the road "back after another", A and
    // then `other` (B) were selected and inquired in turn; on "answered while another was
    // selected", B was selected and inquired and A's answers came meanwhile.
    void selectedAfter(const QString &road, fakemodel::r9555::Device &device,
                       fakemodel::r9555::Device &other)
    {
        found(kIp, 1);
        found(kOtherIp, 2);
        const bool back = road == QLatin1String("back after another");
        if (back) {
            select(kIp);
            for (int round = 0; round < 2; ++round)
                inquiry(kIp, device);
        }
        select(kOtherIp);
        for (int round = 0; round < 2; ++round) {
            inquiry(kOtherIp, other);
            if (!back)
                inquiry(kIp, device);
        }
        select(kIp);
    }
};

} // namespace r9555test

#endif // KAVTEST_R9555APPRIG_H
