#ifndef KAVTEST_STUBDEVICE_H
#define KAVTEST_STUBDEVICE_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

#include "analyzemachinedata.h"
#include "customview.h"
#include "factories.h"
#include "kavtypes.h"
#include "machineapp.h"
#include "machinedata.h"
#include "model.h"
#include "viewmodel.h"

// A small but real device plug-in on the framework, for tests: it records devices of its
// machine type and ids, relays requests, replies and refreshes like a real plug-in, and logs
// the calls it receives (stubcalllog.h). Its identity is data, so one source builds several
// plug-ins (kav_add_stub_plugin).
struct StubIdentity {
    QString name;               // the metadata name, e.g. "R9555Plugin"
    unsigned int machineType = 0;
    QVector<unsigned int> ids;  // served machine ids; empty serves every id
    bool serves(unsigned int type, unsigned int id) const
    {
        return type == machineType && (ids.isEmpty() || ids.contains(id));
    }
};

// Keeps the replies and requests it gets. A page request makes it send one command to its
// device: command word = Type, first parameter byte = subType, the rest 0x55. A reply makes
// it emit the refresh (1, cmd, pointer to the stored bytes, ip).
class StubAnalyzer : public AnalyzeMachineData
{
    Q_OBJECT
public:
    struct Reply {
        QString ip;
        unsigned short cmd = 0;
        int len = 0;
        QByteArray bytes;
    };

    explicit StubAnalyzer(const QString &ip) : m_ip(ip) {}

    void SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int len, QString ip) override;
    void FreshUI(unsigned int Type, unsigned int subType, void *Data) override;
    void CommandDiscarded(unsigned short cmd, const BYTE *params) override;

    void setIp(const QString &ip) { m_ip = ip; }

    QVector<Reply> replies;
    QVector<unsigned int> requests;   // Types of the page requests, in order
    QVector<unsigned short> discarded;   // commands the link gave up, in order
    // Runs inside SetAnalyzeMachineData after the reply is stored (tests stand a nested
    // event loop in here).
    std::function<void()> onReply;

signals:
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data, QString ipAddr);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);

private:
    QString m_ip;
    QByteArray m_last;
};

class StubMachineData : public MachineData
{
public:
    StubMachineData(QString ip, const BYTE *mac, unsigned int machineType, unsigned int machineId);
    void SetIp(QString ip) override;
    QString GetName() const override;
    StubAnalyzer *analyzer() const { return static_cast<StubAnalyzer *>(m_pAnalyze); }
};

class StubModel : public Model
{
    Q_OBJECT
public:
    explicit StubModel(const StubIdentity &identity) : m_identity(identity) {}

    void AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                    unsigned int machineId) override;
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

    // Tests append records of their own choosing (duplicated ips, several MACs).
    using Model::AppendMachine;
    using Model::ClearMachines;

signals:
    void SigSelectPlugin(unsigned int machineType, unsigned int machineId);
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);

public slots:
    void On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                             unsigned int machineId);
    void On_SigSelectMachine(QString ipAddr);
    void On_SigSearchMachine();
    // Logged, then as every model names its processor.
    void On_SigMachineNamed(QString macText, QString name);
    void On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data, QString ipAddr);

private:
    void log(const QString &call) const;
    StubIdentity m_identity;
};

class StubViewModel : public ViewModel
{
    Q_OBJECT
public:
    explicit StubViewModel(const StubIdentity &identity) : m_identity(identity) {}

    void Bind(Model *model) override;
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

signals:
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void sigHideChecked(bool bchecked);
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigMachineData(QString ipAddr, DWORD cmdType, BYTE *buff);
    void On_SigCmdDiscarded(QString ipAddr, DWORD cmdType, BYTE *buff);
    void On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff);
    void On_SigUIRefreshRequstCmdEnd(QString ipAddr);

private:
    StubIdentity m_identity;
};

// The shared title bar above one page, a label named after the plug-in; the bar's hide button
// drives point 4. SetLanguage 0 to 2 switches and announces the
// language through the view model's point 14; 3 re-announces the current one.
class StubView : public CustomView
{
    Q_OBJECT
public:
    StubView(const StubIdentity &identity, unsigned int machineType, unsigned int machineId,
             QWidget *parent);

    void BuildUI() override;
    bool IsMatch(unsigned int machineType, unsigned int machineId) override;
    void Bind(ViewModel *viewModel) override;
    void SetLanguage(int lanType) override;

    // The refreshes the page received: (Type, subType).
    QVector<QPair<unsigned int, unsigned int>> refreshes;

signals:
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);

private:
    StubIdentity m_identity;
    int m_language = LANGUAGE_ENGLISH;
};

class StubViewFactory : public CreateCustomViewFactory
{
public:
    explicit StubViewFactory(const StubIdentity &identity) : m_identity(identity) {}
    CustomView *Create(unsigned int machineType, unsigned int machineId, QWidget *parent) override;

private:
    const StubIdentity &m_identity;
};

class StubViewModelFactory : public CreateViewModelFactory
{
public:
    explicit StubViewModelFactory(const StubIdentity &identity) : m_identity(identity) {}
    ViewModel *Create(unsigned int machineType, unsigned int machineId) override;

private:
    const StubIdentity &m_identity;
};

class StubModelFactory : public CreateModelFactory
{
public:
    explicit StubModelFactory(const StubIdentity &identity) : m_identity(identity) {}
    Model *Create(unsigned int machineType, unsigned int machineId) override;

private:
    const StubIdentity &m_identity;
};

class StubMachineApp : public MachineApp
{
    Q_OBJECT
public:
    explicit StubMachineApp(const StubIdentity &identity) : m_identity(identity) {}

    MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                              QWidget *parent) override;

    const StubIdentity &identity() const { return m_identity; }

private:
    StubIdentity m_identity;
};

#endif // KAVTEST_STUBDEVICE_H
