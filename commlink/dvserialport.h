#ifndef COMMLINK_DVSERIALPORT_H
#define COMMLINK_DVSERIALPORT_H

// A serial port as the hub hears it: every read becomes one sigRecvSerialData with the
// port's name. A wrapper without a port stays inert. The port belongs to whoever gives it;
// the wrapper forgets a port that is destroyed.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QSerialPort;

class DVSerialPort : public QObject
{
    Q_OBJECT
public:
    explicit DVSerialPort(QObject *parent = nullptr);

    // Wraps `port` (null: none) and reads it whenever it has data.
    void SetSerialPort(QSerialPort *port);
    QSerialPort *SerialPort() const;

    // Empties both directions of an open port and closes it; without a port, nothing.
    void Close();

signals:
    void sigRecvSerialData(QByteArray data, QString portName);

public slots:
    void recvSerialData();

private:
    QPointer<QSerialPort> m_serialPort;
};

#endif // COMMLINK_DVSERIALPORT_H
