/*
 * Builds the junction box's window in code: a 400 by 300 frame with an empty central widget, a
 * menu bar, a top tool bar and a status bar, each given an object name, then sets the translatable
 * title and logs one line once it is built.
 */
#include "mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(400, 300);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menuBar"));
    menu->setGeometry(QRect(0, 0, 399, 20));
    setMenuBar(menu);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("mainToolBar"));
    addToolBar(Qt::TopToolBarArea, tools);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(status);
    setWindowTitle(QCoreApplication::translate("MainWindow", "TKA JB App"));
    qDebug() << "Started!!";
}
