#ifndef TIMEDPROGRESS_H
#define TIMEDPROGRESS_H

#include <QObject>
#include <QString>

#include "kavpalette.h"
#include "panelstyle.h"

class QProgressDialog;
class QSize;
class QTimer;
class QWidget;

// The progress of a long device operation (a restore, a state push, a caption transfer, a
// factory reset): a window-modal dialog counting a hundred ticks of the operation's own
// interval, ended early when the device confirms. The device is never asked how far it is;
// the ticks only show that something is going on and end the wait when it stays silent.
// Written once because every page that ran its own timer, counter and dialog ran it slightly
// differently (events processed twice a tick, timers owned by hand, a cancelled dialog shown
// again by the next run's first tick).
//
// A run: Start() resets the count, shows the dialog and ticks; the hundredth tick ends it as
// timed out, Confirm() as confirmed; either emits Finished once. A run that follows the
// operation's own steps (Follow) shows instead the share of the steps the device has confirmed
// (Advance) and ends as timed out only when a number of ticks pass without a confirmation (as
// many, or more, before the first one, when the first step has more to go through): a slow
// device that keeps confirming is waited for as long as it takes. Cancel only hides the dialog:
// the operation and the count go on, so a confirmation or the time-out still ends the run;
// an owner whose operation ends with the Cancel hears Cancelled and stops the run.
// Stop() ends a run that has nothing to wait for, without Finished. Ending never runs the
// event loop (the dialog is reset, not set to its maximum), so a run may end inside a device
// reply or a tick.
class TimedProgress : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSteps = 100;

    // The dialog is a child of `parent` (found by `dialogName`); the run's timer is the run's.
    TimedProgress(QWidget *parent, const QString &dialogName, KavPalette::Family family,
                  const PanelStyle::ProgressLook &look = PanelStyle::ProgressLook());
    ~TimedProgress() override;

    void Start(const QString &text, int tickMs);
    // A run whose bar follows Advance; `silentTicks` ticks without an Advance time it out,
    // and `firstSilentTicks`, when more, before the first Advance.
    void Follow(const QString &text, int tickMs, int silentTicks, int firstSilentTicks = 0);
    // The device has confirmed `done` of `total` steps: the bar shows it at the next tick (a
    // window-modal dialog's new value runs the event loop, which must not happen inside the
    // device's reply), and the wait for the next step starts again. Nothing outside a Follow
    // run.
    void Advance(int done, int total);
    void Confirm();
    void Stop();
    // One tick, as the timer gives it.
    void Tick();

    bool IsRunning() const { return m_running; }
    // The ticks of a timed run; the share shown (0 to kSteps) of a Follow run.
    int Count() const { return m_count; }
    QProgressDialog *Dialog() const { return m_dialog; }
    QTimer *Timer() const { return m_timer; }

    // Sets `dialog` up as a run's dialog is, closed: range 0 to kSteps, window-modal, frameless,
    // fixed at `size`, with `styleSheet` reaching the label, bar and button wherever the dialog
    // is made (inside the console's styled window too). For a progress that keeps its own count.
    static void SetUpDialog(QProgressDialog *dialog, const QSize &size, const QString &styleSheet);

    // Test seam: every run started while set ticks at this interval instead of its own (0, the
    // default, leaves the runs their own).
    static void SetTickOverride(int ms);

signals:
    void Finished(bool confirmed);
    // The operator cancelled the dialog of a run.
    void Cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void End(bool report, bool confirmed);
    void SetTexts();
    void Run(const QString &text, int tickMs);
    // Shows `value` (below kSteps), hiding a dialog the operator cancelled.
    void Show(int value);

    QProgressDialog *m_dialog = nullptr;
    QTimer *m_timer = nullptr;
    int m_count = kSteps;
    bool m_running = false;
    // A Follow run: the ticks that time it out (until the next Advance, and after one), those
    // passed since the last Advance, and the share confirmed.
    bool m_following = false;
    int m_waitTicks = 0;
    int m_silentTicks = 0;
    int m_silent = 0;
    int m_confirmed = 0;
};

#endif // TIMEDPROGRESS_H
