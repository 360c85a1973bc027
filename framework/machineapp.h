#ifndef MACHINEAPP_H
#define MACHINEAPP_H

#include <QObject>
#include <QString>

class CreateCustomViewFactory;
class CreateModelFactory;
class CreateViewModelFactory;
class MachineSet;
class QWidget;
class TitleBar;

// A device plug-in's application object, held by value in the plug-in's root object. Its
// CreateMachine builds the view, view model and model and keeps them in a MachineSet; every
// other operation answers harmlessly (null, false, nothing) while there is no set.
//
// The application owns the set and the three objects; destroying it (with the plug-in
// object, before the library is unloaded) deletes the view first (and with it a page the
// host still holds), then the view model, then the model and its device records.
class MachineApp : public QObject
{
    Q_OBJECT
public:
    explicit MachineApp(QObject *parent = nullptr);
    ~MachineApp() override;

    // Builds the set for (machineType, machineId) with `parent` as the parent of the view's
    // root widget, stores it and returns it (null when the plug-in does not serve the pair).
    // Implementations usually return BuildMachineSet(...) with their three factories.
    virtual MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                                      QWidget *parent) = 0;
    virtual QObject *GetObject(unsigned int point);
    virtual const char *GetSignature(unsigned int point);

    TitleBar *GetTitleBar() const;
    bool HasMachine(QString ip) const;
    // The view's root widget.
    QWidget *GetWidget() const;
    // The view's SetLanguage.
    void SetLanguage(int lanType);

    MachineSet *GetMachineSet() const { return m_pMachineSet; }

protected:
    // The standard construction: the view (type, id, parent), the view model and the model
    // from the three factories; the view model binds the model, the view binds the view
    // model; the set is stored and returned. When a set exists already it is returned as it
    // is; when a factory does not serve the pair nothing is kept and null is returned.
    MachineSet *BuildMachineSet(CreateCustomViewFactory &viewFactory,
                                CreateViewModelFactory &viewModelFactory,
                                CreateModelFactory &modelFactory, unsigned int machineType,
                                unsigned int machineId, QWidget *parent);

    MachineSet *m_pMachineSet = nullptr;
};

#endif // MACHINEAPP_H
