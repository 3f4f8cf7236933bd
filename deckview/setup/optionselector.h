#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class SetupLongPressScreen;

// Shows a list of names in the main screen's shared choice list and reports
// the one chosen. It listens to the list only while its own question is open.
class OptionSelector : public QObject
{
    Q_OBJECT
public:
    explicit OptionSelector(QObject* parent = nullptr);

    void init(SetupLongPressScreen* dialog, const QString& description);
    void setDialog(SetupLongPressScreen* dialog);
    void setDescriptionText(const QString& description);
    QString descriptionText() const { return m_description; }

signals:
    void optionSelectedSig(const QString& option);

public slots:
    void openDialog(const QStringList& options);
    void optionSelected(const QString& option);
    void createConnectionsToDialog();
    void destroyConnectionsToDialog();

private:
    QPointer<SetupLongPressScreen> m_dialog;
    QString m_description;
};
