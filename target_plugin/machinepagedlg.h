#ifndef MACHINEPAGEDLG_H
#define MACHINEPAGEDLG_H

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>

#include "discoverytiming.h"
#include "kavtypes.h"

class MachineCell;
class QProgressDialog;
class QResizeEvent;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The device list of the left panel: a fixed set of reusable rows. Each announced processor
// takes the row that shows its MAC, or the first free row, named after its model. The device
// in the top row is selected and inquired at once; any other when the operator clicks its
// row and confirms. An inquiry shows a progress until that device reports the end of its
// data, or times out after 100 ticks and says so; one whose progress the operator cancelled
// says nothing more. A row goes on line when its device is heard from: a
// frame from its address, or the hub announcing it after hearing from it; a selected row that
// comes back so is inquired again, quietly: the operator did not ask for it, so it takes
// neither the keyboard nor the selection. Where a device is listed is the hub's word: a row
// follows its MAC's announcements, and one the hub lists without having heard from it
// (it lost its address, or never confirmed a new one) shows off line there.
//
// When two hosts answer for one MAC, another host answers at a device's address, or hosts that
// never answer the console claim a device's address, the hub sends that device nothing; its row
// shows the conflict until the hub announces the MAC again (a sign of life ends nothing), cannot
// be inquired meanwhile, and the operator is told. So is the operator of processors that
// answered a search and found no place in the hub's full list, and, once a search, of those
// that answered it and found no free row here. What is found until a box opens is told in that
// one box, what is found while it is open in the next.
class MachinePageDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 16;
    static constexpr int kInquiryTicks = 100;
    // The box that tells of processors without a row names this many of their addresses at
    // most, the lowest, and marks the rest with an ellipsis.
    static constexpr int kRowlessNamed = 8;

    explicit MachinePageDlg(QWidget *parent = nullptr, const DiscoveryTiming &timing = DiscoveryTiming());
    ~MachinePageDlg() override;

    // The address of the first shown, selected row; a null text when there is none.
    QString GetSelectedMachineIp() const;

    // The model word of a processor ("LED_G281"); a null text when the pair has none.
    static QString ModelWord(unsigned int machineType, unsigned int machineId);

    // Read-only views for the panel and for tests.
    const QVector<MachineCell *> &Rows() const { return m_rows; }
    QProgressDialog *InquiryProgress(); // made when first asked for
    int InquiryCount() const { return m_inquiryCount; }
    bool InquiryRunning() const;
    QWidget *ContentWidget() const { return m_content; }

signals:
    void sigMachineOnOffLine(bool bOnLine);
    void sigInquireMachineData(QString mIpaddr);
    // A selected device came back: its data is asked for again, with no progress shown.
    void sigReinquireMachineData(QString mIpaddr);
    void sigHpsMachineCmd(QString mIpaddr);
    void sigGroupCheckMachineIp(QString mIpaddr, bool bChecked);
    // A row took the device with that MAC text and is named `name`: the device plug-ins name
    // the processor so when they tell the operator of it.
    void sigMachineNamed(QString macText, QString name);

public slots:
    void On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, uint machineType, uint machineId);
    void On_sigClickMachineCell(MachineCell *MCell);
    void On_sigMachineEquipHide(MachineCell *MCell, bool bChecked);
    void On_sigMachineOnOffLine(bool bOnLine);
    void On_sigMachineHpsCmd(QString ip);
    void On_sigHpsEvent(QString ip);
    void On_SigSearchMachine();
    void updateProgressDialog();
    void On_SigUIRefreshRequstCmdEnd(QString ip);
    // Two hosts answer for the device with that MAC: one at `ip`, where it is listed, and one
    // at `claimedIp`.
    void On_SigAddressConflict(QString ip, BYTE *macAddr, QString claimedIp);
    // The device with that MAC, at `ip`, is sent nothing while hosts that never answer the
    // console claim its address.
    void On_SigAddressClaimed(QString ip, BYTE *macAddr);
    // The hub's list is full: `refused` processors answered this search without a place in it.
    void On_SigListFull(int refused);
    void OnClickedConfirmBtn();
    void On_SigStartStopOnlineTimer(bool bStart);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The rows follow the visible area's width, which the scroll bar takes from when it shows.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void heardFrom(MachineCell *row, const QString &ip);
    // Shows the inquiry progress for the device `mac`, whose end alone closes it.
    void startInquiry(const QString &mac);
    void endInquiry();
    void cancelInquiry();
    void freeRow(MachineCell *row);
    void sizeContent();
    int indexOfUsedMac(const QString &mac) const;
    // The box text of the conflicts not yet told, which are told with it.
    QString takeConflictText();

    QVector<MachineCell *> m_rows;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
    QProgressDialog *m_inquiryProgress = nullptr;
    QTimer *m_inquiryTimer = nullptr;
    int m_inquiryCount = kInquiryTicks;
    QString m_inquiryMac; // the device whose inquiry the progress shows
    // What the operator is told of: one device answered for at two addresses; another host at a
    // device's address; a host no free address was found for, at the address it answers at; or
    // a device whose address hosts that never answer the console claim.
    struct Conflict {
        enum Kind { TwoAddresses, SharedAddress, NoFreeAddress, Claimed } kind = TwoAddresses;
        QString mac;
        QString device;
        QString ip;
        QString other; // the second address, or the other hosts
        bool operator==(const Conflict &o) const
        {
            return kind == o.kind && mac == o.mac && ip == o.ip && other == o.other;
        }
    };
    QVector<Conflict> m_untoldConflicts;
    // The conflicts told since the last search: one that comes back (a host left at a device's
    // address wins the address resolution now and then, so the hold ends and begins again)
    // marks the row again, and is not told again.
    QVector<Conflict> m_toldConflicts;
    // Processors that answered the last search and found no place in the full list, not told
    // yet (0: none).
    int m_untoldRefused = 0;
    // Processors (by MAC text, with the address each answered at last) that answered since the
    // last search and found every row taken: one answering again is the same processor. Told
    // once a search, when its box opens, with their addresses.
    QMap<QString, QString> m_rowless;
    bool m_rowlessTold = false;
    void noRowFor(const QString &ip, const QString &macText);
    QString rowlessAddresses() const;
    // Keeps `conflict` for the next box (replacing what was kept of its device and kind).
    void tell(const Conflict &conflict);
    // Opens the next box once the hub's call has returned, unless one is waiting already.
    void tellLater();
    bool m_conflictBoxWaiting = false;
    DiscoveryTiming m_timing;
};

#endif // MACHINEPAGEDLG_H
