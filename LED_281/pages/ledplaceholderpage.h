#ifndef LEDPLACEHOLDERPAGE_H
#define LEDPLACEHOLDERPAGE_H

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

// Base of the stand-in pages that hold a place in an LED view until their real page is
// written: a dark page with the page's name and the codes of the last refreshes it was
// given. Each stand-in has the class name and the interface of the page it stands for.
class LedPlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    // Told of every refresh a stand-in page is given, while the page has it.
    using Observer = std::function<void(const QWidget *page, unsigned int Type,
                                        unsigned int subType, void *Data)>;

    LedPlaceholderPage(const QString &pageName, QWidget *parent);

    // For tests that watch what the view gives its pages; none is set otherwise.
    static void SetObserver(Observer observer);

protected:
    void NoteRefresh(unsigned int Type, unsigned int subType, void *Data);
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_codesLabel = nullptr;
    QStringList m_recent;
};

#endif // LEDPLACEHOLDERPAGE_H
