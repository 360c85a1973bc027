#ifndef CUSTOMVIEW_H
#define CUSTOMVIEW_H

#include <QObject>
#include <QPointer>

class QStackedWidget;
class QWidget;
class TitleBar;
class ViewModel;

// A plug-in's view: not itself a widget, it owns the root widget of the plug-in's page with
// a page stack inside it, and the title bar that BuildUI makes.
//
// The root widget belongs to the widget tree the host puts it in. When the view is destroyed
// (the plug-in object goes, just before its library is unloaded) a root widget that still
// exists is deleted with it, so no widget of a plug-in outlives the plug-in's code.
class CustomView : public QObject
{
    Q_OBJECT
public:
    // Creates no widgets.
    CustomView();
    // Creates the root widget as a child of `parent` and the page stack inside it.
    CustomView(unsigned int machineType, unsigned int machineId, QWidget *parent);
    ~CustomView() override;

    // Builds the pages, the title bar and the layout; the view factory calls it.
    virtual void BuildUI() = 0;
    virtual QWidget *GetWidget();
    virtual void GetMachineType(unsigned int &machineType, unsigned int &machineId);
    virtual bool IsMatch(unsigned int machineType, unsigned int machineId) = 0;
    virtual void Bind(ViewModel *viewModel) = 0;
    virtual void SetLanguage(int lanType) = 0;
    virtual TitleBar *GetTitleBar();

    unsigned int GetMachineId() const { return m_machineId; }

protected:
    // Connects `object`'s `member` (a SIGNAL() or SLOT() text) with the view model's
    // connection point: the point's signal to the member when `pointIsSender`, else the
    // member signal to the point. A point the view model does not answer, or a connection
    // that cannot be made, is logged and left out.
    static bool ConnectPoint(ViewModel *viewModel, unsigned int point, const QObject *object,
                             const char *member, bool pointIsSender);
    // Makes `bar` (a child of the root widget) the view's title bar with the product's icon
    // and title, and lays out the root widget: the bar above the page stack, no margins.
    // A view may lay out its root widget with the page stack alone first (LayOutRoot) and
    // place its bar on top later.
    void PlaceTitleBar(TitleBar *bar, const QString &icon, const QString &title);
    // Lays out the root widget with the page stack, unless it is laid out already.
    void LayOutRoot();

    QStackedWidget *m_pStackedWidget = nullptr;    // child of the root widget
    TitleBar *m_pTitleBar = nullptr;               // set by BuildUI, inside the root widget
    QPointer<QWidget> m_pRootWidget;
    unsigned int m_machineType = 0;
    unsigned int m_machineId = 0;
};

#endif // CUSTOMVIEW_H
