/*
 * Ties the main window's transducer button to the SensorFrequency setting of the section
 * "TransducerSetup" plus the current connector. setCurrentConnector first removes the old
 * connector's links. Then, once a base button is set, it forwards the button's press and release
 * to the setting's own button and listens for the setting's value changes. Each such change, and
 * each connector switch, emits a right title built from the Position and SensorFrequency texts.
 * Setting the base button alone makes no links, so a connector must be set afterwards.
 */
#include "transducerfrequencyselector.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"

#include <QPushButton>

TransducerFrequencySelector::TransducerFrequencySelector(QObject* parent)
    : QObject(parent)
{
}

void TransducerFrequencySelector::setBaseScreenButton(QPushButton* button)
{
    m_transducer_button = button;
}

EnumPropertyInfo* TransducerFrequencySelector::infoOfConnector(const char* property) const
{
    // With no connector set, every lookup fails, so no links are made and no title is emitted.
    if (m_current_connector.isEmpty())
        return nullptr;
    // Example: connector "1" looks the property up in the section "TransducerSetup1".
    return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(
        QLatin1String(property), QStringLiteral("TransducerSetup") + m_current_connector);
}

void TransducerFrequencySelector::setCurrentConnector(const QString& connector)
{
    // This must run before the member changes, because it finds the old setting through
    // m_current_connector.
    disconnectFromConnector();
    m_current_connector = connector;
    if (!m_transducer_button)
        return;
    connectToConnector();
    changeLabelText();
}

void TransducerFrequencySelector::disconnectFromConnector()
{
    EnumPropertyInfo* frequency = infoOfConnector("SensorFrequency");
    if (!frequency)
        return;
    // The QPointer members read null once their button has been destroyed, so the forwarding is
    // removed only while both buttons still exist.
    if (m_transducer_button && m_frequency_button) {
        disconnect(m_transducer_button, &QPushButton::pressed, m_frequency_button, &QPushButton::pressed);
        disconnect(m_transducer_button, &QPushButton::released, m_frequency_button, &QPushButton::released);
    }
    m_frequency_button = nullptr;
    disconnect(frequency, &PropertyInfo::valueChanged, this, &TransducerFrequencySelector::changeLabelText);
}

// Signal to signal: a press of the transducer button counts as a press of
// the frequency setting's own button, so the binding steps it or opens its list.
void TransducerFrequencySelector::connectToConnector()
{
    EnumPropertyInfo* frequency = infoOfConnector("SensorFrequency");
    if (!frequency)
        return;
    // The setting may have no button; in that case only the title link is made.
    m_frequency_button = frequency->getButton();
    if (m_frequency_button) {
        connect(m_transducer_button, &QPushButton::pressed, m_frequency_button, &QPushButton::pressed);
        connect(m_transducer_button, &QPushButton::released, m_frequency_button, &QPushButton::released);
    }
    connect(frequency, &PropertyInfo::valueChanged, this, &TransducerFrequencySelector::changeLabelText);
}

void TransducerFrequencySelector::changeLabelText()
{
    EnumPropertyInfo* position = infoOfConnector("Position");
    EnumPropertyInfo* frequency = infoOfConnector("SensorFrequency");
    // If either setting is missing, no title is emitted and the previous title stays.
    if (!position || !frequency)
        return;
    // The title is the position text, a slash, then the frequency text; for example, "Fwd" and a
    // frequency text F give "Fwd/F".
    emit signalRightTitleLableText(position->text() + QLatin1Char('/') + frequency->text());
}
