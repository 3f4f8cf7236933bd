#pragma once

#include "systemresetoption.h"

#include <QWidget>

class CustomDialog;

// The setup pages' panel offering Restart and the two factory restores; a
// restore is confirmed through the main screen's shared dialog before the
// choice is reported.
class SystemResetDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SystemResetDialog(QWidget* parent = nullptr);

signals:
    void optionClicked(SystemResetOption);

public slots:
    void on_restart_btn_clicked();
    void on_restore_except_io_btn_clicked();
    void on_restore_all_btn_clicked();
    void on_cancel_btn_clicked();
    void restoreFactorySettings();
    void restoreFactorySettings_ExceptIO();
    void destroyConnection();

private:
    void buildForm();
    void askConfirmation(void (SystemResetDialog::*onYes)());
    CustomDialog* sharedDialog() const;
};
