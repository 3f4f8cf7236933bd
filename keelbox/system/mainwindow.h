#pragma once

#include <QMainWindow>

class QMenuBar;
class QStatusBar;
class QToolBar;

// The junction box's only window: empty, minimized at start-up. Closing it
// does not end the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
