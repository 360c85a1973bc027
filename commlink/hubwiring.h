#ifndef COMMLINK_HUBWIRING_H
#define COMMLINK_HUBWIRING_H

// The selector table behind ConnectSS: selector 0 to 17 names one slot or signal of the hub;
// the direction follows from it. Reached directly by tests with a hub of their own.

class MiddleHandler;
class QObject;

// Makes one automatic connection between `object` (its SIGNAL or SLOT text `signature`) and
// the hub end of `selector`. Selectors 3, 4 and above 17 connect nothing. Returns whether Qt
// made a connection.
bool ConnectHub(MiddleHandler *hub, unsigned int selector, const QObject *object, const char *signature);

#endif // COMMLINK_HUBWIRING_H
