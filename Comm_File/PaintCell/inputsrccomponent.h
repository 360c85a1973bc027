#ifndef INPUTSRCCOMPONENT_H
#define INPUTSRCCOMPONENT_H

#include <QString>
#include <QWidget>

#include "kavpalette.h"

class QFrame;
class QLabel;
class QLineEdit;
class RenameEditor;

// The tile of one video input (or output) in a device page: number, port icon, name, signal
// state and a selected look. A click selects it (SigClickInputSrcEvent); in list mode it can be
// dragged onto the canvas with the 8-byte payload (index, input type) under "INFO" (input) or
// "OUTINFO" (output tile, mbInputSrc false). Its rename label opens an in-place editor on a
// double-click and reports the new name once through SigRenameInputSrc.
class InputSrcComponent : public QWidget
{
    Q_OBJECT
public:
    // `family`: whose accent marks the selected tile.
    explicit InputSrcComponent(QWidget *parent = nullptr,
                               KavPalette::Family family = KavPalette::Family::R9555);

    void SetIndex(int idx);
    void SetInputType(int type);
    void SetName(QString name);
    void SetRenameText(QString text);
    void SetNormalIcon(QString path);
    void SetSelectIcon(QString path);
    void SetSelected(bool b);
    void SetEnable(bool e);
    void SetSignalInfo(int width, int height, float refresh, bool interlaced);
    // List mode (true): drags may start, the rename label is hidden. Grid mode (false): no drags.
    void SetDragMode(bool bDrag);

    static QString loadFontFamilyFromFiles(QString fontFileName);

    // Read-only views for pages and tests.
    int Index() const { return m_index; }
    int InputType() const { return m_inputType; }
    bool IsSelected() const { return m_selected; }
    bool IsDragEnabled() const { return m_dragEnabled; }
    QFrame *TileFrame() const { return m_frame; }
    QLabel *NumberLabel() const { return m_numberLabel; }
    QLabel *NameLabel() const { return m_nameLabel; }
    QLabel *RenameLabel() const { return m_renameLabel; }
    QLabel *SignalLabel() const { return m_signalLabel; }
    QLabel *PortIconLabel() const { return m_iconLabel; }
    QLabel *SignalDot() const { return m_dotLabel; }
    QLineEdit *RenameEditor() const;
    QString PortIconPath() const { return m_shownIcon; }
    QString SignalDotPath() const { return m_dotPath; }
    QByteArray DragBytes() const;
    // Where the rename label and its editor sit, in the tile's coordinates.
    QRect RenameArea() const;

    bool mbInputSrc = true;

signals:
    void SigClickInputSrcEvent(int id);
    void SigRenameInputSrc(int idx, QString Str);

public slots:
    bool eventFilter(QObject *obj, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showIcon(const QString &path);
    void SetFrameStyle(const QString &styleSheet);
    void openEditor();

    QFrame *m_frame = nullptr;
    QLabel *m_numberLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_renameLabel = nullptr;
    QLabel *m_signalLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_dotLabel = nullptr;
    ::RenameEditor *m_rename = nullptr;
    bool m_dragDone = true;
    QPoint m_pressPoint;
    bool m_selected = false;
    bool m_dragEnabled = false;
    int m_index = 0;
    int m_inputType = 0;
    QString m_normalIcon = QStringLiteral(":/res/Image/HDMI.png");
    QString m_selectIcon = QStringLiteral(":/res/Image/HDMI_Select.png");
    QString m_shownIcon;
    QString m_dotPath;
    // The signal label says "NO SIGNAL", which follows the language; a timing does not.
    bool m_noSignal = false;
    KavPalette::Family m_family = KavPalette::Family::R9555;
};

#endif // INPUTSRCCOMPONENT_H
