#ifndef MACHINESET_H
#define MACHINESET_H

#include <QString>

#include "kavtypes.h"

class CustomView;
class Model;
class QObject;
class QWidget;
class TitleBar;
class ViewModel;

// The view, view model and model of one plug-in, and the routing of the host's connection
// points to them. The set does not own the three; MachineApp does.
class MachineSet
{
public:
    // Who answers a connection point for the host.
    enum class Route { None, ViewModel, Model };
    static Route RouteOf(unsigned int point);

    MachineSet(CustomView *view, ViewModel *viewModel, Model *model);
    virtual ~MachineSet();

    MachineSet(const MachineSet &) = delete;
    MachineSet &operator=(const MachineSet &) = delete;

    // Points 0, 1, 2, 4, 7, 14, 29: the view model; 5, 15, 16, 27: the model; others: null.
    virtual QObject *GetObject(unsigned int point);
    // The owner's GetSignature for a routed point, else null.
    virtual const char *GetSignature(unsigned int point);

    QWidget *GetWidget() const;
    TitleBar *GetTitleBar() const;
    bool IsMatch(unsigned int machineType, unsigned int machineId) const;
    void SetLanguage(int lanType) const;
    bool HasMachine(QString ip) const;
    void AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                    unsigned int machineId) const;

    CustomView *GetView() const { return m_pView; }
    ViewModel *GetViewModel() const { return m_pViewModel; }
    Model *GetModel() const { return m_pModel; }

private:
    CustomView *m_pView;
    ViewModel *m_pViewModel;
    Model *m_pModel;
};

#endif // MACHINESET_H
