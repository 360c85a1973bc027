#ifndef KAVTEST_LEDPLUGINRIG_H
#define KAVTEST_LEDPLUGINRIG_H

// One LED plug-in's model, view model and view as the application builds them, fed the fake
// processor's reports through the view model as the communication library hands them on. For
// the programs built once per plug-in: the includer names the descriptor (KAV_LED_INFO from
// KAV_LED_INFO_HEADER) and the machine id (KAV_LED_ID).

#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

#include KAV_LED_INFO_HEADER
// The fake processor's engine by its path: the plug-in's model header has the same name.
#include "../../support/fakeprocessor/ledmodel.h"
#include "hubhandon.h"
#include "ledmodel.h"
#include "ledprofile.h"
#include "ledview.h"
#include "mactext.h"
#include "ledviewmodel.h"

namespace ledtest {

const LedPluginInfo &Info()
{
    return KAV_LED_INFO();
}

// The plug-in's set as the application builds it, shown at a fixed size. With `everyPage`
// every page is built before anything is announced, as if the operator had opened each menu
// once at start.
struct Rig {
    QWidget host;
    LedModel model{Info()};
    LedViewModel viewModel;
    LedView view{Info(), Info().machineType, KAV_LED_ID, &host};

    explicit Rig(bool everyPage)
    {
        view.BuildUI();
        viewModel.Bind(&model);
        view.Bind(&viewModel);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view.GetWidget());
        if (everyPage) {
            for (int menu : {0, 1, 4, 5, 6, 2})
                view.On_SwitchMenu(menu);
        }
        host.resize(1400, 900);
        host.show();
    }

    // Announced at `ip`, and named by the device list as its row (RowName).
    void found(const QString &ip, BYTE macLast, unsigned int id = KAV_LED_ID)
    {
        std::array<BYTE, 6> mac{0x00, 0x1c, 0x2a, 0x00, 0x02, macLast};
        model.On_SigMachineIpInfo(ip, mac.data(), Info().machineType, id);
        model.On_SigMachineNamed(MacText(mac.data()), RowName(macLast, id));
    }
    // The row the device list names a processor by: its model's name and the row's number.
    static QString RowName(BYTE macLast, unsigned int id = KAV_LED_ID)
    {
        return Led::DisplayName(Info().machineType, id) + QLatin1Char('-')
            + QString::number(macLast);
    }
    // Everything a processor reports, as the communication library hands it on: its answer to
    // an inquiry, and the end of that answer.
    void report(const QString &ip, const fakemodel::led::Device &processor)
    {
        reportWithout(ip, processor, 0);
    }
    // The same with the replies of one kind lost.
    void reportWithout(const QString &ip, const fakemodel::led::Device &processor, quint16 lost)
    {
        replies(ip, processor, lost);
        viewModel.On_SigUIRefreshRequstCmdEnd(ip);
    }
    // The replies alone, those of kind `lost` left out (0: none), without the end of the
    // answer: an inquiry not answered to its end.
    void replies(const QString &ip, const fakemodel::led::Device &processor, quint16 lost = 0)
    {
        for (const fakemodel::Reply &reply : processor.report()) {
            if (lost == 0 || reply.command != lost)
                kavtest::handOn(viewModel, ip, reply.command, reply.params);
        }
    }
    // The field `name` of the layer settings' configuration section (the last one built).
    QLineEdit *layerField(const char *name) const
    {
        const auto inSection = [](const QWidget *w) {
            return w && qstrcmp(w->metaObject()->className(), "LayerCfgDlg") == 0;
        };
        QLineEdit *field = nullptr;
        for (QLineEdit *edit : view.Page(2)->findChildren<QLineEdit *>(QLatin1String(name))) {
            if (inSection(edit->parentWidget()) || inSection(edit->parentWidget()->parentWidget()))
                field = edit;
        }
        return field;
    }
    // The page a menu shows: LAYER and INPUT share the start page.
    QWidget *shown()
    {
        auto *stack =
            view.GetWidget()->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
        return stack ? stack->currentWidget() : nullptr;
    }
};

} // namespace ledtest

#endif // KAVTEST_LEDPLUGINRIG_H
