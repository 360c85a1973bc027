#ifndef PLUGINMANAGER_H
#define PLUGINMANAGER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QPluginLoader;

// The host's registry of plug-in libraries: every library in the plug-in folder whose root
// object implements ConsoleInterface, with its metadata ("MetaData": "name", "version",
// "dependencies"). allPlugins() and allPluginNames() run in step: the host pairs them by
// position. Of libraries with one metadata name only the one loaded first is kept (the first
// in file-name order, or the one kept by an earlier scan); the others are never loaded and are
// logged once.
//
// Unloading deletes each plug-in's root object and unmaps its code, so the host deletes the
// plug-ins' pages before it calls unloadAllPlugins(). (A device plug-in built on MachineApp
// also deletes a page still alive when its root object goes, as a last resort.)
class pluginManager : public QObject
{
    Q_OBJECT
public:
    // The program's manager, created on first use and never destroyed.
    static pluginManager *instance();

    // Tests make managers of their own; the program uses instance().
    explicit pluginManager(QObject *parent = nullptr);
    // Unloads what is still loaded.
    ~pluginManager() override;

    // The folder loadAllPlugins() scans: "plugins" in the program folder unless set.
    QString pluginFolder() const;
    // An empty text restores the default.
    void setPluginFolder(const QString &folder);

    // Scans the plug-in folder and calls loadPlugin for each file, in file-name order. A
    // second scan keeps every known plug-in where it is (same loader, same root object) and
    // appends plug-ins that are new.
    void loadAllPlugins();
    // Loads one library (absolute path) and keeps it if it is a plug-in of this console and
    // no plug-in of its metadata name is loaded.
    void loadPlugin(const QString &path);
    // Reads a library's metadata (absolute path) without loading it.
    void scanMetaData(const QString &path);
    // Unloads and deletes every loader; one whose library stays loaded (held by another
    // loader elsewhere) stays listed. Metadata is kept.
    void unloadAllPlugins();

    // Loaders of the loaded plug-ins, in one order...
    QList<QPluginLoader *> allPlugins() const;
    // ...and their metadata names, in the same order.
    QList<QVariant> allPluginNames() const;
    // Their file paths, in the same order.
    QStringList allPluginPaths() const;
    // Metadata of a library read by scanMetaData (invalid / empty when unknown or missing).
    QVariant pluginVersion(const QString &path) const;
    QVariantList pluginDependencies(const QString &path) const;

private:
    struct Record {
        QString path;
        QVariant name;
        QVariant version;
        QVariantList dependencies;
        QPluginLoader *loader = nullptr;
        // Refused as a second copy of a loaded plug-in, and logged so.
        bool copyReported = false;
    };
    Record *find(const QString &path);
    const Record *find(const QString &path) const;
    // The loaded plug-in of a metadata name, if any.
    const Record *loadedNamed(const QString &name) const;
    void discard(QPluginLoader *loader);

    QVector<Record> m_records;
    QString m_folder;
};

#endif // PLUGINMANAGER_H
