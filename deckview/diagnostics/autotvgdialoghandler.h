#pragma once

#include <QObject>
#include <QString>

class CustomDialog;
class ESSetup;

// Asks the operator, when the automatic functions come into use, whether to
// set both channels' TVG to the value recommended for them. The question is
// shared with the other displays through the setting "AutoTvgDialog":
// opening it sends Opened, answering it sends Closed, and every display
// shows or hides its own question as that setting follows.
class AutoTvgDialogHandler : public QObject
{
    Q_OBJECT
public:
    explicit AutoTvgDialogHandler(QObject* parent = nullptr);

    void setESSetup(ESSetup* setup);
    void setDialog(CustomDialog* dialog);
    void setTvgAutoValue(int value);

    static QString questionText();

public slots:
    void showAutoTvgDialog();
    void openDialog();
    void changeTvgToAutoValue();
    void destroyConnectionsToAutoFunctionsDialog();
    void setDialogClosed();

private:
    enum DialogState { Closed = 0, Opened = 1 };

    void completeSetupReceived(bool newConnection);
    void autoFunctionsChanged(int value);
    void dialogStateChanged(int value);
    bool autoFunctionsOn() const;
    bool showsOwnQuestion() const;
    void writeDialogState(DialogState state);

    CustomDialog* m_dialog = nullptr;
    ESSetup* m_setup = nullptr;
    int m_tvg_auto_value = 65;
};
