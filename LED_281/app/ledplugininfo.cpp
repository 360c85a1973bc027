/*
 * Implements the lookups that shared LED code uses to read a plug-in descriptor. These cover which
 * ids the factories and records serve, which targets a refresh reaches, which preset count and
 * project folder a model gets, and how the MSIC. page writes version lines. Every lookup scans a
 * short vector in order, so where entries overlap the first match wins. The family's default
 * refresh lines and version forms are defined here as well.
 */
#include "ledplugininfo.h"

// Each arg call fills the lowest remaining %n, so the entries of words map to %1, %2 and so on in
// order. Take form "F_%1_%2" with words {2, 3}, where word 2 is 0x12 and word 3 is 0xAB3: the
// result is "F_0012_0AB3". With count 3, word 3 is out of range and the whole line comes back
// empty.
QString LedVersionForm::Text(const WORD *versionWords, int count) const
{
    QString text = form;
    for (int at : words) {
        if (at < 0 || at >= count)
            return QString();
        text = text.arg(QString::asprintf("%04X", unsigned(versionWords[at])));
    }
    return text;
}

// A form that lists the id wins even when a catch-all form comes before it, and only the first
// catch-all is kept. With FamilyArmLine, id 16 gets "U%1 M%2" and id 23 gets "B%1 A%2". In
// LED_281's secondFpgaLine, id 23 finds no form, so the result is null.
const LedVersionForm *LedMiscRules::FormFor(const QVector<LedVersionForm> &line, unsigned int id)
{
    const LedVersionForm *other = nullptr;
    for (const LedVersionForm &form : line) {
        if (form.ids.contains(id))
            return &form;
        if (form.ids.isEmpty() && !other)
            other = &form;
    }
    return other;
}

// These three fields are set together so that the LAYER and PICTURE pages agree on the count. For
// example, 2 layers give a bar 66 wide.
void LedPluginInfo::SetLayers(int layers)
{
    layerPage.layers = layers;
    picture.layers = layers;
    picture.barWidth = layers * LedPicturePage::kButtonWidth;
}

bool LedPluginInfo::ServesFactory(unsigned int type, unsigned int id) const
{
    return type == machineType && factoryIds.contains(id);
}

bool LedPluginInfo::ServesModelFactory(unsigned int type, unsigned int id) const
{
    return type == machineType && modelFactoryIds.contains(id);
}

// Kinds with a null profile or a null make are skipped, and order decides when two profiles serve
// the same pair.
const LedRecordKind *LedPluginInfo::RecordFor(unsigned int type, unsigned int id) const
{
    for (const LedRecordKind &kind : records) {
        if (kind.profile && kind.make && kind.profile->Serves(type, id))
            return &kind;
    }
    return nullptr;
}

QString LedPluginInfo::ModelTag(unsigned int machineId) const
{
    for (const auto &tag : modelTags) {
        if (tag.first == machineId)
            return tag.second;
    }
    return QString();
}

QString LedPluginInfo::ProjectFolderOf(unsigned int machineId) const
{
    const QString tag = ModelTag(machineId);
    return tag.isEmpty() ? QString::fromLatin1(kUntaggedFolder) : tag;
}

// The first line that matches the id wins, and the result is clamped, so a line giving -1 yields
// 0. LED_281 sets presetCards to Led::kMaxPresets and lists no per-id lines.
int LedPluginInfo::PresetCardsFor(unsigned int machineId) const
{
    int cards = presetCards;
    for (const auto &line : presetCardsById) {
        if (line.first == machineId) {
            cards = line.second;
            break;
        }
    }
    return qBound(0, cards, Led::kMaxPresets);
}

bool LedPluginInfo::IsMessage(unsigned int Type, unsigned int subType) const
{
    for (const LedRecordKind &kind : records) {
        if (kind.profile && kind.profile->messageType == Type && kind.profile->messageSub == subType)
            return true;
    }
    return false;
}

bool LedPluginInfo::IsProgress(unsigned int Type, unsigned int subType) const
{
    for (const LedRecordKind &kind : records) {
        if (kind.profile && kind.profile->messageType == Type && kind.profile->progressSub == subType)
            return true;
    }
    return false;
}

// Only the first matching line counts. A line that a plug-in appends after PageRoutes therefore
// has no effect on a type and subtype that a shared line already covers.
QVector<LedTarget> LedPluginInfo::TargetsOf(unsigned int Type, unsigned int subType) const
{
    for (const LedRoute &route : routes) {
        if (route.Matches(Type, subType))
            return route.targets;
    }
    return {};
}

// A record without a profile fails at once, and a descriptor with no records returns false.
bool LedPluginInfo::MessagesReachProjectPage() const
{
    for (const LedRecordKind &kind : records) {
        if (!kind.profile)
            return false;
        for (unsigned int sub : {kind.profile->messageSub, kind.profile->progressSub}) {
            // The targets must be exactly {Project}, so a route that also reaches another target
            // fails the check.
            if (TargetsOf(kind.profile->messageType, sub) != QVector<LedTarget>{LedTarget::Project})
                return false;
        }
    }
    return !records.isEmpty();
}

namespace Led {

LedRoute MessageRoute(const LedProfile &profile)
{
    return {profile.messageType, LedRoute::kAnySub, {LedTarget::Project}};
}

QVector<LedRoute> PageRoutes()
{
    using namespace LedCode;
    using T = LedTarget;
    constexpr unsigned int any = LedRoute::kAnySub;
    // FreshLayer has lines only for these three subtypes. Any other FreshLayer subtype matches
    // nothing and reaches nobody.
    return {{FreshLayer, FreshLayerInfo, {T::Layer, T::InputList}},
            {FreshLayer, FreshLayerPicture, {T::Picture}},
            {FreshLayer, FreshLayerMosaic, {T::Layer}},
            {FreshPresetFlags, any, {T::Preset}},
            {FreshOutput, any, {T::Layer}},
            {FreshInput, any, {T::InputList}},
            {FreshCaption, any, {T::Caption}},
            {FreshBrightness, any, {T::Misc}},
            {FreshVersions, any, {T::Misc}},
            {FreshSyncLock, any, {T::Layer}},
            {FreshGenLock, any, {T::Misc}},
            {FreshProject, any, {T::Preset, T::Project}}};
}

} // namespace Led

QVector<LedVersionForm> LedMiscRules::FamilyArmLine()
{
    return {{{13, 16, 17, 18}, QStringLiteral("U%1 M%2"), {0, 1}},
            {{}, QStringLiteral("B%1 A%2"), {0, 1}}};
}

QVector<LedVersionForm> LedMiscRules::FamilyFpgaLine()
{
    return {{{}, QStringLiteral("F_%1_%2"), {2, 3}}};
}
