/*
 * Builds the analyzer for one device from its model profile, keeps a per-slot table of input kinds
 * seeded from the profile, and routes page requests: caption transfers and cancels to their
 * handlers, project and preset requests to the file handling, and the rest to the page handler.
 * Input names and icons are looked up through the kind held for a slot. An out-of-range slot, or a
 * kind with no profile row, yields an empty QString.
 */
#include "analyze_led_mdata.h"


#include "ledlog.h"

Analyze_LED_Mdata::Analyze_LED_Mdata(const LedProfile &profile, const QString &ip,
                                     LedState_ST *state, QObject *parent)
    : AnalyzeMachineData(parent), m_state(state), m_ip(ip), m_profile(profile)
{
    // Entries in the profile's start list beyond kMaxKindEntries are dropped, and m_kindCount
    // bounds every later slot check.
    m_kindCount = qMin(profile.kindStart.size(), Led::kMaxKindEntries);
    for (int i = 0; i < m_kindCount; ++i)
        m_kinds[size_t(i)] = profile.kindStart[i];
    WatchStateBlock(m_state);
}

Analyze_LED_Mdata::~Analyze_LED_Mdata() = default;

void Analyze_LED_Mdata::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Requests of a type the profile does not handle are dropped before any routing.
    if (!m_profile.HandlesRequest(Type))
        return;
    if (Type == LedCode::ReqCaption && subType == LedCode::ReqCaptionTransfer) {
        StartCaptionTransfer(static_cast<CaptionTransfer_ST *>(Data));
        return;
    }
    if (Type == LedCode::ReqCaption && subType == LedCode::ReqCaptionCancel) {
        CancelCaptionTransfer(static_cast<const CaptionTransfer_ST *>(Data));
        return;
    }
    if (Type == LedCode::ReqProject || Type == LedCode::ReqPreset) {
        OnFileRequest(Type, subType, Data);
        return;
    }
    OnPageRequest(Type, subType, Data);
}

int Analyze_LED_Mdata::InputKind(int index) const
{
    // A slot outside the table reports the profile's noInputKind rather than failing.
    if (index < 0 || index >= m_kindCount)
        return m_profile.noInputKind;
    return m_kinds[size_t(index)];
}

bool Analyze_LED_Mdata::SetInputKind(int index, int kind)
{
    if (index < 0 || index >= m_kindCount) {
        qCWarning(lcLed) << metaObject()->className() << "input index out of range:" << index;
        return false;
    }
    const bool known = kind >= 0 && kind < m_profile.kinds.size();
    // A kind with no row in the profile is kept as given unless the profile maps unknown kinds to
    // no input. For example, kind 7 with five rows becomes noInputKind only when
    // unknownKindIsNoInput is set.
    m_kinds[size_t(index)] = known || !m_profile.unknownKindIsNoInput ? kind
                                                                      : m_profile.noInputKind;
    return true;
}

const Led::KindRow *Analyze_LED_Mdata::KindRowOf(int kind) const
{
    if (kind < 0 || kind >= m_profile.kinds.size())
        return nullptr;
    return &m_profile.kinds[kind];
}

QString Analyze_LED_Mdata::GetInputName(unsigned int index) const
{
    if (index >= unsigned(m_kindCount))
        return QString();
    const Led::KindRow *row = KindRowOf(m_kinds[index]);
    return row ? row->name : QString();
}

QString Analyze_LED_Mdata::GetInputIcon(int index, bool selected) const
{
    if (index < 0 || index >= m_kindCount)
        return QString();
    const Led::KindRow *row = KindRowOf(m_kinds[size_t(index)]);
    if (!row)
        return QString();
    return selected ? row->selectedIcon : row->icon;
}

