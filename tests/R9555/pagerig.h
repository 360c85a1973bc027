#ifndef KAVTEST_PAGERIG_H
#define KAVTEST_PAGERIG_H

// A page (or one section of a page) of the R9555 view, fed as the view feeds it and wired to
// the real device side: its requests reach the analyzer inside the emission, the analyzer's
// refreshes of the Types the view gives this page come straight back (only with Data, as the
// view passes them), and every command the analyzer sends is recorded. Message boxes are
// answered by `answer` and recorded. The program folder is a throw-away one, so projects and
// presets never land in the build tree.

#include <QByteArray>
#include <QDialogButtonBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <initializer_list>

#include "analyze_r9555_mdata.h"
#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "editgate.h"
#include "r9555records.h"
#include "handsatrest.h"
#include "tempprogramfolder.h"

template <typename Page>
class PageRig
{
public:
    enum class Show { No, AtPageSize };

    // `types`: the refresh Types the view hands this page; none named: every Type.
    PageRig(const QString &ip, std::initializer_list<unsigned int> types, Show show = Show::No)
        : analyzer(ip, &state)
        , m_ip(ip)
        , m_types(types)
    {
        analyzer.SetLoadWaitMs(0);
        QObject::connect(&page, &Page::SigFreshUI, &page,
                         [this](unsigned int t, unsigned int s, void *d) { PassRequest(t, s, d); },
                         Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData, &page,
                         [this](unsigned int t, unsigned int s, void *d, const QString &) {
                             PassRefresh(t, s, d);
                         },
                         Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd, &cmds,
                         &CmdRecorder::OnSendCmd, Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendUdpLongCmd, &cmds,
                         &CmdRecorder::OnSendUdpLongCmd, Qt::DirectConnection);
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            asked << box.Title() + QLatin1Char('|') + box.Text();
            messages << box.Text();
            return answer;
        });
        if (show == Show::AtPageSize) {
            page.resize(1400, 900);
            page.show();
        }
    }
    ~PageRig() { CustomMsgBox::SetResponder({}); }
    PageRig(const PageRig &) = delete;
    PageRig &operator=(const PageRig &) = delete;

    // The processor's reply `command` with these parameters (short ones filled up with zeros).
    void reply(WORD command, QByteArray params)
    {
        if (params.size() < 32)
            params = params.leftJustified(32, '\0');
        analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(params.data()), command,
                                       params.size(), m_ip);
    }

    // The operator's hands rest between the test's steps: a run's message comes at once.
    kavtest::HandsAtRest hands;
    TempProgramFolder folder;
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer;
    Page page{nullptr};
    CmdRecorder cmds;

    // The model's part: whether a device is selected. The model answers the pages' question
    // (0x20E/0x333) itself and passes no request on while none is.
    bool deviceSelected = true;
    // Sees every request before the device side does, with the record as the page built it.
    std::function<void(unsigned int, unsigned int, void *)> onRequest;
    // Sees every refresh the page was given, after the page.
    std::function<void(unsigned int, unsigned int, void *)> onRefresh;

    // Every message box as "title|text", and its text alone, in order.
    QStringList asked;
    QStringList messages;
    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok;

private:
    void PassRequest(unsigned int t, unsigned int s, void *d)
    {
        if (t == R9555Code::ReqProject && s == R9555Code::SubProjectLinked) {
            *static_cast<bool *>(d) = deviceSelected;
            return;
        }
        // An edit's question whether the processor may be changed is no request: a device
        // side on its own (no model's rule on changes) lets every edit go.
        if (t == EditGate::kType)
            return;
        if (onRequest)
            onRequest(t, s, d);
        if (deviceSelected)
            analyzer.FreshUI(t, s, d);
    }
    void PassRefresh(unsigned int t, unsigned int s, void *d)
    {
        if (!d || !(m_types.isEmpty() || m_types.contains(t)))
            return;
        page.FreshUI(t, s, d);
        if (onRefresh)
            onRefresh(t, s, d);
    }

    QString m_ip;
    QVector<unsigned int> m_types;
};

#endif // KAVTEST_PAGERIG_H
