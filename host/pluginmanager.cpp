#include "pluginmanager.h"

#include <QAtomicPointer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QPluginLoader>

#include "consoleinterface.h"
#include "hostlog.h"
#include "programfolder.h"

namespace {
QAtomicPointer<pluginManager> g_instance;
QMutex g_instanceMutex;

// One key per file, however the caller spelled its path.
QString normalPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

pluginManager *pluginManager::instance()
{
    if (!g_instance.loadAcquire()) {
        QMutexLocker lock(&g_instanceMutex);
        if (!g_instance.loadAcquire())
            g_instance.storeRelease(new pluginManager);
    }
    return g_instance.loadAcquire();
}

pluginManager::pluginManager(QObject *parent)
    : QObject(parent)
{
}

pluginManager::~pluginManager()
{
    unloadAllPlugins();
    for (Record &record : m_records) {
        delete record.loader;
        record.loader = nullptr;
    }
}

QString pluginManager::pluginFolder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    return ProgramFolder::path() + QStringLiteral("/plugins");
}

void pluginManager::setPluginFolder(const QString &folder)
{
    m_folder = folder;
}

void pluginManager::loadAllPlugins()
{
    const QDir dir(pluginFolder());
    if (!dir.exists()) {
        qCDebug(lcHost) << "pluginManager: no plug-in folder" << dir.path();
        return;
    }
    // File-name order, so every scan (and every machine) lists the plug-ins alike.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries)
        loadPlugin(entry.absoluteFilePath());
}

void pluginManager::loadPlugin(const QString &filePath)
{
    const QString path = normalPath(filePath);
    if (!QLibrary::isLibrary(path))
        return;
    const Record *known = find(path);
    if (known && known->loader)
        return; // already loaded: the same root object would come back

    auto *loader = new QPluginLoader(path);
    // A library that does not declare the console's interface is never loaded, so none of
    // its code runs; one that declares it is checked again on its root object.
    if (loader->metaData().value(QStringLiteral("IID")).toString()
        != QLatin1String(ConsoleInterface_iid)) {
        delete loader;
        return;
    }
    // A second copy of a plug-in (an old build kept beside the new one) would be wired as
    // well and handle every reply and selection twice: the library loaded first of a name
    // is the plug-in, the others are never loaded.
    const QString name = loader->metaData().value(QStringLiteral("MetaData")).toObject()
                             .value(QStringLiteral("name")).toString();
    if (const Record *first = loadedNamed(name)) {
        const QString firstPath = first->path;   // the records may move as one is added
        delete loader;
        scanMetaData(path);
        Record *copy = find(path);
        if (copy && !copy->copyReported) {
            copy->copyReported = true;
            qCDebug(lcHost).noquote() << "pluginManager: not loaded:" << path
                                      << "is a second copy of" << name << "beside" << firstPath;
        }
        return;
    }
    if (!loader->load()) {
        qCDebug(lcHost) << "pluginManager: cannot load" << path << loader->errorString();
        delete loader;
        return;
    }
    QObject *root = loader->instance();
    if (!root || !qobject_cast<ConsoleInterface *>(root)) {
        qCDebug(lcHost) << "pluginManager: not a console plug-in" << path;
        discard(loader);
        return;
    }
    scanMetaData(path);
    if (Record *record = find(path)) {
        record->loader = loader;
        record->copyReported = false;
    } else {
        discard(loader);
    }
}

void pluginManager::scanMetaData(const QString &filePath)
{
    const QString path = normalPath(filePath);
    if (!QLibrary::isLibrary(path))
        return;
    const QPluginLoader probe(path);
    const QJsonObject meta = probe.metaData().value(QStringLiteral("MetaData")).toObject();

    Record *record = find(path);
    if (!record) {
        m_records.append(Record());
        record = &m_records.last();
        record->path = path;
    }
    record->name = meta.value(QStringLiteral("name")).toVariant();
    record->version = meta.value(QStringLiteral("version")).toVariant();
    record->dependencies = meta.value(QStringLiteral("dependencies")).toArray().toVariantList();
}

void pluginManager::unloadAllPlugins()
{
    for (Record &record : m_records) {
        if (!record.loader)
            continue;
        if (record.loader->unload()) {
            delete record.loader;
            record.loader = nullptr;
        } else {
            qCDebug(lcHost) << "pluginManager: cannot unload" << record.path
                            << record.loader->errorString();
        }
    }
}

QList<QPluginLoader *> pluginManager::allPlugins() const
{
    QList<QPluginLoader *> loaders;
    for (const Record &record : m_records) {
        if (record.loader)
            loaders << record.loader;
    }
    return loaders;
}

QList<QVariant> pluginManager::allPluginNames() const
{
    QList<QVariant> names;
    for (const Record &record : m_records) {
        if (record.loader)
            names << record.name;
    }
    return names;
}

QStringList pluginManager::allPluginPaths() const
{
    QStringList paths;
    for (const Record &record : m_records) {
        if (record.loader)
            paths << record.path;
    }
    return paths;
}

QVariant pluginManager::pluginVersion(const QString &path) const
{
    const Record *record = find(normalPath(path));
    return record ? record->version : QVariant();
}

QVariantList pluginManager::pluginDependencies(const QString &path) const
{
    const Record *record = find(normalPath(path));
    return record ? record->dependencies : QVariantList();
}

pluginManager::Record *pluginManager::find(const QString &path)
{
    return const_cast<Record *>(qAsConst(*this).find(path));
}

const pluginManager::Record *pluginManager::find(const QString &path) const
{
    for (const Record &record : m_records) {
        if (record.path == path)
            return &record;
    }
    return nullptr;
}

const pluginManager::Record *pluginManager::loadedNamed(const QString &name) const
{
    // A library without a name is nobody's copy: the host cannot pick it by name anyway.
    if (name.isEmpty())
        return nullptr;
    for (const Record &record : m_records) {
        if (record.loader && record.name.toString() == name)
            return &record;
    }
    return nullptr;
}

void pluginManager::discard(QPluginLoader *loader)
{
    loader->unload();
    delete loader;
}
