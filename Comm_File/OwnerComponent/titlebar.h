#ifndef TITLEBAR_H
#define TITLEBAR_H

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QHBoxLayout;
class DeferredStyles;
class QLabel;
class QLayout;

// The bar at the top of a device page: a hide button for the host's left panel, a title
// box (hidden in the base), the page's menu (added by the derived bar) and the minimise,
// maximise/restore and close buttons. Those act on the bar's parent, or on the parent's
// parent (taken at construction) when the page is embedded in another widget.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    TitleBar(QWidget *parent, bool bGrandParent);
    ~TitleBar() override;

    void AddMenuLayout(QLayout *menu);
    void SetTitleName(int, QString name);
    void SetEquipIcon(QString path);
    void SetParentWidget(QWidget *widget, bool reparent);
    // For a bar built after its parent was moved: the window taken as the parent's parent
    // when the bar was asked for.
    void SetGrandParentWidget(QWidget *widget) { FparentWidget = widget; }
    QHBoxLayout *GetMainLayout() const { return m_layout; }
    void SetBackgroundColor(QColor color);
    // 0 the maximise button, 1 the minimise button, 2 the close button, 3 minimise and
    // maximise; other values nothing.
    void RemoveButtons(const int &which);

    // A device title bar enables or disables its menu button menuId.
    virtual void SetMenuEnabled(int menuId, bool bEnabled);

    // Read-only views for derived bars and tests.
    QPushButton *MaxButton() const { return m_maxButton; }
    QPushButton *MinButton() const { return m_minButton; }
    QPushButton *CloseButton() const { return m_closeButton; }
    QPushButton *HideButton() const { return m_hideButton; }
    QLabel *TitleBox() const { return m_titleBox; }
    QLabel *EquipLabel() const { return m_equipLabel; }
    // The window the three window buttons act on, or null.
    QWidget *TargetWindow() const;

signals:
    void sigHideChecked(bool bChecked);

public slots:
    void showMax();
    void showMin();
    void showClose();
    void OnClickedHideBtn(bool bChecked);
    void OnClickedHideBtn();
    QString loadFontFamilyFromFiles(QString fontFileName);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    bool mbGrangParent;

    // The bar's parts' style sheets, given when the bar is first polished.
    DeferredStyles *Styles() const { return m_styles; }

private:
    DeferredStyles *m_styles = nullptr;
    // Guarded: RemoveButtons deletes buttons that later slots would touch.
    QPointer<QPushButton> m_maxButton;
    QPointer<QPushButton> m_minButton;
    QPointer<QPushButton> m_closeButton;
    QPushButton *m_hideButton = nullptr;
    QLabel *m_equipLabel = nullptr;
    QPointer<QWidget> m_window;
    QPointer<QWidget> FparentWidget;
    QLabel *m_titleBox = nullptr;
    QHBoxLayout *m_layout = nullptr;
};

#endif // TITLEBAR_H
