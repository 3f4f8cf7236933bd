#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class EnumPropertyInfo;
class QPushButton;

// Lets the main window's transducer button act as the frequency button of
// the transducer on the runtime page shown (connector "1" or "2"), and
// builds the right title of that transducer: its position, "/", its
// frequency.
class TransducerFrequencySelector : public QObject
{
    Q_OBJECT
public:
    explicit TransducerFrequencySelector(QObject* parent = nullptr);

    void setBaseScreenButton(QPushButton* button);
    void setCurrentConnector(const QString& connector);
    QString getCurrentConnector() const { return m_current_connector; }

signals:
    void signalRightTitleLableText(QString text);

public slots:
    void changeLabelText();

private:
    void connectToConnector();
    void disconnectFromConnector();
    EnumPropertyInfo* infoOfConnector(const char* property) const;

    QString m_current_connector;
    QPointer<QPushButton> m_transducer_button;
    // The frequency button the transducer button now stands for.
    QPointer<QPushButton> m_frequency_button;
};
