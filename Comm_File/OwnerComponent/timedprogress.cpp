#include "timedprogress.h"

#include <QEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QSize>
#include <QTimer>

#include <algorithm>
#include <atomic>

#include "neoprograssdlg.h"

namespace {

std::atomic<int> g_tickOverride{0};

} // namespace

TimedProgress::TimedProgress(QWidget *parent, const QString &dialogName,
                             KavPalette::Family family, const PanelStyle::ProgressLook &look)
    : QObject(parent)
{
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TimedProgress::Tick);

    m_dialog = new neoPrograssDlg(parent, QString(), QString());
    m_dialog->setObjectName(dialogName);
    m_dialog->setLabelText(QString());
    SetUpDialog(m_dialog, QSize(397, 207), PanelStyle::ProgressDialog(family, look));
    m_dialog->installEventFilter(this);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] {
        if (m_running)
            emit Cancelled();
    });
    SetTexts();
}

TimedProgress::~TimedProgress()
{
    m_timer->stop();
}

void TimedProgress::SetUpDialog(QProgressDialog *dialog, const QSize &size, const QString &styleSheet)
{
    dialog->setRange(0, kSteps);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setFixedSize(size);
    // Inside a window that has a style sheet of its own (the console's), the dialog's label, bar
    // and button are polished from that sheet as the dialog lays them out; a sheet set on the
    // dialog before it is polished itself never reaches them (black text on the dark dialog,
    // the platform's bar and button). Polished first, the dialog's sheet repolishes them all.
    dialog->ensurePolished();
    dialog->setStyleSheet(styleSheet);
    // Closed until a run starts. Qt arms a "show anyway" timer at construction that a first
    // value equal to the maximum does not disarm; reset() does.
    dialog->setValue(kSteps);
    dialog->reset();
}

void TimedProgress::SetTickOverride(int ms)
{
    g_tickOverride = ms > 0 ? ms : 0;
}

void TimedProgress::SetTexts()
{
    m_dialog->setCancelButtonText(tr("Cancel"));
}

void TimedProgress::Start(const QString &text, int tickMs)
{
    m_following = false;
    Run(text, tickMs);
}

void TimedProgress::Follow(const QString &text, int tickMs, int silentTicks, int firstSilentTicks)
{
    m_following = true;
    m_silentTicks = std::max(silentTicks, 1);
    m_waitTicks = std::max(firstSilentTicks, m_silentTicks);
    m_silent = 0;
    m_confirmed = 0;
    Run(text, tickMs);
}

void TimedProgress::Run(const QString &text, int tickMs)
{
    // A dialog cancelled in an earlier run stays cancelled (and hides itself) until reset.
    m_dialog->reset();
    m_dialog->setLabelText(text);
    m_count = 0;
    m_dialog->setValue(0);
    m_dialog->show();
    m_running = true;
    const int override = g_tickOverride;
    m_timer->start(override > 0 ? override : tickMs);
}

void TimedProgress::Advance(int done, int total)
{
    if (!m_running || !m_following || total <= 0)
        return;
    m_silent = 0;
    m_waitTicks = m_silentTicks;
    // The last step's confirmation ends the run (Confirm): the bar stays below its end, where
    // a dialog closes by itself.
    const qint64 share = qint64(std::clamp(done, 0, total)) * kSteps / total;
    m_confirmed = int(std::min<qint64>(share, kSteps - 1));
}

void TimedProgress::Tick()
{
    if (!m_running)
        return;
    if (m_following) {
        if (++m_silent >= m_waitTicks) {
            End(true, false);
            return;
        }
        m_count = m_confirmed;
        Show(m_count);
        return;
    }
    ++m_count;
    if (m_count < kSteps) {
        Show(m_count);
        return;
    }
    End(true, false);
}

void TimedProgress::Show(int value)
{
    // A window-modal dialog lets pending events run as its value moves: the page may be gone
    // by its return, and the run with it.
    const QPointer<TimedProgress> alive(this);
    m_dialog->setValue(value);
    if (alive && m_dialog->wasCanceled())
        m_dialog->hide();
}

void TimedProgress::Confirm()
{
    if (m_running)
        End(true, true);
}

void TimedProgress::Stop()
{
    if (m_running)
        End(false, false);
}

void TimedProgress::End(bool report, bool confirmed)
{
    m_running = false;
    m_following = false;
    m_timer->stop();
    m_count = kSteps;
    m_dialog->reset();
    if (report)
        emit Finished(confirmed);
}

bool TimedProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::LanguageChange)
        SetTexts();
    return QObject::eventFilter(watched, event);
}
