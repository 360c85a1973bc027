// Declares the console's interface id in its metadata, but its root object does not
// implement the interface.
#include <QObject>
#include <QtPlugin>

class NoInterfacePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "badplugin.json")
};

#include "nointerfaceplugin.moc"
