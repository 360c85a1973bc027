#ifndef LEDPLACEHOLDERPAGE_H
#define LEDPLACEHOLDERPAGE_H

#include <QStringList>
#include <QWidget>

class QLabel;

// Base of the stand-in pages that hold a place in an LED view until their real page is
// written: a dark page with the page's name and the codes of the last refreshes it was
// given. Each stand-in has the class name and the interface of the page it stands for.
class LedPlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    LedPlaceholderPage(const QString &pageName, QWidget *parent);

protected:
    void NoteRefresh(unsigned int Type, unsigned int subType, void *Data);
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_codesLabel = nullptr;
    QStringList m_recent;
};

#endif // LEDPLACEHOLDERPAGE_H
