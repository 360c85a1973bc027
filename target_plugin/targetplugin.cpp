#include "targetplugin.h"

#include <QEvent>
#include <QStackedWidget>

#include "destinationform.h"
#include "targetpoints.h"

TargetPlugin::TargetPlugin() = default;

// The page must not outlive the plug-in's code: a host that still holds it when the library
// is unloaded loses it here.
TargetPlugin::~TargetPlugin()
{
    delete m_root.data();
    DestinationForm::ReleaseTranslator();
}

QWidget *TargetPlugin::GetWidget()
{
    return m_root.data();
}

void TargetPlugin::CreateMachine(QWidget *parent)
{
    if (m_root)
        return;
    m_root = new QStackedWidget(parent);
    m_panel = new DestinationForm(m_root);
    // The stack shows (and so polishes) the first page it is given. The host moves the stack
    // into its place before showing it, and a move restyles what was polished: the panel
    // joins the stack once the stack is in its place or is itself polished, whichever comes
    // first, and is styled once.
    m_root->installEventFilter(this);
}

bool TargetPlugin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && m_panel
        && (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)) {
        m_root->removeEventFilter(this);
        m_root->addWidget(m_panel);
    }
    return QObject::eventFilter(watched, event);
}

void TargetPlugin::SetLanguage(int lanType)
{
    if (m_panel)
        m_panel->On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(lanType));
}

QObject *TargetPlugin::GetObject(unsigned int point)
{
    return TargetPoints::Object(m_panel.data(), point);
}

const char *TargetPlugin::GetSignature(unsigned int point)
{
    return m_panel ? TargetPoints::Signature(point) : nullptr;
}
