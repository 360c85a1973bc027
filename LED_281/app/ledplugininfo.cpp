#include "ledplugininfo.h"

bool LedPluginInfo::ServesFactory(unsigned int type, unsigned int id) const
{
    return type == machineType && factoryIds.contains(id);
}

bool LedPluginInfo::ServesModelFactory(unsigned int type, unsigned int id) const
{
    return type == machineType && modelFactoryIds.contains(id);
}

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

QVector<LedTarget> LedPluginInfo::TargetsOf(unsigned int Type, unsigned int subType) const
{
    for (const LedRoute &route : routes) {
        if (route.Matches(Type, subType))
            return route.targets;
    }
    return {};
}

bool LedPluginInfo::MessagesReachProjectPage() const
{
    for (const LedRecordKind &kind : records) {
        if (!kind.profile)
            return false;
        for (unsigned int sub : {kind.profile->messageSub, kind.profile->progressSub}) {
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
