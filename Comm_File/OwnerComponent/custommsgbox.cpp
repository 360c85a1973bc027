#include "custommsgbox.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstring>

#include "kavpalette.h"
#include "kavui.h"
#include "operatorhands.h"
#include "panelstyle.h"
#include "widgetslog.h"

namespace {

CustomMsgBox::Responder &responder()
{
    static CustomMsgBox::Responder r;
    return r;
}

// The box's body and the room its text has there when it is short.
constexpr int kBodyWidth = 430;
constexpr int kBodyHeight = 165;
constexpr int kBodyMargin = 8;
constexpr int kTextSideMargin = 48;
constexpr int kTextTop = 30;
constexpr int kTextBottom = 10;
constexpr int kButtonHeight = 30;
// A longer text makes the box taller, up to this much text; beyond, the text scrolls.
constexpr int kMaxTextHeight = 420;
// How often, and how many times at most, a box asks for the keyboard it does not get.
constexpr int kKeyboardRetryMs = 50;
constexpr int kKeyboardTries = 10;

// The messages waiting for their box, in the order told, are one queue for the whole
// application. Every plug-in carries its own copy of this code, so the queue's order lives on
// the application (its turns: each message's ticket and key, the open one's first), and each
// copy keeps what only its code can run (the page, the text or how to write it) for the turns
// it took. A copy shows its first message only when that message's turn is the application's
// first; until then it looks again every OperatorHands::kRecheckMs.
const char kTurnsProperty[] = "kavMessageTurns";
const char kNextTicketProperty[] = "kavMessageNextTicket";

struct Turn {
    qlonglong ticket = 0;
    QString key;
};

QList<Turn> turns()
{
    QList<Turn> out;
    const QVariantList list = qApp ? qApp->property(kTurnsProperty).toList() : QVariantList();
    for (const QVariant &v : list) {
        const QVariantList pair = v.toList();
        if (pair.size() == 2)
            out.append({pair.at(0).toLongLong(), pair.at(1).toString()});
    }
    return out;
}

void setTurns(const QList<Turn> &list)
{
    if (!qApp)
        return;
    QVariantList out;
    for (const Turn &t : list)
        out.append(QVariant(QVariantList{t.ticket, t.key}));
    qApp->setProperty(kTurnsProperty, out);
}

qlonglong takeTurn(const QString &key)
{
    if (!qApp)
        return 0;
    const qlonglong ticket = qApp->property(kNextTicketProperty).toLongLong() + 1;
    qApp->setProperty(kNextTicketProperty, ticket);
    QList<Turn> list = turns();
    list.append({ticket, key});
    setTurns(list);
    return ticket;
}

void leaveTurn(qlonglong ticket)
{
    QList<Turn> list = turns();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).ticket == ticket) {
            list.removeAt(i);
            setTurns(list);
            return;
        }
    }
}

qlonglong firstTurn()
{
    const QList<Turn> list = turns();
    return list.isEmpty() ? 0 : list.first().ticket;
}

// Whether a message of that key waits or is open, in any library.
bool keyHeld(const QString &key)
{
    if (key.isEmpty())
        return false;
    const QList<Turn> list = turns();
    return std::any_of(list.cbegin(), list.cend(), [&key](const Turn &t) { return t.key == key; });
}

// What this library's copy keeps of the messages whose turns it took.
struct LaterMessage {
    qlonglong ticket = 0;
    QPointer<QWidget> parent;
    CustomMsgBox::Notice notice;
    // Told while the operator's own key or click was handled: an answer, which opens at its
    // first look unless something holds the hands. One that had to wait opens as any other.
    bool answer = false;
};

struct LaterMessages {
    QList<LaterMessage> waiting;
    bool showing = false;
    // The operator's hands were busy when the next box was due; a look again is on its way.
    bool waitedForHands = false;
    bool recheckDue = false;
    QObject *watch = nullptr;

    // The library goes (a plug-in unloaded) before the application: its turns go with it.
    ~LaterMessages()
    {
        for (const LaterMessage &m : qAsConst(waiting))
            leaveTurn(m.ticket);
        delete watch;
    }

    // The context of what this copy hears of the pages whose messages wait: it goes with the
    // copy's code.
    QObject *Watch()
    {
        if (!watch)
            watch = new QObject;
        return watch;
    }

    // The message of that ticket leaves the queue, wherever it is now.
    void Drop(qlonglong ticket)
    {
        leaveTurn(ticket);
        for (int i = 0; i < waiting.size(); ++i) {
            if (waiting.at(i).ticket == ticket) {
                waiting.removeAt(i);
                return;
            }
        }
    }

    // Every message waiting has waited: none opens as an answer any more.
    void Waited()
    {
        for (LaterMessage &m : waiting)
            m.answer = false;
    }

    // The messages of pages gone leave the queue: their texts no longer count as waiting.
    void DropGone()
    {
        for (int i = waiting.size() - 1; i >= 0; --i) {
            if (!waiting.at(i).parent) {
                leaveTurn(waiting.at(i).ticket);
                waiting.removeAt(i);
            }
        }
    }
};

LaterMessages &laterMessages()
{
    static LaterMessages m;
    return m;
}

// The X11 core protocol's FocusIn event, as xcb hands it to the native event filters: its code
// (the top bit marks one sent by a client), the detail, and the window at bytes 4 to 7.
constexpr unsigned char kXFocusIn = 9;
constexpr unsigned char kXDetailPointer = 5;

// Tells a box which window of the console the X server gives the keyboard to.
class WindowSystemFocus : public QAbstractNativeEventFilter
{
public:
    explicit WindowSystemFocus(std::function<void(bool toTheBox)> heard, const QWindow *box)
        : m_heard(std::move(heard)), m_box(box) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto *bytes = static_cast<const unsigned char *>(message);
        // Focus that follows the pointer over a window means nothing of the keyboard.
        if ((bytes[0] & 0x7f) != kXFocusIn || bytes[1] == kXDetailPointer)
            return false;
        quint32 window = 0;
        std::memcpy(&window, bytes + 4, sizeof window);
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (const QWindow *w : windows) {
            if (w->handle() && quint32(w->winId()) == window) {
                m_heard(w == m_box);
                break;
            }
        }
        return false;
    }

private:
    std::function<void(bool)> m_heard;
    const QWindow *m_box;
};

QString ButtonStyle()
{
    return QStringLiteral(
               "QPushButton{background:%1;border:1px solid rgb(61,66,78);color:rgba(255,255,255,78);"
               "border-radius:15px;}"
               "QPushButton:hover{border:1px solid %2;color:%2;}"
               "QPushButton:pressed{padding-left:2px;padding-top:2px;}")
        .arg(KavPalette::kSurface.Css(), KavPalette::kConsoleAccent.Css());
}

} // namespace

CustomMsgBox::CustomMsgBox(QWidget *parent, QString title, QString text,
                           QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton)
    : QDialog(parent)
    , m_title(std::move(title))
    , m_text(std::move(text))
{
    // The default button is left to the button box: Enter triggers what it makes default.
    Q_UNUSED(defaultButton);
    KavUi::init();
    m_buttonBox = new QDialogButtonBox(this);
    m_buttons = int(buttons);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(m_title);
    setContentsMargins(1, 1, 1, 1);
    auto *mainLayout = new QVBoxLayout(this);

    m_titleStrip = new QWidget(this);
    m_titleStrip->setContentsMargins(8, 0, 16, 0);
    m_titleStrip->setFixedSize(430, 33);
    buildTitleStrip();

    m_body = new QWidget(this);
    m_body->setFixedSize(kBodyWidth, kBodyHeight);
    m_body->setContentsMargins(kBodyMargin, kBodyMargin, kBodyMargin, kBodyMargin);
    buildBody();

    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // The box keeps its size whatever the text: long texts wrap inside the body.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
    const QString accent = KavPalette::kConsoleAccent.Css();
    setStyleSheet(QStringLiteral("border:1px solid %1;").arg(accent));
    m_titleStrip->setStyleSheet(QStringLiteral(
        "QWidget{ margin: 0px;background-color:%1;border:0px;}"
        "QPushButton{border:0px;margin:0px;}QLabel{border:0px;margin:0px;}").arg(accent));
    m_body->setStyleSheet(QStringLiteral("QWidget{background:#181a1d;border:0px;}"));
    mainLayout->addWidget(m_titleStrip);
    mainLayout->addWidget(m_body);
}

CustomMsgBox::~CustomMsgBox()
{
    // A box that goes while it is shown (its page went) is hidden by its base class, too late
    // for its own hideEvent.
    if (m_windowSystemFocus && qApp)
        qApp->removeNativeEventFilter(m_windowSystemFocus.get());
}

void CustomMsgBox::buildTitleStrip()
{
    auto *stripLayout = new QHBoxLayout(m_titleStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);

    auto *container = new QWidget(m_titleStrip);
    container->setContentsMargins(0, 0, 0, 0);
    auto *containerLayout = new QHBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(7);

    m_iconLabel = new QLabel(container);
    m_iconLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/res/Image/tips_icon.png")));
    m_iconLabel->setScaledContents(true);
    m_iconLabel->setFixedSize(20, 18);
    m_iconLabel->installEventFilter(this);

    m_titleLabel = new QLabel(container);
    m_titleLabel->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 12, 80));
    m_titleLabel->setText(m_title);
    m_titleLabel->setStyleSheet(QStringLiteral("color: rgb(202,234,250)"));

    containerLayout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    containerLayout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);

    m_closeButton = new QPushButton(m_titleStrip);
    m_closeButton->setIcon(style()->standardPixmap(QStyle::SP_DialogCloseButton));
    m_closeButton->setIconSize(QSize(20, 20));

    stripLayout->addWidget(container, 0, Qt::AlignLeft);
    stripLayout->addWidget(m_closeButton, 0, Qt::AlignRight);
    connect(m_closeButton, &QPushButton::clicked, this, &CustomMsgBox::sltOnBtnClose);
}

void CustomMsgBox::buildBody()
{
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(m_body);
    inner->setStyleSheet(QStringLiteral("border: 0px solid rgb(44, 112, 177); background : #181a1d;"));
    bodyLayout->addWidget(inner);

    QFont buttonFont(QString::fromLatin1(KavUi::kFontFamily), 12, QFont::Bold);

    m_contentLayout = new QVBoxLayout(inner);
    m_textLabel = new QLabel(inner);
    m_textLabel->setText(m_text);
    m_textLabel->setWordWrap(true);
    m_textLabel->setStyleSheet(QStringLiteral(
        "border: 0px;font-family:Microsoft YaHei UI;font-size:16px;color:rgb(255,255,255);"));

    auto *buttonRow = new QWidget(inner);
    buttonRow->setStyleSheet(QStringLiteral("border:0px"));
    auto *rowLayout = new QHBoxLayout(buttonRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_buttonBox, 2);

    m_buttonBox->setStandardButtons(QDialogButtonBox::StandardButtons(m_buttons));
    const auto buttons = m_buttonBox->buttons();
    for (QAbstractButton *b : buttons) {
        b->setFixedSize(96, 30);
        b->setIcon(QIcon());   // some platform styles put icons on dialog buttons

        b->setFont(buttonFont);
        b->setStyleSheet(ButtonStyle());
    }
    translateButtons();

    m_contentLayout->setContentsMargins(kTextSideMargin, kTextTop, kTextSideMargin, kTextBottom);
    m_contentLayout->addWidget(fitText(inner), 0, Qt::AlignCenter);
    m_contentLayout->addWidget(buttonRow, 0, Qt::AlignCenter);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CustomMsgBox::onButtonClicked);
    m_buttonBox->installEventFilter(this);
}

// A text the body holds stays as it always was. A longer one (a list, a long path) would be
// cut off: the box grows for it, and past a bound the text scrolls, so no box is taller than a
// screen and none hides a line.
QWidget *CustomMsgBox::fitText(QWidget *inner)
{
    const int width = kBodyWidth - 2 * kBodyMargin - 2 * kTextSideMargin;
    const int room = kBodyHeight - 2 * kBodyMargin - kTextTop - kTextBottom - kButtonHeight
        - qMax(0, m_contentLayout->spacing());
    m_textLabel->ensurePolished(); // its sheet sets the font the height depends on
    const int needed = m_textLabel->heightForWidth(width);
    if (needed <= room)
        return m_textLabel;
    const int shown = qMin(needed, kMaxTextHeight);
    m_body->setFixedHeight(kBodyHeight + shown - room);
    if (needed <= kMaxTextHeight) {
        m_textLabel->setFixedSize(width, needed);
        return m_textLabel;
    }
    auto *scroll = new QScrollArea(inner);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(PanelStyle::ScrollArea({KavPalette::kSurface, 8, 1}));
    scroll->setFixedSize(width, shown);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(m_textLabel);
    return scroll;
}

void CustomMsgBox::translateButtons()
{
    const auto buttons = m_buttonBox->buttons();
    for (QAbstractButton *b : buttons) {
        switch (m_buttonBox->standardButton(b)) {
        case QDialogButtonBox::Ok:
        case QDialogButtonBox::Yes:
            b->setText(QCoreApplication::translate("CustomMsgBox", "Ok"));
            break;
        case QDialogButtonBox::Cancel:
            b->setText(QCoreApplication::translate("CustomMsgBox", "Cancel"));
            break;
        default:
            break;
        }
    }
}

QDialogButtonBox::StandardButton CustomMsgBox::standardButton(QAbstractButton *button) const
{
    return m_buttonBox->standardButton(button);
}

void CustomMsgBox::setDefaultButton(QPushButton *button)
{
    if (!button || !m_buttonBox->buttons().contains(button))
        return;
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

int CustomMsgBox::RunBox(QWidget *parent, const QString &text,
                         QDialogButtonBox::StandardButtons buttons, Opens opens)
{
    QPointer<CustomMsgBox> box =
        new CustomMsgBox(parent, tr("Tips"), text, buttons, QDialogButtonBox::Ok);
    box->m_readFirst = opens == Opens::OnItsOwn;
    const int result = box->exec();
    if (!box)
        return 0;
    delete box.data();
    return result;
}

bool CustomMsgBox::Ask(QWidget *parent, const QString &question)
{
    return RunBox(parent, question, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
        == QDialogButtonBox::Ok;
}

void CustomMsgBox::Tell(QWidget *parent, const QString &message)
{
    // A message needs no answer: it may wait, a question cannot. One told from a timer (a run
    // that timed out) would otherwise open inside a drag or take the keys meant for a field.
    const bool answering = OperatorHands::Answering();
    const OperatorHands::Moves moves =
        answering ? OperatorHands::Moves::Pass : OperatorHands::Moves::Hold;
    if (parent && (OperatorHands::Holding(moves) || firstTurn() != 0)) {
        TellLater(parent, message);
        return;
    }
    RunBox(parent, message, QDialogButtonBox::Ok, answering ? Opens::Answering : Opens::OnItsOwn);
}

void CustomMsgBox::TellLater(QWidget *parent, const QString &message)
{
    Notice notice;
    notice.key = message;
    notice.compose = [message] { return message; };
    Queue(parent, std::move(notice));
}

void CustomMsgBox::TellLater(QWidget *parent, std::function<QString()> compose)
{
    if (!compose)
        return;
    Notice notice;
    notice.compose = std::move(compose);
    Queue(parent, std::move(notice));
}

void CustomMsgBox::TellLater(QWidget *parent, Notice notice)
{
    if (notice.compose)
        Queue(parent, std::move(notice));
}

void CustomMsgBox::Queue(QWidget *parent, Notice notice)
{
    LaterMessages &later = laterMessages();
    later.DropGone();
    if (!parent || keyHeld(notice.key))
        return;
    const qlonglong ticket = takeTurn(notice.key);
    later.waiting.append({ticket, parent, std::move(notice), OperatorHands::Answering()});
    // A page that goes takes its message's turn with it at once: the other libraries' messages
    // behind it do not wait for this copy to look again.
    connect(parent, &QObject::destroyed, later.Watch(), [ticket] { laterMessages().Drop(ticket); });
    // The page is the call's context: a page destroyed before the call takes it with it.
    QMetaObject::invokeMethod(parent, [] { ShowLaterMessages(); }, Qt::QueuedConnection);
}

void CustomMsgBox::ShowLaterMessages()
{
    LaterMessages &later = laterMessages();
    // A box open already (this call came inside its loop) shows the rest once it is closed.
    if (later.showing) {
        later.Waited();
        return;
    }
    later.DropGone();
    while (!later.waiting.isEmpty()) {
        const bool answer = later.waiting.first().answer;
        // Another library's message comes first, or its box is open: this one waits its turn.
        if (firstTurn() != later.waiting.first().ticket) {
            later.Waited();
            LookAgainSoon();
            return;
        }
        // Not inside a drag, a menu or another box, over typed text or while keys are being
        // pressed: the box would take what the hands do next, and a drag's loop would take the
        // box's keys and clicks. An answer to the operator's own key or click does not wait for
        // the hands to rest from it.
        if (const char *holding = OperatorHands::Holding(answer ? OperatorHands::Moves::Pass
                                                                : OperatorHands::Moves::Hold)) {
            later.Waited();
            WaitForHands(holding);
            return;
        }
        if (later.waitedForHands) {
            later.waitedForHands = false;
            qCDebug(lcWidgets) << "the operator's hands are free: the messages waiting are shown";
        }
        const LaterMessage next = later.waiting.first();
        const QString text = next.notice.compose();
        // The composer's page may have gone with what it ran.
        if (!next.parent || text.isEmpty()) {
            later.Drop(next.ticket);
            continue;
        }
        // Its turn stays first while the box is open: the other libraries wait for it, and its
        // key counts as held.
        later.showing = true;
        later.Waited();
        RunBox(next.parent, text, QDialogButtonBox::Ok,
               answer ? Opens::Answering : Opens::OnItsOwn);
        later.showing = false;
        later.Drop(next.ticket);
        later.DropGone();
    }
}

void CustomMsgBox::WaitForHands(const char *holding)
{
    LaterMessages &later = laterMessages();
    if (!later.waitedForHands) {
        later.waitedForHands = true;
        qCDebug(lcWidgets) << "a message waits for the operator's hands:" << holding;
    }
    LookAgainSoon();
}

void CustomMsgBox::LookAgainSoon()
{
    LaterMessages &later = laterMessages();
    if (later.recheckDue)
        return;
    later.recheckDue = true;
    // The application outlives every page whose message waits.
    QTimer::singleShot(OperatorHands::kRecheckMs, qApp, [] {
        laterMessages().recheckDue = false;
        ShowLaterMessages();
    });
}

void CustomMsgBox::SetResponder(Responder r)
{
    responder() = std::move(r);
}

bool CustomMsgBox::HasResponder()
{
    return bool(responder());
}

int CustomMsgBox::exec()
{
    if (!responder()) {
        if (m_readFirst) {
            const QPointer<CustomMsgBox> self(this);
            const bool open = Read();
            if (!self)
                return 0;
            if (!open)
                return result();
        }
        return QDialog::exec();
    }
    // Copy first: the responder may clear itself.
    const Responder answer = responder();
    const QDialogButtonBox::StandardButton which = answer(*this);
    QAbstractButton *button = which == QDialogButtonBox::NoButton ? nullptr : m_buttonBox->button(which);
    if (button)
        onButtonClicked(button);
    else
        done(0);
    return result();
}

bool CustomMsgBox::Read()
{
    // Shown without the keyboard, and modal to nothing: the window the keyboard is in keeps it.
    m_keyboardFrom = QGuiApplication::focusWindow();
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_reading = true;
    qApp->installEventFilter(this);
    show();
    m_shownAt = OperatorHands::Now();
    qCDebug(lcWidgets) << "a box is shown to be read before it takes keys or clicks";
    const QPointer<CustomMsgBox> self(this);
    QEventLoop loop;
    QTimer look;
    connect(&look, &QTimer::timeout, &loop, [self, &loop] {
        if (self && self->ReadEnough())
            loop.quit();
    });
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A platform or a window manager that gives the box the keyboard as it shows, or when it is
    // clicked, has it handed back.
    connect(qApp, &QGuiApplication::focusWindowChanged, &loop, [self](QWindow *now) {
        if (self && self->m_reading && now && now == self->windowHandle() && self->m_keyboardFrom
            && self->m_keyboardFrom->isVisible())
            self->m_keyboardFrom->requestActivate();
    });
    look.start(OperatorHands::kRecheckMs);
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return false;
    qApp->removeEventFilter(this);
    m_reading = false;
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (!isVisible())
        return false;
    qCDebug(lcWidgets) << "a box was read and takes the keyboard";
    // Modal only as it shows again: a window's modality is set as it is shown.
    hide();
    return true;
}

bool CustomMsgBox::ReadEnough() const
{
    return isVisible() && !OperatorHands::Holding(OperatorHands::Moves::Pass)
        && OperatorHands::StillSince(m_shownAt, OperatorHands::kReadMs);
}

void CustomMsgBox::HandKeyBack(QEvent *event)
{
    QWindow *to = m_keyboardFrom;
    if (!to || !to->isVisible() || to == windowHandle())
        return;
    QWidget *window = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->windowHandle() == to)
            window = w;
    }
    if (!window)
        return;
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    const auto *key = static_cast<const QKeyEvent *>(event);
    QKeyEvent handed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                     key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                     key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(target, &handed);
    if (QGuiApplication::focusWindow() != to)
        to->requestActivate();
}

void CustomMsgBox::onButtonClicked(QAbstractButton *button)
{
    done(int(standardButton(button)));
}

void CustomMsgBox::sltOnBtnClose()
{
    close();
}

bool CustomMsgBox::event(QEvent *event)
{
    // The modal window shown over the box (a progress) has gone: the box is the top one again.
    if (event->type() == QEvent::WindowUnblocked && isVisible()) {
        qCDebug(lcWidgets) << "a box is uncovered and takes the keyboard";
        QTimer::singleShot(0, this, [this] { TakeKeyboard(0); });
    }
    return QDialog::event(event);
}

bool CustomMsgBox::eventFilter(QObject *obj, QEvent *event)
{
    // Read first: no key or click of the box's own acts; keys go where they were typed for.
    if (m_reading && obj->isWidgetType() && static_cast<QWidget *>(obj)->window() == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            HandKeyBack(event);
            return true;
        default:
            break;
        }
    }
    if (obj == m_iconLabel && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    if (obj == m_buttonBox && event->type() == QEvent::LanguageChange) {
        // The button box relabels its standard buttons with the platform's texts on a language
        // change, after or before the dialog's own change event; ours must end on top.
        static_cast<QObject *>(m_buttonBox)->event(event);
        translateButtons();
        return true;
    }
    return QDialog::eventFilter(obj, event);
}

void CustomMsgBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_reading)
        return;
    m_lastFocus = QGuiApplication::focusWindow();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &CustomMsgBox::KeepKeyboard,
            Qt::UniqueConnection);
    if (!m_windowSystemFocus && QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_windowSystemFocus = std::make_unique<WindowSystemFocus>(
            [this](bool toTheBox) { KeyboardWentTo(toTheBox); }, windowHandle());
        qApp->installNativeEventFilter(m_windowSystemFocus.get());
    }
    // A window that closed as the box opened may still hand the keyboard back to its own
    // window: the box asks for it as it shows.
    TakeKeyboard(0);
}

void CustomMsgBox::hideEvent(QHideEvent *event)
{
    disconnect(qApp, &QGuiApplication::focusWindowChanged, this, &CustomMsgBox::KeepKeyboard);
    if (m_windowSystemFocus) {
        qApp->removeNativeEventFilter(m_windowSystemFocus.get());
        m_windowSystemFocus.reset();
    }
    m_keyboardAway = false;
    QDialog::hideEvent(event);
}

void CustomMsgBox::KeepKeyboard(QWindow *now)
{
    const QPointer<QWindow> before = m_lastFocus;
    m_lastFocus = now;
    if (!isVisible() || !isModal() || (now && now == windowHandle()))
        return;
    const bool takeBack = TakesFrom(now, before);
    qCDebug(lcWidgets) << "the keyboard went from a box to" << now
                       << (takeBack ? "and is taken back" : "and stays there");
    if (takeBack)
        QTimer::singleShot(0, this, [this] { TakeKeyboard(0); });
}

bool CustomMsgBox::TakesFrom(QWindow *now, QWindow *before) const
{
    if (!now) {
        // The keyboard went with a window of the console that closed, not to another program,
        // whose window the console knows nothing of.
        return !before || !before->isVisible();
    }
    // A window of the console took the keyboard while the box is open: a progress shown over
    // it, or a window the box blocks (its keys would go nowhere). Another dialog of the
    // operator's keeps it.
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w->windowHandle() == now)
            return qobject_cast<const QProgressDialog *>(w) || !w->isModal();
    }
    return true;
}

bool CustomMsgBox::Covered() const
{
    const QWidget *top = QApplication::activeModalWidget();
    return top && top != this && top->isVisible();
}

void CustomMsgBox::TakeKeyboard(int attempt)
{
    // Covered, the box cannot have the keyboard: it asks again once uncovered (event). Read
    // first, it leaves the keyboard where it is.
    if (!isVisible() || Covered() || m_reading)
        return;
    raise();
    activateWindow();
    // The window system may refuse an activation it holds for older than its last change of
    // the keyboard's window (X11 compares their times): the box asks again a few times, each
    // time on the console's latest word from the window system.
    QTimer::singleShot(kKeyboardRetryMs, this, [this, attempt] {
        QWindow *now = QGuiApplication::focusWindow();
        if (isVisible() && !Covered() && now != windowHandle() && attempt + 1 < kKeyboardTries
            && TakesFrom(now, m_lastFocus))
            TakeKeyboard(attempt + 1);
    });
}

void CustomMsgBox::KeyboardWentTo(bool thisBox)
{
    const bool wasAway = m_keyboardAway;
    m_keyboardAway = !thisBox;
    if (!m_keyboardAway || wasAway || !isVisible() || !isModal())
        return;
    qCDebug(lcWidgets) << "X gave the keyboard to a window a box blocks: the box asks for it back";
    // After Qt's own hand-on of the focus to the box, which may be refused.
    QTimer::singleShot(0, this, [this] { AskForKeyboardBack(0); });
}

void CustomMsgBox::AskForKeyboardBack(int attempt)
{
    if (!m_keyboardAway || !isVisible() || Covered() || m_reading || attempt >= kKeyboardTries)
        return;
    raise();
    activateWindow();
    // Asking changes a property of the box's window, whose notice brings the console the window
    // system's time: the next ask carries a time X does not refuse.
    QTimer::singleShot(kKeyboardRetryMs, this, [this, attempt] { AskForKeyboardBack(attempt + 1); });
}

void CustomMsgBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        const QPoint offset = event->globalPos() - pos();
        m_dragX = offset.x();
        m_dragY = offset.y();
        event->accept();
    }
}

void CustomMsgBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_dragging = false;
}

void CustomMsgBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - QPoint(m_dragX, m_dragY));
        event->accept();
    }
}

void CustomMsgBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        translateButtons();
        return;
    }
    QWidget::changeEvent(event);
}
