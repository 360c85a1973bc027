/*
 * Draws one input's row: a main frame with lamp, name, signal and rename texts and Clear and Apply
 * buttons, an optional right half shown when the input is split, and four sub-cells. Child widgets
 * are found again by the object names the constructor gives them, so those names and every
 * findChild lookup must stay in step. A left press on the main frame arms m_dragDone as false; a
 * move past the drag distance then starts the drag, or a release without one emits the click, and
 * either way m_dragDone is set again. In sub-cell mode the row takes this program's "INFO" drops
 * onto its sub-cells, and Clear and Apply drive an applied flag that colours the main frame and
 * gates its drags.
 */
#include "inputsrccell.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include "dragpayload.h"
#include "kavui.h"
#include "paintcelllog.h"
#include "renameeditor.h"

namespace {

// Frame backgrounds: kDark for idle or applied frames, kGrey for an unapplied main frame, kOrange
// for the selected part, kRightHalf for the idle right half and kDisabledSub for a disabled
// sub-cell.
const char kDark[] = "background-color:rgb(16,16,16);border-radius:5px;";
const char kGrey[] = "background-color:rgb(128,128,128);border-radius:5px;";
const char kOrange[] = "background-color:rgb(239,156,0);border-radius:5px;";
const char kRightHalf[] = "background-color:rgb(64,64,64);border-radius:5px;";
const char kDisabledSub[] = "background-color:rgb(116,116,116);border-radius:5px;";
// Text colours pair with the backgrounds: dark text only on orange, light text everywhere else.
const char kLightText[] = "color:rgb(235,235,235)";
const char kDarkText[] = "color:rgb(16,16,16)";
const char kLampStyle[] =
    "QPushButton{border-image:url(:/res/Image/Red16_16.png);}"
    "QPushButton:checked{border-image:url(:/res/Image/Green16_16.png);}";
// Shared by Clear and Apply; the hover and checked images also turn the text orange.
const char kPageButtonStyle[] =
    "QPushButton{border-image:url(:/res/Image/HPageOff.png);color:rgb(235,235,235);}"
    "QPushButton:checked,QPushButton:hover{border-image:url(:/res/Image/HPageOn.png);"
    "color:rgb(239,156,0);}"
    "QPushButton:disabled{color:rgb(128,128,128);}";
// The payload's first four fields are read on a drop.
constexpr int kDropBytes = 16;
// Payload ids a drop may name run from 0 to 5; ids 4 and 5 are the ones shown with a left or right
// suffix.
constexpr int kInputs = 6;

// Checkable, so setChecked switches between the two images of kLampStyle, but disabled, so a
// user's click never toggles it.
QPushButton *lamp(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setEnabled(false);
    b->setMaximumSize(16, 16);
    b->setStyleSheet(QString::fromLatin1(kLampStyle));
    return b;
}

// A light-text label with the given font; its object name is how the row finds it again.
QLabel *label(QWidget *parent, const QString &name, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setStyleSheet(QString::fromLatin1(kLightText));
    return l;
}

} // namespace

// The main frame takes ten parts of the row's width and each visible sub-cell one, with 10 pixels
// between them. m_right is a child of m_main placed last in its layout and starts hidden until
// SetSplit shows it.
InputSrcCell::InputSrcCell(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    const QString family = QString::fromLatin1(KavUi::kFontFamily);
    const QFont big(family, 12, 80);
    const QFont small(family, 10, 80);

    m_main = new QFrame(this);
    m_main->setStyleSheet(QString::fromLatin1(kDark));
    auto *mainLayout = new QHBoxLayout(m_main);
    mainLayout->setContentsMargins(2, 2, 2, 2);
    mainLayout->addWidget(lamp(m_main, QStringLiteral("INPUTSIGNAL")));
    mainLayout->addWidget(label(m_main, QStringLiteral("IPSRCLABEL"), big));
    mainLayout->addWidget(label(m_main, QStringLiteral("IPSIGNALLABEL"), small));
    mainLayout->addWidget(label(m_main, QStringLiteral("IPSRCRENAMELABEL"), small));
    auto *clear = new QPushButton(tr("Clear"), m_main);
    clear->setObjectName(QStringLiteral("INPUTCLEAR"));
    auto *apply = new QPushButton(tr("Apply"), m_main);
    apply->setObjectName(QStringLiteral("INPUTCONFIRM"));
    for (QPushButton *b : {clear, apply}) {
        b->setMaximumSize(50, 32);
        b->setFont(big);
        b->setStyleSheet(QString::fromLatin1(kPageButtonStyle));
        mainLayout->addWidget(b);
    }
    m_right = new QFrame(m_main);
    m_right->setObjectName(QStringLiteral("IPSRCRIGHT"));
    m_right->setStyleSheet(QString::fromLatin1(kRightHalf));
    auto *rightLayout = new QHBoxLayout(m_right);
    rightLayout->addWidget(label(m_right, QStringLiteral("IPSRCLABELR"), big));
    m_right->hide();
    mainLayout->addWidget(m_right);
    connect(clear, &QPushButton::clicked, this, &InputSrcCell::OnClickClearBtn);
    connect(apply, &QPushButton::clicked, this, &InputSrcCell::OnClickConfirmBtn);

    auto *rowLayout = new QHBoxLayout(this);
    rowLayout->addWidget(m_main, 10);
    for (int i = 0; i < kSubCells; ++i) {
        m_subs[i] = new QFrame(this);
        m_subs[i]->setStyleSheet(QString::fromLatin1(kDark));
        auto *l = new QHBoxLayout(m_subs[i]);
        l->addWidget(lamp(m_subs[i], QStringLiteral("SubCellSignalBtn%1").arg(i)), 1);
        QLabel *text = label(m_subs[i], QStringLiteral("SubCell%1").arg(i), big);
        text->setText(QStringLiteral("NONE"));
        l->addWidget(text, 2);
        rowLayout->addWidget(m_subs[i], 1);
    }
    rowLayout->setSpacing(10);
    setAcceptDrops(true);
}

// Used for the right half and the rename label, both children of m_main; m_main and the sub-cells
// are the row's own children and need no translation.
QRect InputSrcCell::inRow(const QWidget *childOfMain) const
{
    // Children of the main frame are placed in its coordinates; events come in the row's.
    return childOfMain->geometry().translated(m_main->pos());
}

// A hidden right half never counts, so an unsplit input always reports the left side: area 0 and a
// right-half field of 0.
bool InputSrcCell::onVisibleRightHalf(const QPoint &p) const
{
    return !m_right->isHidden() && inRow(m_right).contains(p);
}

// Callers must pass 0..3: unlike the public sub-cell methods, this helper and subLamp do not check
// i.
QLabel *InputSrcCell::subLabel(int i) const
{
    return m_subs[i]->findChild<QLabel *>(QStringLiteral("SubCell%1").arg(i));
}

QPushButton *InputSrcCell::subLamp(int i) const
{
    return m_subs[i]->findChild<QPushButton *>(QStringLiteral("SubCellSignalBtn%1").arg(i));
}

QFrame *InputSrcCell::SubCellFrame(int i) const
{
    return validSub(i) ? m_subs[i] : nullptr;
}

bool InputSrcCell::IsSubCellSelected(int i) const
{
    return validSub(i) && m_subSelected[i];
}

// Stored first, then SetSplit repaints the labels so the -L and -R suffixes follow the new name.
void InputSrcCell::SetName(QString name)
{
    m_name = name;
    SetSplit(m_split);
}

void InputSrcCell::SetSignalText(QString text)
{
    m_main->findChild<QLabel *>(QStringLiteral("IPSIGNALLABEL"))->setText(text);
}

void InputSrcCell::SetRenameText(QString text)
{
    m_main->findChild<QLabel *>(QStringLiteral("IPSRCRENAMELABEL"))->setText(text);
}

void InputSrcCell::SetSignalState(bool on)
{
    m_main->findChild<QPushButton *>(QStringLiteral("INPUTSIGNAL"))->setChecked(on);
}

void InputSrcCell::SetApplyEnabled(bool enabled)
{
    m_main->findChild<QPushButton *>(QStringLiteral("INPUTCONFIRM"))->setEnabled(enabled);
}

// Example: name Cam split gives Cam-L on the main label and Cam-R on the right half; unsplitting
// leaves the right label's text but hides its frame.
void InputSrcCell::SetSplit(bool split)
{
    m_split = split;
    m_right->setVisible(split);
    auto *name = m_main->findChild<QLabel *>(QStringLiteral("IPSRCLABEL"));
    if (split) {
        name->setText(m_name + QStringLiteral("-L"));
        m_right->findChild<QLabel *>(QStringLiteral("IPSRCLABELR"))->setText(m_name + QStringLiteral("-R"));
    } else {
        name->setText(m_name);
    }
}

// Area 0 highlights the main frame and area 1 the right half; any other area with bSelected true
// only records the flag and leaves the colours. Deselecting paints the main frame dark when
// applied and grey when not.
void InputSrcCell::SetSelectState(bool bSelected, int area)
{
    m_selected = bSelected;
    auto *name = m_main->findChild<QLabel *>(QStringLiteral("IPSRCLABEL"));
    auto *nameR = m_right->findChild<QLabel *>(QStringLiteral("IPSRCLABELR"));
    if (!bSelected) {
        m_main->setStyleSheet(QString::fromLatin1(m_applied ? kDark : kGrey));
        m_right->setStyleSheet(QString::fromLatin1(kRightHalf));
        name->setStyleSheet(QString::fromLatin1(kLightText));
        nameR->setStyleSheet(QString::fromLatin1(kLightText));
    } else if (area == 0) {
        m_main->setStyleSheet(QString::fromLatin1(kOrange));
        name->setStyleSheet(QString::fromLatin1(kDarkText));
        m_right->setStyleSheet(QString::fromLatin1(kRightHalf));
        nameR->setStyleSheet(QString::fromLatin1(kLightText));
    } else if (area == 1) {
        m_right->setStyleSheet(QString::fromLatin1(kOrange));
        nameR->setStyleSheet(QString::fromLatin1(kDarkText));
        m_main->setStyleSheet(QString::fromLatin1(kDark));
        name->setStyleSheet(QString::fromLatin1(kLightText));
    }
}

// Repaints through SetSelectState with area 0, so a selected row shows its main frame highlighted
// afterwards.
void InputSrcCell::SetApplied(bool applied)
{
    m_applied = applied;
    SetSelectState(m_selected, 0);
}

// On: shows Clear and Apply in place of the lamp, drops the applied flag, hides every sub-cell
// lamp and enables only sub-cell 0; main-frame clicks are emitted only outside the mode. Off:
// selects sub-cell 0 without a signal and leaves the sub-cells' enabled states as they were.
void InputSrcCell::SetSubCellMode(bool on)
{
    m_subCellMode = on;
    m_main->findChild<QPushButton *>(QStringLiteral("INPUTCLEAR"))->setVisible(on);
    m_main->findChild<QPushButton *>(QStringLiteral("INPUTCONFIRM"))->setVisible(on);
    m_main->findChild<QPushButton *>(QStringLiteral("INPUTSIGNAL"))->setVisible(!on);
    if (on) {
        m_applied = false;
        for (int i = 0; i < kSubCells; ++i) {
            subLamp(i)->hide();
            EnableSubCell(i, i == 0);
        }
    }
    m_clickEnabled = !on;
    if (!on)
        SelectSubCell(0, false);
}

// Example: 6 is clamped to 4 and shows every sub-cell; 0 hides them and the Clear and Apply
// buttons, which a later count above zero does not show again.
void InputSrcCell::SetSubCellCount(int n)
{
    n = qBound(0, n, kSubCells);
    for (int i = 0; i < kSubCells; ++i)
        m_subs[i]->setVisible(i < n);
    if (n == 0) {
        m_main->findChild<QPushButton *>(QStringLiteral("INPUTCLEAR"))->hide();
        m_main->findChild<QPushButton *>(QStringLiteral("INPUTCONFIRM"))->hide();
    }
}

// Disabled wins over selected, so a disabled sub-cell keeps its selected flag but is painted grey.
void InputSrcCell::paintSub(int i)
{
    if (!m_subs[i]->isEnabled()) {
        m_subs[i]->setStyleSheet(QString::fromLatin1(kDisabledSub));
        subLabel(i)->setStyleSheet(QString::fromLatin1(kLightText));
    } else if (m_subSelected[i]) {
        m_subs[i]->setStyleSheet(QString::fromLatin1(kOrange));
        subLabel(i)->setStyleSheet(QString::fromLatin1(kDarkText));
    } else {
        m_subs[i]->setStyleSheet(QString::fromLatin1(kDark));
        subLabel(i)->setStyleSheet(QString::fromLatin1(kLightText));
    }
}

void InputSrcCell::EnableSubCell(int i, bool enable)
{
    if (!validSub(i))
        return;
    m_subs[i]->setEnabled(enable);
    paintSub(i);
}

// Only enabled sub-cells are deselected; a disabled one keeps its flag. The target is marked and
// painted orange even when disabled, and bEmit false lets SetSubCellMode select without reporting
// a user click.
void InputSrcCell::SelectSubCell(int i, bool bEmit)
{
    if (!validSub(i))
        return;
    for (int k = 0; k < kSubCells; ++k) {
        if (!m_subs[k]->isEnabled())
            continue;
        m_subSelected[k] = false;
        m_subs[k]->setStyleSheet(QString::fromLatin1(kDark));
        subLabel(k)->setStyleSheet(QString::fromLatin1(kLightText));
    }
    m_subSelected[i] = true;
    m_subs[i]->setStyleSheet(QString::fromLatin1(kOrange));
    subLabel(i)->setStyleSheet(QString::fromLatin1(kDarkText));
    if (bEmit)
        emit SigClickInputSubSrc(m_id, i);
}

void InputSrcCell::SetSubCellText(int i, QString text)
{
    if (validSub(i))
        subLabel(i)->setText(text);
}

void InputSrcCell::SetSubCellSignal(int i, bool on)
{
    if (validSub(i))
        subLamp(i)->setChecked(on);
}

// 255 is what a cleared sub-cell holds and what an index outside 0..3 returns.
int InputSrcCell::GetSubValue(int i) const
{
    return validSub(i) ? m_subValues[i] : 255;
}

void InputSrcCell::SetSubValue(int i, int value)
{
    if (validSub(i))
        m_subValues[i] = value;
}

// Locking ends a pending press, so the next move starts no drag and the release emits no click;
// unlocking changes nothing until the next press arms the row.
void InputSrcCell::SetDragLock(bool locked)
{
    if (locked)
        m_dragDone = true;
}

// Resets all four sub-cells, hidden or disabled ones too, to NONE, 255 and unselected, then
// disables Apply and repaints through SetSelectState before telling listeners.
void InputSrcCell::OnClickClearBtn()
{
    for (int i = 0; i < kSubCells; ++i) {
        subLabel(i)->setText(QStringLiteral("NONE"));
        m_subValues[i] = 255;
        m_subSelected[i] = false;
        paintSub(i);
    }
    SetApplyEnabled(false);
    m_applied = false;
    SetSelectState(m_selected, 0);
    emit SigInputClearBtn(m_id);
}

// Marks the row applied, which lets a press on the main frame arm a drag in sub-cell mode and
// paints the frame dark when unselected.
void InputSrcCell::OnClickConfirmBtn()
{
    m_applied = true;
    SetSelectState(m_selected, 0);
    emit SigInputApplyBtn(m_id);
}

// Example: a press on the visible right half of split input 3 gives id 3, the second word, 1, a
// split byte of 1 with three zero bytes, then the drag value: 20 bytes in all.
QByteArray InputSrcCell::DragBytes(const QPoint &pressPoint) const
{
    return DragPayload::row(m_id, m_secondWord, onVisibleRightHalf(pressPoint), m_split, m_dragValue);
}

// A press on the main frame only arms a drag, and in sub-cell mode only after Apply. A press on an
// enabled, visible sub-cell selects it and emits at once.
void InputSrcCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    if (m_main->geometry().contains(p)) {
        setFocus(Qt::OtherFocusReason);
        if (m_dragEnabled && !(m_subCellMode && !m_applied)) {
            m_dragDone = false;
            m_pressPoint = p;
        }
        return;
    }
    for (int i = 0; i < kSubCells; ++i) {
        if (m_subs[i]->geometry().contains(p) && m_subs[i]->isEnabled() && !m_subs[i]->isHidden()) {
            SelectSubCell(i, true);
            return;
        }
    }
}

// m_dragDone is set before the drag starts, so the moves and release that follow start no second
// drag and emit no click. Example: pressed at (10,10), a move to (14,13) has Manhattan length 7
// and starts a drag only if that reaches the platform's start distance.
void InputSrcCell::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_dragDone)
        return;
    if ((event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragDone = true;
    auto *drag = new QDrag(this);
    drag->setPixmap(QPixmap(QStringLiteral(":/res/Image/DrageBmp.bmp"))
                        .scaled(30, 40, Qt::IgnoreAspectRatio));
    drag->setHotSpot(QPoint(15, 30));
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(DragPayload::kInputFormat), DragBytes(m_pressPoint));
    drag->setMimeData(mime);
    // The last use of the drag, and of this widget: once the drop is done Qt or the platform
    // frees the drag, and the loop the drag ran may have taken the widget too.
    DragPayload::exec(*drag, Qt::LinkAction);
}

// A click needs a press that armed the row and no drag since; when the press armed nothing, as
// with dragging disabled, no click is emitted either. The area is 1 on the visible right half,
// else 0.
void InputSrcCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    if (m_main->geometry().contains(p) && !m_dragDone && m_clickEnabled)
        emit ClickInputSrcEvent(m_id, onVisibleRightHalf(p) ? 1 : 0);
    m_dragDone = true;
}

// Only a double-click inside the rename label opens the editor. It is made once; the lambda reads
// m_id when Renamed fires, so the signal carries the id set last.
void InputSrcCell::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    auto *renameLabel = m_main->findChild<QLabel *>(QStringLiteral("IPSRCRENAMELABEL"));
    const QRect area = inRow(renameLabel);
    if (!area.contains(event->pos()))
        return;
    qCDebug(lcPaintCell) << "mouseDoubleClickEvent IPSRCRENAMELABEL";
    if (!m_rename) {
        m_rename = new ::RenameEditor(
            this, QFont(QString::fromLatin1(KavUi::kFontFamily), 12, 80),
            QStringLiteral("background:#242424;color:rgb(239,156,0);"
                           "border-image:url(:/res/Image/HPageOn.png);"));
        connect(m_rename, &::RenameEditor::Renamed, this,
                [this](const QString &name) { emit SigRenameInputSrc(m_id, name); });
    }
    m_rename->Open(renameLabel, area, true);
}

QLineEdit *InputSrcCell::RenameEditor() const
{
    return m_rename ? m_rename->Editor() : nullptr;
}

void InputSrcCell::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event);
}

// Refuses payloads from other programs and ones shorter than 16 bytes, so the four-field read in
// dropEvent always succeeds.
void InputSrcCell::dragEnterEvent(QDragEnterEvent *event)
{
    if (DragPayload::acceptable(event, DragPayload::kInputFormat, kDropBytes))
        event->acceptProposedAction();
    else
        event->ignore();
}

void InputSrcCell::dragMoveEvent(QDragMoveEvent *event)
{
    if (DragPayload::acceptable(event, DragPayload::kInputFormat, kDropBytes)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void InputSrcCell::dragLeaveEvent(QDragLeaveEvent *event)
{
    Q_UNUSED(event);
}

// Drops count only in sub-cell mode and on a sub-cell. Only field 0, the id, and field 2, the
// right half, are used, and only the label changes: no sub-value is set and no signal is emitted.
// Example: id 4 with right half 1 reads Input 5-R, id 2 reads Input 3, id 7 is ignored.
void InputSrcCell::dropEvent(QDropEvent *event)
{
    if (!m_subCellMode || !DragPayload::acceptable(event, DragPayload::kInputFormat, kDropBytes)) {
        event->ignore();
        return;
    }
    for (int i = 0; i < kSubCells; ++i) {
        if (!m_subs[i]->geometry().contains(event->pos()))
            continue;
        QVector<qint32> d;
        DragPayload::readFields(event->mimeData()->data(QString::fromLatin1(DragPayload::kInputFormat)), 4, &d);
        if (d[0] < 0 || d[0] >= kInputs)
            break;   // no such input: nothing changes
        if (d[0] == 4 || d[0] == 5)
            subLabel(i)->setText(QStringLiteral("Input %1-%2").arg(d[0] + 1).arg(d[2] ? "R" : "L"));
        else
            subLabel(i)->setText(QStringLiteral("Input %1").arg(d[0] + 1));
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}
