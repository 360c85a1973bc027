#ifndef CARDOPERATION_H
#define CARDOPERATION_H

#include <QObject>
#include <QPushButton>

// The card buttons carry their operation number as object name ("0" to "3"). Writes the
// number of the clicked button to *operation; false when the sender is no such button.
inline bool cardOperation(QObject *sender, int *operation)
{
    auto *button = qobject_cast<QPushButton *>(sender);
    if (!button)
        return false;
    bool ok = false;
    *operation = button->objectName().toInt(&ok);
    return ok;
}

#endif // CARDOPERATION_H
