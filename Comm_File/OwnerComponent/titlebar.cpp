#include "titlebar.h"

#include "deferredstyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "fontfile.h"
#include "kavui.h"
#include "widgetslog.h"

namespace {
constexpr int kMinHeight = 57;
const char kMaxIcon[] = ":/res/Image/MAX_Window.png";
const char kRestoreIcon[] = ":/res/Image/Restore_window.png";

QPushButton *windowButton(QWidget *parent, const char *iconPath)
{
    auto *b = new QPushButton(parent);
    b->setIcon(QIcon(QString::fromLatin1(iconPath)));
    b->setIconSize(QSize(26, 26));
    b->setMaximumSize(26, 26);
    return b;
}
} // namespace

TitleBar::TitleBar(QWidget *parent, bool bGrandParent)
    : QWidget(parent)
    , mbGrangParent(bGrandParent)
{
    KavUi::init();
    // A plug-in's bar is built with its page outside the window and moved in with it: its
    // parts get their sheets when it is first polished, in its place.
    m_styles = new DeferredStyles(this);
    m_maxButton = windowButton(this, kMaxIcon);
    m_maxButton->setCheckable(true);
    m_maxButton->setChecked(false);
    m_minButton = windowButton(this, ":/res/Image/Min_Window.png");
    m_closeButton = windowButton(this, ":/res/Image/+Close.png");

    m_hideButton = new QPushButton(this);
    m_hideButton->setCheckable(true);
    m_hideButton->setFixedSize(32, 28);
    m_styles->Set(m_hideButton, QStringLiteral(
        "QPushButton{border-image:url(:/res/Image/zhank_icon.png);color:rgb(235,235,235);}"
        "QPushButton:hover{color:rgb(239,156,0);}"
        "QPushButton:checked{border-image:url(:/res/Image/souqi_icon.png);color:rgb(239,156,0);}"
        "QPushButton:pressed{padding-left:2px;padding-top:2px;}"));
    connect(m_hideButton, &QPushButton::clicked, this,
            static_cast<void (TitleBar::*)(bool)>(&TitleBar::OnClickedHideBtn));

    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 10);

    m_titleBox = new QLabel(this);
    m_styles->Set(m_titleBox, QStringLiteral("border-image:url(:/res/Image/gray2_box.png);color:rgb(38, 38, 38)"));
    m_titleBox->setFont(font);
    m_titleBox->setFixedSize(106, 34);
    auto *boxIcon = new QLabel(m_titleBox);
    m_styles->Set(boxIcon, QStringLiteral("border-image:none;color:#ffffff"));
    boxIcon->setPixmap(QPixmap(QStringLiteral(":/res/Image/equipment_icon.png")));
    auto *titleName = new QLabel(m_titleBox);
    titleName->setObjectName(QStringLiteral("TitleName"));
    titleName->setFont(font);
    m_styles->Set(titleName, QStringLiteral("border-image:none;color:#ffffff"));
    auto *boxLayout = new QHBoxLayout(m_titleBox);
    boxLayout->setContentsMargins(5, 5, 5, 3);
    boxLayout->addWidget(boxIcon);
    boxLayout->addSpacing(3);
    boxLayout->addWidget(titleName);
    m_titleBox->hide();

    m_equipLabel = new QLabel(this);
    m_equipLabel->setFixedSize(32, 32);
    m_equipLabel->setScaledContents(true);
    m_equipLabel->hide();

    m_minButton->setMinimumSize(26, 26);
    m_maxButton->setMinimumSize(26, 26);
    m_closeButton->setMinimumSize(26, 26);

    m_layout = new QHBoxLayout;

    SetBackgroundColor(QColor(24, 26, 29));
    setAutoFillBackground(true);
    setMinimumHeight(kMinHeight);
    // The bar keeps the height its parts give it (see AddMenuLayout), whatever the page below
    // would like.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_window = parent;
    if (bGrandParent && parent)
        FparentWidget = parent->parentWidget();

    // Flat: without "border" the style would draw its own button frame around the icon.
    const QString transparent = QStringLiteral("background-color:transparent;border:0px;");
    m_styles->Set(m_closeButton, transparent);
    m_styles->Set(m_minButton, transparent);
    m_styles->Set(m_maxButton, transparent);
    connect(m_minButton, &QPushButton::clicked, this, &TitleBar::showMin);
    connect(m_maxButton, &QPushButton::clicked, this, &TitleBar::showMax);
    connect(m_closeButton, &QPushButton::clicked, this, &TitleBar::showClose);
}

TitleBar::~TitleBar()
{
    // The layout was never installed when no derived bar called AddMenuLayout.
    if (m_layout && !m_layout->parent())
        delete m_layout;
}

void TitleBar::AddMenuLayout(QLayout *menu)
{
    m_layout->setContentsMargins(15, 14, 24, 15);
    m_layout->addWidget(m_hideButton);
    m_layout->addSpacing(10);
    m_layout->addWidget(m_titleBox);
    m_layout->addSpacing(6);
    if (menu)
        m_layout->addLayout(menu);
    m_layout->addStretch(10);
    if (m_minButton)
        m_layout->addWidget(m_minButton, 0, Qt::AlignVCenter);
    m_layout->addSpacing(18);
    if (m_maxButton)
        m_layout->addWidget(m_maxButton, 0, Qt::AlignVCenter);
    m_layout->addSpacing(18);
    if (m_closeButton)
        m_layout->addWidget(m_closeButton, 0, Qt::AlignVCenter);
    if (!m_layout->parent())
        setLayout(m_layout);
    // Every part has a fixed height, so this is the height the bar needs. Below it the bar is
    // never squeezed: the page stack asks for the tallest of its pages, hidden ones too (the
    // INPUT page's settings panel full of a processor's report), and a bar that gave way to it
    // would move its buttons and every page by as much, depending on which menus were opened
    // before.
    setMinimumHeight(qMax(kMinHeight, m_layout->minimumSize().height()));
}

void TitleBar::SetTitleName(int, QString name)
{
    if (auto *label = m_titleBox->findChild<QLabel *>(QStringLiteral("TitleName")))
        label->setText(name);
}

void TitleBar::SetEquipIcon(QString path)
{
    m_equipLabel->setPixmap(QPixmap(path));
}

void TitleBar::SetParentWidget(QWidget *widget, bool reparent)
{
    m_window = widget;
    if (reparent)
        setParent(widget);
}

void TitleBar::SetBackgroundColor(QColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, color);
    setPalette(pal);
}

void TitleBar::RemoveButtons(const int &which)
{
    switch (which) {
    case 0:
        delete m_maxButton;
        break;
    case 1:
        delete m_minButton;
        break;
    case 2:
        delete m_closeButton;
        break;
    case 3:
        delete m_minButton;
        delete m_maxButton;
        break;
    default:
        break;
    }
}

void TitleBar::SetMenuEnabled(int menuId, bool bEnabled)
{
    Q_UNUSED(menuId);
    Q_UNUSED(bEnabled);
}

QWidget *TitleBar::TargetWindow() const
{
    if (mbGrangParent && FparentWidget)
        return FparentWidget;
    return m_window;
}

void TitleBar::showMax()
{
    qCDebug(lcWidgets) << "mbGrangParent" << mbGrangParent << "FparentWidget" << FparentWidget.data();
    QWidget *target = TargetWindow();
    QString icon = QString::fromLatin1(kMaxIcon);
    if (target) {
        const bool grand = mbGrangParent && FparentWidget;
        qCDebug(lcWidgets) << (grand ? "FparentWidget->isMaximized()" : "parentWidget->isMaximized()")
                 << target->isMaximized();
        if (target->isMaximized()) {
            target->showNormal();
        } else {
            target->showMaximized();
            icon = QString::fromLatin1(kRestoreIcon);
        }
    }
    if (m_maxButton)
        m_maxButton->setIcon(QIcon(icon));
}

void TitleBar::showMin()
{
    if (QWidget *target = TargetWindow())
        target->showMinimized();
}

void TitleBar::showClose()
{
    if (QWidget *target = TargetWindow())
        target->close();
}

void TitleBar::OnClickedHideBtn(bool bChecked)
{
    emit sigHideChecked(bChecked);
}

void TitleBar::OnClickedHideBtn()
{
    emit sigHideChecked(false);
}

QString TitleBar::loadFontFamilyFromFiles(QString fontFileName)
{
    return KavUi::loadFontFamilyFromAppFile(fontFileName);
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    // Left unaccepted, so the top-level window below moves on a drag of the bar.
    QWidget::mousePressEvent(event);
}

void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}

void TitleBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(12, 15, 19));
    const QRect r = rect();
    painter.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
}
