#include "captiontransferrun.h"

#include <algorithm>

#include "captionlog.h"
#include "captionparts.h"
#include "custommsgbox.h"
#include "timedprogress.h"

CaptionTransferRun::CaptionTransferRun(TimedProgress *progress, QWidget *page)
    : QObject(progress)
    , m_progress(progress)
    , m_page(page)
{
    connect(progress, &TimedProgress::Finished, this, &CaptionTransferRun::OnFinished);
    connect(progress, &TimedProgress::Cancelled, this, &CaptionTransferRun::OnCancelled);
}

void CaptionTransferRun::Start(int commandsAhead)
{
    m_running = true;
    const int framesToFirst = 1 + std::max(commandsAhead, 0);
    m_progress->Follow(CaptionTexts::Sending(), kTickMs, kUnconfirmedTicks,
                       framesToFirst * kUnconfirmedTicks);
}

void CaptionTransferRun::Confirmed(int confirmed, int total)
{
    if (m_running)
        m_progress->Advance(confirmed, total);
}

void CaptionTransferRun::Done()
{
    if (!m_running)
        return;
    m_running = false;
    m_progress->Confirm();
}

void CaptionTransferRun::Failed()
{
    if (!m_running)
        return;
    m_running = false;
    m_progress->Stop();
    qCWarning(lcCaption) << "caption transfer given up by the device side";
    // Told inside a refresh: the box's own event loop must not take in further replies.
    CustomMsgBox::TellLater(m_page, CaptionTexts::NotConfirmed());
}

// Cancel ends the transfer: nothing more is sent, and nothing is said.
void CaptionTransferRun::OnCancelled()
{
    if (!m_running)
        return;
    m_running = false;
    m_progress->Stop();
    emit GiveUp();
}

// A confirmed run was ended by Done. A run that timed out gives the transfer up before the
// message, which lets events run while it waits.
void CaptionTransferRun::OnFinished(bool confirmed)
{
    if (!m_running || confirmed)
        return;
    m_running = false;
    emit GiveUp();
    qCWarning(lcCaption) << "caption transfer not confirmed by the processor";
    CustomMsgBox::Tell(m_page, CaptionTexts::NotConfirmed());
}
