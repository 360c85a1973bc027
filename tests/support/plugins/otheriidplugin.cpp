// A Qt plug-in of some other program: another interface id, another interface.
#include <QObject>
#include <QtPlugin>

class OtherInterface
{
public:
    virtual ~OtherInterface() = default;
    virtual int answer() const = 0;
};

#define OtherInterface_iid "io.qt.otherconsoleplugin"
Q_DECLARE_INTERFACE(OtherInterface, OtherInterface_iid)

class OtherIidPlugin : public QObject, public OtherInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.otherconsoleplugin" FILE "badplugin.json")
    Q_INTERFACES(OtherInterface)

public:
    int answer() const override { return 42; }
};

#include "otheriidplugin.moc"
