#ifndef KAV_R9555_VIEWMODEL_H
#define KAV_R9555_VIEWMODEL_H

#include <QString>

#include "kavtypes.h"
#include "viewmodel.h"

// The relay between the R9555 model, the R9555 view and the host's connection points: page
// requests go down to the model, the selected processor's refreshes and the selection come
// up to the view, commands go out to the communication hub, replies come in from it.
class KAV_R9555_ViewModel : public ViewModel
{
    Q_OBJECT
public:
    explicit KAV_R9555_ViewModel(QObject *parent = nullptr);
    ~KAV_R9555_ViewModel() override;

    // Connects through the model's connection points; a null model binds nothing.
    void Bind(Model *model) override;
    // Every point is owned by the view model itself.
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;
    // The selected processor's state told again to the view (a page built late catches up).
    void ReplayState() override;

signals:
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigSelectMachineTitle(QString titleStr);
    void SigSelectMachineUI(unsigned int machineId);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void sigHideChecked(bool bchecked);

public slots:
    // A reply from a processor the model does not know is dropped.
    void On_SigMachineData(QString ipAddr, DWORD cmdType, BYTE *buff);
    // A command the link gave up unacknowledged, to the processor's record (a caption block
    // ends its transfer).
    void On_SigCmdDiscarded(QString ipAddr, DWORD cmdType, BYTE *buff);
    // A command the processor acknowledged, to its record (a change it took counts as its).
    void On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff);
    // The processor at that address ended its answer to an inquiry: the console holds its
    // state.
    void On_SigUIRefreshRequstCmdEnd(QString ipAddr);

private:
    // Connects the model's point to this object's member text; a failure is logged.
    void ConnectFromModel(unsigned int point, const char *member);
    void ConnectToModel(const char *signal, unsigned int point);
};

#endif // KAV_R9555_VIEWMODEL_H
