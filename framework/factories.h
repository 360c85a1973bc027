#ifndef FACTORIES_H
#define FACTORIES_H

class CustomView;
class Model;
class QWidget;
class TitleBar;
class ViewModel;

// One factory per abstract product. A plug-in's factory returns a new object for the
// (machineType, machineId) it serves and null for any other.

class CreateCustomViewFactory
{
public:
    virtual ~CreateCustomViewFactory() = default;
    // The view with BuildUI already run, its root widget a child of `parent`.
    virtual CustomView *Create(unsigned int machineType, unsigned int machineId,
                               QWidget *parent) = 0;
};

class CreateViewModelFactory
{
public:
    virtual ~CreateViewModelFactory() = default;
    virtual ViewModel *Create(unsigned int machineType, unsigned int machineId) = 0;
};

class CreateModelFactory
{
public:
    virtual ~CreateModelFactory() = default;
    virtual Model *Create(unsigned int machineType, unsigned int machineId) = 0;
};

class CreateTitleBarFactory
{
public:
    virtual ~CreateTitleBarFactory() = default;
    virtual TitleBar *Create(QWidget *parent) = 0;
};

#endif // FACTORIES_H
