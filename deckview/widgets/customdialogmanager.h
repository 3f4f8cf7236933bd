#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class CustomDialog;

// Opens the shared dialog with a parameter record and calls the record's
// callback for the answer.
class CustomDialogManager : public QObject
{
    Q_OBJECT
public:
    struct DialogParameters
    {
        std::function<void()> okCallback;
        std::function<void()> cancelCallback;
        QString text;
        QString icon;
        int lockTime = 0;
    };

    explicit CustomDialogManager(QObject* parent = nullptr);

    void openDialog(CustomDialog* dialog, const DialogParameters& parameters);
    void closeDialog();

private slots:
    void okClicked();
    void cancelClicked();

private:
    QPointer<CustomDialog> m_dialog;
    DialogParameters m_parameters;
};
