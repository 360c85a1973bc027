#ifndef CUSTOMMSGBOX_H
#define CUSTOMMSGBOX_H

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QHideEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QVBoxLayout;
class QWindow;

// The console's one question and message box: frameless, fixed size, an orange title strip
// with a tips icon and a close button, a dark body with the text and the standard buttons.
// exec() returns the clicked standard button (QDialogButtonBox::Ok is 0x400) and 0 when the
// box is closed without one (close button, double-click on the icon, Escape).
class CustomMsgBox : public QDialog
{
    Q_OBJECT
public:
    CustomMsgBox(QWidget *parent, QString title, QString text,
                 QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                 QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    ~CustomMsgBox() override;

    QDialogButtonBox::StandardButton standardButton(QAbstractButton *button) const;
    void setDefaultButton(QPushButton *button);

    QString Title() const { return m_title; }
    QString Text() const { return m_text; }
    QDialogButtonBox::StandardButtons Buttons() const
    {
        return QDialogButtonBox::StandardButtons(m_buttons);
    }
    QDialogButtonBox *ButtonBox() const { return m_buttonBox; }

    // The console's question before a destructive action: titled "Tips", OK (the default) and
    // Cancel; true only for OK, false too when `parent` went while it was asked. Asked at once:
    // only ever in answer to the operator's own click.
    static bool Ask(QWidget *parent, const QString &question);
    // A message with OK alone, titled "Tips". Shown at once when the operator's hands are free
    // (OperatorHands) and no message waits; else it waits its turn as TellLater's do.
    static void Tell(QWidget *parent, const QString &message);
    // A message that a device's refresh carries, as Tell shows it, but once the refresh's
    // dispatch has returned: a box's own event loop must not take in further replies while a
    // reply is still being worked. Messages come one box after another, in the order they
    // came, whichever library of the application told them: one queue holds them all. A text
    // that is open or waiting already adds nothing, so a burst of one report shows one box.
    // Nothing is shown when `parent` is gone by then. No box opens while the operator's hands
    // are busy (a drag, a held button, a menu or another modal window, a field being typed
    // in): the messages wait until they are free, and a box, once open, is closed by OK,
    // Return or Escape.
    static void TellLater(QWidget *parent, const QString &message);
    // The same for a message written only when its box opens, in the queue's order: what it
    // tells may grow until then (told again while its box is open, it is another message). An
    // empty text shows no box.
    static void TellLater(QWidget *parent, std::function<QString()> compose);

    // A message about one processor, told as TellLater tells one, written when its box opens.
    // It opens only over its processor's page: when its turn comes and `onItsPage` says the
    // page in front is another's, it leaves the queue and `notShown` is called, so its
    // processor tells it again when its page is shown next. One with the `key` of a message
    // waiting or open adds nothing.
    struct Notice {
        QString key;
        std::function<QString()> compose;
        std::function<bool()> onItsPage;
        std::function<void()> notShown;
    };
    static void TellLater(QWidget *parent, Notice notice);

    // Test seam. While a responder is set, exec() shows nothing and runs no event loop: the
    // responder is called with the built box and names the button to click. A button the box
    // does not carry, or QDialogButtonBox::NoButton, closes the box without one (result 0).
    // Unset (the default) the box runs modally as usual.
    using Responder = std::function<QDialogButtonBox::StandardButton(const CustomMsgBox &box)>;
    static void SetResponder(Responder responder);
    static bool HasResponder();

public slots:
    int exec() override;
    void onButtonClicked(QAbstractButton *button);
    void sltOnBtnClose();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static void Queue(QWidget *parent, Notice notice);
    static void ShowLaterMessages();
    static void WaitForHands(const char *holding);
    static void LookAgainSoon();
    // While the box is open it keeps the keyboard: a window of the console that takes it meanwhile
    // (a progress shown over the box) or goes with it (a window closed as the box opened) hands
    // it back.
    void KeepKeyboard(QWindow *now);
    bool TakesFrom(QWindow *now, QWindow *before) const;
    void TakeKeyboard(int attempt);
    // Runs a box of `parent` on the heap: the parent may go while the box's loop runs, and the
    // box with it. The box's result; 0 when it went.
    static int RunBox(QWidget *parent, const QString &text,
                      QDialogButtonBox::StandardButtons buttons);
    void buildTitleStrip();
    void buildBody();
    QWidget *fitText(QWidget *inner);
    void translateButtons();

    QString m_title;
    QString m_text;
    QWidget *m_titleStrip = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_body = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QLabel *m_textLabel = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    int m_buttons = 0;
    bool m_dragging = false;
    int m_dragX = 0;
    int m_dragY = 0;
    // The window that had the keyboard last while the box was open.
    QPointer<QWindow> m_lastFocus;
};

#endif // CUSTOMMSGBOX_H
