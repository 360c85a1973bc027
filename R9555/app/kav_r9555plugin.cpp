/*
 * Plug-in root the host loads. It installs the crash handler when built and forwards each console
 * call to its one machine app. On destruction the handler is removed and the translator released
 * in the destructor body, which C++ runs before the member app is destroyed.
 */
#include "kav_r9555plugin.h"

#include <QWidget>

#include "crashguard.h"
#include "kav_r9555_mdata.h"
#include "kav_r9555_view.h"

KAV_R9555Plugin::KAV_R9555Plugin()
{
    CrashGuard::Install();
}

KAV_R9555Plugin::~KAV_R9555Plugin()
{
    CrashGuard::Uninstall();
    // The translator is this library's; it must not stay installed once the library goes.
    KAV_R9555_View::ReleaseTranslator();
}

QWidget *KAV_R9555Plugin::GetWidget()
{
    return m_app.GetWidget();
}

void KAV_R9555Plugin::CreateMachine(QWidget *parent)
{
    // The pair always comes from KAV_R9555_MData, so only the R9555 set is requested.
    m_app.CreateMachine(KAV_R9555_MData::kMachineType, KAV_R9555_MData::kMachineId, parent);
}

void KAV_R9555Plugin::SetLanguage(int lanType)
{
    m_app.SetLanguage(lanType);
}

QObject *KAV_R9555Plugin::GetObject(unsigned int point)
{
    return m_app.GetObject(point);
}

const char *KAV_R9555Plugin::GetSignature(unsigned int point)
{
    return m_app.GetSignature(point);
}
