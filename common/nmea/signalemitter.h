/*
 * Declares a hub of Qt signals and the enum-button direction that some of them carry. Senders emit
 * on one shared SignalEmitter and receivers connect to it once. The signals carry texts to send
 * and serialized settings with destination SFIs. They also carry complete sentence lists for a
 * port, and presses and releases of value, enum, bottom-bar and runtime buttons. The source file
 * registers EnumButtonDir, Port and the list types at startup, so that they can cross queued
 * connections.
 */
#pragma once

#include "port.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Only pointers to these types travel through the signals, so declarations are enough here.
class ValuePropertyInfo;
class EnumPropertyInfo;
class BottomBarInfo;
class RuntimeButtonInfo;

// Direction of an enum button: the field's own button or its reverse button.
enum EnumButtonDir { EnumButtonMain = 0, EnumButtonReverse = 1 };
// Lets EnumButtonDir be held in a QVariant; queued delivery also needs the runtime registration in
// the source file.
Q_DECLARE_METATYPE(EnumButtonDir)

// A hub of signals: many small senders emit on one shared instance and the
// few receivers connect once to the hub instead of to every sender.
class SignalEmitter : public QObject
{
    Q_OBJECT
public:
    explicit SignalEmitter(QObject* parent = nullptr);

signals:
    // AbstractDataClass connects this signal and signalSerializedSetupAndDestinationSfis to its
    // testSlot, which turns the text into a PZRWAVG send request.
    void signalEmitString(QString string);
    void signalMarkString(QString mark);
    // An empty destination_sfis means the paired program and every externally connected unit, as
    // testSlot reads it.
    void signalSerializedSetupAndDestinationSfis(QString serialized_setup, QStringList destination_sfis);
    void signalNmeaMessageTypeAndPortAndId(QString type, Port port, QString id);
    void signalTypeAndCompleteNmeaMessageAndPort(QString type, QString message, Port port, bool to_connected_devices);
    void signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(const QString& type,
                                                                      const QList<QString>& complete_messages,
                                                                      Port port, const QString& id,
                                                                      const QString& destination_sfi);
    // Same arguments as the sentence-list signal above; receivers tell the two apart only by which
    // signal fired.
    void signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI(const QString& type,
                                                                       const QList<QString>& complete_messages,
                                                                       Port port, const QString& id,
                                                                       const QString& destination_sfi);
    void signalButtonOfValuePropertyInfoPressed(ValuePropertyInfo* property_info);
    void signalButtonOfValuePropertyInfoReleased(ValuePropertyInfo* property_info);
    // dir tells whether the field's own button or its reverse button was used.
    void signalButtonOfEnumPropertyInfoPressed(EnumPropertyInfo* property_info, EnumButtonDir dir);
    void signalButtonOfEnumPropertyInfoReleased(EnumPropertyInfo* property_info, EnumButtonDir dir);
    void signalBottomBarPressed(BottomBarInfo* button_info);
    void signalBottomBarReleased(BottomBarInfo* button_info);
    void signalRuntimeButtonPressed(RuntimeButtonInfo* button_info);
    void signalRuntimeButtonReleased(RuntimeButtonInfo* button_info);
    void signalForwardEpvCommand(int epv_command, QString value);
};
