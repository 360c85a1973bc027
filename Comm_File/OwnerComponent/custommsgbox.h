#ifndef CUSTOMMSGBOX_H
#define CUSTOMMSGBOX_H

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QAbstractNativeEventFilter;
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
    // A message with OK alone, titled "Tips". Told in answer to the operator's own key or click
    // (while it is handled: OperatorHands::Answering), it is what the operator waits for and
    // opens at once, as a question does, unless something holds the hands (a drag, a held
    // button, a menu or another modal window, a field holding typed text) or a message waits;
    // told from anywhere else (a timer, a reply), it comes as TellLater's do.
    static void Tell(QWidget *parent, const QString &message);
    // A box the console opens on its own, not in answer to the operator (a message from a
    // timer, a reply or the queue), is read first: it shows at once, but acts on no key or click
    // until the operator's hands have rested OperatorHands::kReadMs while it shows and hold
    // nothing a box would take (a field's typed text, a held button, a drag, a menu). Until
    // then it is no modal window: the console's windows take their keys and clicks as if it
    // were not there, so a value the operator was beginning as it opened goes to its field and
    // its Return commits it; a key that reaches the box is handed to the window the keyboard
    // came from. Then it takes the keyboard and runs as any box does.

    // A message that a device's refresh carries, as Tell shows it, but once the refresh's
    // dispatch has returned: a box's own event loop must not take in further replies while a
    // reply is still being worked. Messages come one box after another, in the order they
    // came, whichever library of the application told them: one queue holds them all. A text
    // that is open or waiting already adds nothing, so a burst of one report shows one box.
    // Nothing is shown when `parent` is gone by then. A box opens only once the operator's
    // hands are free (no drag, held button, menu or other modal window, no field holding typed
    // text) and have rested OperatorHands::kStillMs: the messages wait until then, told at the
    // first such rest however long the operator works on, and a box, once open, is closed by
    // OK, Return or Escape.
    static void TellLater(QWidget *parent, const QString &message);
    // The same for a message written only when its box opens, in the queue's order: what it
    // tells may grow until then (told again while its box is open, it is another message). An
    // empty text shows no box.
    static void TellLater(QWidget *parent, std::function<QString()> compose);

    // A message told as TellLater tells one, written when its box opens, over whatever page is
    // in front. One with the `key` of a message waiting or open adds nothing.
    struct Notice {
        QString key;
        std::function<QString()> compose;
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
    bool event(QEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static void Queue(QWidget *parent, Notice notice);
    // Shown, read first (above): false when it was closed or went meanwhile.
    bool Read();
    bool ReadEnough() const;
    void HandKeyBack(QEvent *event);
    static void ShowLaterMessages();
    static void WaitForHands(const char *holding);
    static void LookAgainSoon();
    // While the box is open it keeps the keyboard: a window of the console that takes it meanwhile
    // (a progress shown over the box, the main window activated) or goes with it (a window
    // closed as the box opened) hands it back, and a progress shown over the box hands it back
    // as it goes, however long it was shown.
    void KeepKeyboard(QWindow *now);
    // Another modal window of the console shown over the box: Qt keeps every key and click
    // from the box until it goes.
    bool Covered() const;
    bool TakesFrom(QWindow *now, QWindow *before) const;
    void TakeKeyboard(int attempt);
    // X11 gives the keyboard to a window the box blocks (a click on it, another program setting
    // the focus there): Qt hands it on to the box, but with the time of its last event, which X
    // refuses when the focus moved later, and still counts the box as the keyboard's. The box
    // asks for it again until the window system says it has it.
    void KeyboardWentTo(bool thisBox);
    void AskForKeyboardBack(int attempt);
    // Runs a box of `parent` on the heap: the parent may go while the box's loop runs, and the
    // box with it. The box's result; 0 when it went.
    enum class Opens { Answering, OnItsOwn };
    static int RunBox(QWidget *parent, const QString &text,
                      QDialogButtonBox::StandardButtons buttons, Opens opens = Opens::Answering);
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
    // Opened on its own: read first. While it is read, the moment it showed and the window of
    // the console that had the keyboard then.
    bool m_readFirst = false;
    bool m_reading = false;
    qint64 m_shownAt = 0;
    QPointer<QWindow> m_keyboardFrom;
    // What X says of the keyboard while the box is open (KeyboardWentTo).
    std::unique_ptr<QAbstractNativeEventFilter> m_windowSystemFocus;
    bool m_keyboardAway = false;
};

#endif // CUSTOMMSGBOX_H
