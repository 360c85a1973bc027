/*
 * Forwards whatever a QSerialPort has read as one sigRecvSerialData carrying the port's name:
 * SetSerialPort moves the readyRead connection from the old port to the new one, recvSerialData
 * drains the port, and Close empties and closes it.
 */
#include "dvserialport.h"

#include <QSerialPort>

DVSerialPort::DVSerialPort(QObject *parent) : QObject(parent) {}

void DVSerialPort::SetSerialPort(QSerialPort *port)
{
    // The old port is disconnected first, so a replaced port no longer feeds this wrapper.
    if (m_serialPort)
        disconnect(m_serialPort, &QSerialPort::readyRead, this, &DVSerialPort::recvSerialData);
    m_serialPort = port;
    if (port)
        connect(port, &QSerialPort::readyRead, this, &DVSerialPort::recvSerialData);
}

QSerialPort *DVSerialPort::SerialPort() const
{
    return m_serialPort;
}

void DVSerialPort::recvSerialData()
{
    if (!m_serialPort)
        return;
    const QByteArray data = m_serialPort->readAll();
    emit sigRecvSerialData(data, m_serialPort->portName());
}

void DVSerialPort::Close()
{
    if (!m_serialPort || !m_serialPort->isOpen())
        return;
    m_serialPort->clear(QSerialPort::AllDirections);
    m_serialPort->close();
}
