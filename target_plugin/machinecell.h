#ifndef MACHINECELL_H
#define MACHINECELL_H

#include <QString>
#include <QWidget>

#include "discoverytiming.h"

class DeferredStyles;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTimer;

// One row of the device list: device icon, display name, link icon and, expanded, the
// address and MAC. A name longer than the room the row leaves it shows its start and its end.
// It sends a heart-beat request while its device is on line and puts the device off line when
// the watchdog expires twice in a row without a sign of life. While off line, a row that shows
// a device goes on asking it, at the slow probe period, so a device that answers again is seen
// without a new search.
//
// The list owns its rows for its whole life and reuses them; a row is "used" while it
// shows a device and free otherwise.
//
// A row is in conflict while the hub sends its device nothing because another host answers
// where it should not: for its device at another address, beside it at its address, or (hosts
// that never answer the console) claiming its address. It shows off line, with a mark, and says
// which in its tooltip (both addresses in its details too) until the list ends the conflict.
class MachineCell : public QWidget
{
    Q_OBJECT
    // Read by name, so a probe that does not include this header can inspect a row.
    Q_PROPERTY(QString ip READ GetIp)
    Q_PROPERTY(QString mac READ GetMac)
    Q_PROPERTY(QString name READ GetName)
    Q_PROPERTY(bool selected READ IsSelected)
    Q_PROPERTY(bool online READ IsOnline)
    Q_PROPERTY(bool used READ IsUsed)
    Q_PROPERTY(bool conflict READ IsInConflict)

public:
    enum Kind { KindNetwork = 0, KindSerial = 1 };

    explicit MachineCell(QWidget *parent = nullptr, const DiscoveryTiming &timing = DiscoveryTiming());
    ~MachineCell() override;

    // Dotted IPv4 text, "USB", or (kind serial) a port name. An empty address: the device was
    // given a new one that is not known yet; the row asks nothing until it has one again.
    void SetIp(QString ip);
    // Upper-case hex pairs joined by "-".
    void SetMac(QString mac);
    void SetName(QString name);
    // 0 network (header bar shown), 1 serial (header bar hidden, address shown as "COM:...").
    void SetKind(int kind);
    void SetSelected(bool selected);
    // Every call restarts the watchdog; a change (or the first call in the process) repaints.
    void SetOnline(bool online);
    void StartStopTimers(bool start);
    // Two hosts answer for the row's device, at its address and at `otherIp`: the row goes
    // off line and shows both. Its timers run on (what they send waits in the hub).
    void SetConflict(QString otherIp);
    // Another host, `otherHost` (its name, or its MAC text), answers at the row's address too:
    // the row goes off line and says so.
    void SetShared(QString otherHost);
    // Hosts that never answer the console claim the row's address: the row goes off line and
    // says so.
    void SetClaimed();
    void EndConflict();

    bool IsOnline() const { return m_online; }
    bool IsSelected() const { return m_selected; }
    bool IsInConflict() const { return m_inConflict; }
    QString GetIp() const { return m_ip; }
    QString GetMac() const { return m_mac; }
    QString GetName() const { return m_name; }
    int GetKind() const { return m_kind; }

    // Whether the row shows a device (the list's bookkeeping; independent of the MAC text).
    bool IsUsed() const { return m_used; }
    void SetUsed(bool used);

    // Read-only views for the list and for tests.
    QString DeviceIcon() const { return m_deviceIcon; }
    QString LinkIcon() const { return m_linkIcon; }
    QString HeaderStyle() const;
    QString NameText() const;
    // What the name label shows of the name in the room it has.
    QString ShownName() const;
    QString IpText() const;
    QString MacText() const;
    bool DetailsHidden() const;
    // Whether the conflict mark is shown (not hidden).
    bool ConflictMarkShown() const;
    bool HeaderHidden() const;
    QPushButton *ExpandButton() const { return m_expandButton; }
    bool HeartBeatActive() const;
    bool WatchdogActive() const;
    bool ProbeActive() const;
    int MissedWatchdogs() const { return m_missedWatchdogs; }

    // The process-wide first-paint flag, raised again as when the plug-in is loaded.
    static void ResetFirstPaint();

signals:
    void sigClickMachineCell(MachineCell *MCell);
    void sigMachineOnOffLine(bool bOnline);
    void sigMachineEquipHide(MachineCell *MCell, bool bHide);
    void sigMachineHpsCmd(QString ipAddr);

public slots:
    void On_HeartBeatOnLine();
    void On_HpsCmd();
    void OnClickedHideBtn(bool bChecked);
    void OnClickedHideBtn();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void paintState();
    void showIpText();
    void showAddresses();
    // Whether the row should ask its device for a sign of life while it is off line.
    bool wantsProbe() const;
    void updateProbe();
    void probe();

    QString m_ip;
    QString m_name;
    QString m_mac;
    bool m_selected = false;
    bool m_online = false;
    bool m_paintedOnline = false;
    int m_missedWatchdogs = 0;
    QTimer *m_watchdog = nullptr;
    QTimer *m_heartBeat = nullptr;
    QTimer *m_probe = nullptr;
    QPushButton *m_expandButton = nullptr;
    QLabel *m_ipLabel = nullptr;
    QLabel *m_separator = nullptr;
    QLabel *m_macLabel = nullptr;
    int m_kind = KindNetwork;

    QLabel *m_headerBar = nullptr;
    QLabel *m_details = nullptr;
    QLabel *m_deviceIconLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_linkIconLabel = nullptr;
    QLabel *m_conflictMark = nullptr;
    bool m_inConflict = false;
    QString m_conflictIp;
    QString m_conflictHost; // another host that answers at the row's address
    bool m_claimed = false; // hosts that never answer the console claim the row's address
    QString m_deviceIcon;
    QString m_linkIcon;
    bool m_used = false;
    DiscoveryTiming m_timing;
    // The parts' sheets, given when the row is first polished: the host moves the panel into
    // its place after building it, and the move would restyle every row.
    DeferredStyles *m_styles = nullptr;
};

#endif // MACHINECELL_H
