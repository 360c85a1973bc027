#include "customview.h"

#include <QStackedWidget>
#include <QWidget>

CustomView::CustomView() = default;

CustomView::CustomView(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : m_pRootWidget(new QWidget(parent))
    , m_machineType(machineType)
    , m_machineId(machineId)
{
    m_pStackedWidget = new QStackedWidget(m_pRootWidget);
}

CustomView::~CustomView()
{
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
