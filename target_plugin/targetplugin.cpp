#include "targetplugin.h"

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
    m_root->addWidget(m_panel);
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
