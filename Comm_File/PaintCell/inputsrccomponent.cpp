/*
 * Draws one tile of an input or output list: number, icon, name, signal text and a status dot
 * above a one-pixel bottom line. The frame's style follows two flags, enabled and selected, with
 * disabled taking precedence, and style and icon writes are skipped when nothing changes, so
 * repeated selection stays cheap. A left press on the frame outside the rename label arms
 * m_dragDone; a move past the drag distance then drags the 8-byte index and type payload, under
 * INFO or OUTINFO as mbInputSrc picks, and a release without a drag emits the click for an
 * unselected tile. A double-click on the visible rename label opens an editor made on first use.
 */
#include "inputsrccomponent.h"

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "dragpayload.h"
#include "fontfile.h"
#include "kavpalette.h"
#include "kavui.h"
#include "paintcelllog.h"
#include "renameeditor.h"

namespace {

const char kNormalStyle[] =
    "background-color:rgb(24,26,29);border-radius:0px;border-width: 0px;border-style: solid;"
    "border-color: #15171a";
// Background is the palette accent for the tile's family and the border colour is kHotText.
QString SelectedStyle(KavPalette::Family family)
{
    using namespace KavPalette;
    return QStringLiteral("background-color:%1;border-radius:0px;border-width: 0px;"
                          "border-style: solid;border-color: %2;")
        .arg(Accent(family).Css(), kHotText.Css());
}
const char kDisabledStyle[] =
    "background-color:rgb(128,128,128);border-radius:5px;border-width: 0px;border-style: solid;"
    "border-color: rgb(128,128,128);";
// Style of the rename editor's line edit.
const char kEditorStyle[] =
    "QLineEdit{background:white;color:black;border:1px solid #B5B5B5;"
    "selection-color:white;selection-background-color:#0199E7;border-radius:2px;}"
    "QLineEdit:disabled,QLineEdit:read-only{color:#E2E2E2;}"
    "QLineEdit:focus{border:1px solid #0199E7;}";

} // namespace

// The rename label belongs to the frame but starts hidden; SetIndex(0) makes the number label read
// 1 before any caller sets an index.
InputSrcComponent::InputSrcComponent(QWidget *parent, KavPalette::Family family)
    : QWidget(parent)
    , m_family(family)
{
    KavUi::init();
    QFont font(QString::fromLatin1(KavUi::kFontFamily), 11, 57);

    m_frame = new QFrame(this);
    m_frame->setStyleSheet(QString::fromLatin1(kNormalStyle));
    auto *separator = new QFrame(m_frame);
    separator->setFixedSize(1, 50);
    separator->setStyleSheet(QStringLiteral("background-color:rgba(40,42,45,128);"));
    auto *bottomLine = new QFrame(this);
    bottomLine->setFixedHeight(1);
    bottomLine->setStyleSheet(QStringLiteral("background-color:#15171a"));

    m_numberLabel = new QLabel(m_frame);
    m_numberLabel->setFixedSize(44, 22);
    m_numberLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel = new QLabel(m_frame);
    m_renameLabel = new QLabel(m_frame);
    m_signalLabel = new QLabel(m_frame);
    m_iconLabel = new QLabel(m_frame);
    m_iconLabel->setFixedSize(44, 22);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_dotLabel = new QLabel(m_frame);
    m_dotLabel->setFixedSize(8, 8);
    m_dotLabel->setScaledContents(true);

    m_numberLabel->setStyleSheet(QStringLiteral(
        "color:rgb(255,255,255);border-radius:0px;border-width: 0px;border-style: solid;"
        "border-color: rgb(0, 255, 0);"));
    const QString nameStyle = QStringLiteral(
        "color:rgb(255,255,255);border-width: 0px;border-style: solid;border-color: rgb(64,64,64);");
    m_nameLabel->setStyleSheet(nameStyle);
    m_renameLabel->setStyleSheet(nameStyle);
    m_signalLabel->setStyleSheet(QStringLiteral("color:rgba(255,255,255,180);"));
    m_numberLabel->setFont(font);
    m_nameLabel->setFont(font);
    m_renameLabel->setFont(font);
    QFont signalFont = font;
    signalFont.setPixelSize(12);
    m_signalLabel->setFont(signalFont);

    auto *frameLayout = new QHBoxLayout(m_frame);
    auto *numberColumn = new QVBoxLayout;
    numberColumn->addWidget(m_numberLabel, 0, Qt::AlignHCenter);
    numberColumn->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    frameLayout->addLayout(numberColumn);
    frameLayout->addWidget(separator);
    auto *textColumn = new QVBoxLayout;
    textColumn->addWidget(m_nameLabel);
    textColumn->addWidget(m_signalLabel);
    frameLayout->addLayout(textColumn);
    frameLayout->addStretch();
    frameLayout->addWidget(m_dotLabel, 0, Qt::AlignRight);

    auto *tileLayout = new QVBoxLayout(this);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(m_frame);
    tileLayout->addWidget(bottomLine);

    m_renameLabel->hide();
    SetIndex(0);
}

// Shows the index one-based; widening to qint64 keeps INT_MAX from wrapping. Example: index 0
// shows 1.
void InputSrcComponent::SetIndex(int idx)
{
    m_index = idx;
    m_numberLabel->setText(QString::number(qint64(idx) + 1));
}

void InputSrcComponent::SetInputType(int type)
{
    m_inputType = type;
}

void InputSrcComponent::SetName(QString name)
{
    m_nameLabel->setText(name);
}

void InputSrcComponent::SetRenameText(QString text)
{
    m_renameLabel->setText(text);
}

// An empty path is never skipped, so setting an empty icon clears the label every time.
void InputSrcComponent::showIcon(const QString &path)
{
    // Every layer refresh selects again: a picture already shown is not loaded again.
    if (path == m_shownIcon && !path.isEmpty())
        return;
    m_shownIcon = path;
    m_iconLabel->setPixmap(QPixmap(path));
}

void InputSrcComponent::SetFrameStyle(const QString &styleSheet)
{
    // Setting a style sheet polishes the frame and all its children again, even when the
    // text is the same; every layer refresh selects a tile again, so a processor's stream of
    // reports would restyle every tile for each.
    if (m_frame->styleSheet() != styleSheet)
        m_frame->setStyleSheet(styleSheet);
}

// Stored for both states but shown now only on an unselected tile; a selected one shows it on the
// next deselect.
void InputSrcComponent::SetNormalIcon(QString path)
{
    m_normalIcon = path;
    if (!m_selected)
        showIcon(m_normalIcon);
}

// Shown now only on a selected tile; otherwise it waits for the next selection.
void InputSrcComponent::SetSelectIcon(QString path)
{
    m_selectIcon = path;
    if (m_selected)
        showIcon(m_selectIcon);
}

// Deselecting goes through SetEnable with the current enabled state, which picks the disabled or
// normal look and icon.
void InputSrcComponent::SetSelected(bool b)
{
    m_selected = b;
    if (b) {
        SetFrameStyle(SelectedStyle(m_family));
        showIcon(m_selectIcon);
    } else {
        SetEnable(isEnabled());
    }
}

// Disabled wins over selected and leaves the icon as it was; an enabled tile gets the selected or
// normal style with the matching icon.
void InputSrcComponent::SetEnable(bool e)
{
    setEnabled(e);
    if (!e) {
        SetFrameStyle(QString::fromLatin1(kDisabledStyle));
    } else if (m_selected) {
        SetFrameStyle(SelectedStyle(m_family));
        showIcon(m_selectIcon);
    } else {
        SetFrameStyle(QString::fromLatin1(kNormalStyle));
        showIcon(m_normalIcon);
    }
}

// Either dimension at or below zero means no signal, remembered for changeEvent. Interlaced shows
// the doubled height only: height 540 gives 1080 i. Progressive 1920 by 1080 at 59.94 gives 1920 X
// 1080 59.94Hz; refresh 0 leaves 1920 X 1080 with a trailing space.
void InputSrcComponent::SetSignalInfo(int width, int height, float refresh, bool interlaced)
{
    m_noSignal = width <= 0 || height <= 0;
    if (m_noSignal) {
        m_signalLabel->setText(tr("NO SIGNAL"));
        m_dotPath = QStringLiteral(":/res/Image/gray Dot_icon.png");
    } else {
        QString text;
        if (interlaced) {
            text = QString::number(2 * qint64(height)) + QStringLiteral(" i");
        } else {
            text = QString::number(width) + QStringLiteral(" X ") + QString::number(height)
                + QLatin1Char(' ');
            if (refresh != 0)
                text += QString::number(double(refresh), 'g', 6) + QStringLiteral("Hz");
        }
        m_signalLabel->setText(text);
        m_dotPath = QStringLiteral(":/res/Image/green_icon.png");
    }
    m_dotLabel->setPixmap(QPixmap(m_dotPath));
}

// Drag mode hides the rename label, which turns double-click renaming off; leaving drag mode does
// not show it again.
void InputSrcComponent::SetDragMode(bool bDrag)
{
    m_dragEnabled = bDrag;
    if (bDrag)
        m_renameLabel->hide();
}

QString InputSrcComponent::loadFontFamilyFromFiles(QString fontFileName)
{
    return KavUi::loadFontFamilyFromAppFile(fontFileName);
}

// 8 bytes: index, then input type.
QByteArray InputSrcComponent::DragBytes() const
{
    return DragPayload::tile(m_index, m_inputType);
}

QRect InputSrcComponent::RenameArea() const
{
    // The label is a child of the tile frame: map it into the tile.
    return m_renameLabel->geometry().translated(m_frame->pos());
}

// A press on a visible rename label arms neither a drag nor a click, so a double-click there is
// left to renaming.
void InputSrcComponent::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    const QRect area = RenameArea();
    qCDebug(lcPaintCell, "pt:%d,%d, Rc:%d,%d,%d,%d", p.x(), p.y(), area.left(), area.top(),
            area.right(), area.bottom());
    if (m_frame->geometry().contains(p) && (m_renameLabel->isHidden() || !area.contains(p))) {
        setFocus(Qt::OtherFocusReason);
        m_dragDone = false;
        m_pressPoint = p;
    }
}

// m_dragEnabled is checked here, not on press, so with dragging off a press still arms and the
// release still emits a click. m_dragDone is set before exec, so one press starts one drag at
// most.
void InputSrcComponent::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance()
        || m_dragDone || !m_dragEnabled)
        return;
    m_dragDone = true;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    drag->setPixmap(QPixmap(QStringLiteral(":/res/Image/DrageBmp.bmp"))
                        .scaled(40, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    drag->setHotSpot(QPoint(15, 30));
    mime->setData(QString::fromLatin1(mbInputSrc ? DragPayload::kInputFormat : DragPayload::kOutputFormat),
                  DragBytes());
    drag->setMimeData(mime);
    // The last use of the drag, and of this widget: once the drop is done Qt or the platform
    // frees the drag, and the loop the drag ran may have taken the widget too.
    DragPayload::exec(*drag, Qt::LinkAction);
}

// A click on the tile already selected emits nothing, and neither does a press that became a drag.
void InputSrcComponent::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_frame->geometry().contains(event->pos()) && !m_dragDone && !m_selected) {
        emit SigClickInputSrcEvent(m_index);
        qCDebug(lcPaintCell) << "SigClickInputSrcEvent" << m_index;
    }
    m_dragDone = true;
}

void InputSrcComponent::changeEvent(QEvent *event)
{
    // The pages set the signal text only when the processor reports the input: "NO SIGNAL"
    // would otherwise stay in the old language until the next report.
    if (event->type() == QEvent::LanguageChange && m_noSignal)
        m_signalLabel->setText(tr("NO SIGNAL"));
    QWidget::changeEvent(event);
}

QLineEdit *InputSrcComponent::RenameEditor() const
{
    return m_rename ? m_rename->Editor() : nullptr;
}

// The editor is made once and its Renamed signal carries m_index as it is when the rename ends.
// Editor() is read before Open: when it was null, the filter goes on the editor now, on the first
// opening only, so it is installed once.
void InputSrcComponent::openEditor()
{
    if (!m_rename) {
        m_rename = new ::RenameEditor(this, QFont(QString::fromLatin1(KavUi::kFontFamily), 10, 80),
                                      QString::fromLatin1(kEditorStyle));
        connect(m_rename, &::RenameEditor::Renamed, this,
                [this](const QString &name) { emit SigRenameInputSrc(m_index, name); });
    }
    const bool first = !m_rename->Editor();
    m_rename->Open(m_renameLabel, RenameArea(), false);
    if (first)
        m_rename->Editor()->installEventFilter(this);
}

void InputSrcComponent::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    const QRect area = RenameArea();
    qCDebug(lcPaintCell, "mouseDoubleClickEvent  pt:%d,%d, Rc:%d,%d,%d,%d", p.x(), p.y(),
            area.left(), area.top(), area.right(), area.bottom());
    if (!area.contains(p) || !m_renameLabel->isVisible())
        return;
    qCDebug(lcPaintCell) << "mouseDoubleClickEvent IPSRCRENAMELABEL";
    openEditor();
}

// A double-click inside the open editor opens it again over the label and is consumed; every other
// event passes on.
bool InputSrcComponent::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == RenameEditor() && event->type() == QEvent::MouseButtonDblClick) {
        openEditor();
        return true;
    }
    return false;
}
