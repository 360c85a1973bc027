#ifndef CAPTIONTRANSFERRUN_H
#define CAPTIONTRANSFERRUN_H

#include <QObject>

#include "linktiming.h"

class QWidget;
class TimedProgress;

// A caption transfer as both caption pages show it, on the page's progress dialog. The bar
// follows the blocks the processor has confirmed, and the processor's answer to the last block
// closes it. The transfer ends for good, and the page tells its device side so (GiveUp), when
// the operator cancels; it ends with the message "The processor did not confirm the caption."
// when the device side gives it up (the link discarded a block: Failed) or when the processor
// confirms nothing for as long as the link takes to give up what it sends the processor before
// the next confirmation: the block, and before the first block also the page's own commands
// sent just ahead of it (the LED page's caption settings), which the processor takes first. A
// processor that keeps confirming, however slowly, is waited for.
//
// The device side tells the page of the transfer of the processor it went to, whichever is
// selected; one transfer runs at a time, and what is told of none running is ignored.
class CaptionTransferRun : public QObject
{
    Q_OBJECT
public:
    // How often the bar moves, and how long the processor may take over each frame it is sent
    // before it confirms: as long as the link sends a frame again before it gives it up.
    static constexpr int kTickMs = 100;
    static constexpr int kUnconfirmedMs = LinkTiming::kGiveUpMs;
    static constexpr int kUnconfirmedTicks = kUnconfirmedMs / kTickMs;

    // Runs on `progress`, the page's own dialog (which the page may use between transfers);
    // messages go to `page`.
    CaptionTransferRun(TimedProgress *progress, QWidget *page);

    // The page has asked its device side to send a caption, just after `commandsAhead`
    // commands of its own to that processor, which reach it before the first block.
    void Start(int commandsAhead = 0);
    bool IsRunning() const { return m_running; }
    // The processor has answered `confirmed` of the caption's `total` blocks.
    void Confirmed(int confirmed, int total);
    // It answered the last block: the dialog closes, without a message.
    void Done();
    // The device side gave the transfer up: the message, once the refresh that told it has
    // returned.
    void Failed();

signals:
    // The page's device side must send nothing more for this transfer.
    void GiveUp();

private:
    void OnFinished(bool confirmed);
    void OnCancelled();

    TimedProgress *m_progress;
    QWidget *m_page;
    bool m_running = false;
};

#endif // CAPTIONTRANSFERRUN_H
