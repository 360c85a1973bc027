/*
 * Holds a plug-in view's root widget, its page stack and its title bar, and helps subclasses
 * connect to the view model's numbered connection points. The root widget is tracked through a
 * QPointer, so the accessors and the destructor cope with the host having deleted it already. The
 * layout is made only once, either with the stack alone or when a title bar is placed on top.
 */
#include "customview.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "frameworklog.h"
#include "titlebar.h"
#include "viewmodel.h"

CustomView::CustomView() = default;

CustomView::CustomView(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : m_pRootWidget(new QWidget(parent))
    , m_machineType(machineType)
    , m_machineId(machineId)
{
    // The stack is parented to the root widget, so it goes whenever the root widget is deleted.
    m_pStackedWidget = new QStackedWidget(m_pRootWidget);
}

CustomView::~CustomView()
{
    // The QPointer gives null when the host has deleted the root widget already, and deleting null
    // does nothing.
    delete m_pRootWidget.data();
}

QWidget *CustomView::GetWidget()
{
    return m_pRootWidget.data();
}

void CustomView::GetMachineType(unsigned int &machineType, unsigned int &machineId)
{
    machineType = m_machineType;
    machineId = m_machineId;
}

TitleBar *CustomView::GetTitleBar()
{
    // The title bar lives inside the root widget; once the host has deleted the page it is
    // gone too.
    return m_pRootWidget ? m_pTitleBar : nullptr;
}

bool CustomView::ConnectPoint(ViewModel *viewModel, unsigned int point, const QObject *object,
                              const char *member, bool pointIsSender)
{
    QObject *owner = viewModel ? viewModel->GetObject(point) : nullptr;
    const char *signature = viewModel ? viewModel->GetSignature(point) : nullptr;
    if (!owner || !signature) {
        qCWarning(lcFramework) << "view model has no connection point" << point;
        return false;
    }
    const bool ok = pointIsSender ? bool(QObject::connect(owner, signature, object, member))
                                  : bool(QObject::connect(object, member, owner, signature));
    if (!ok)
        qCWarning(lcFramework) << "could not connect connection point" << point << signature;
    return ok;
}

void CustomView::PlaceTitleBar(TitleBar *bar, const QString &icon, const QString &title)
{
    m_pTitleBar = bar;
    bar->SetEquipIcon(icon);
    bar->SetTitleName(0, title);
    LayOutRoot();
    // The cast relies on LayOutRoot having made a QVBoxLayout, and index 0 puts the bar above the
    // stack.
    static_cast<QVBoxLayout *>(m_pRootWidget->layout())->insertWidget(0, bar);
}

void CustomView::LayOutRoot()
{
    if (m_pRootWidget->layout())
        return;
    auto *layout = new QVBoxLayout(m_pRootWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pStackedWidget);
}
