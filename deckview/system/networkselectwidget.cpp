/*
 * A small fixed-layout window that lists the network interfaces that are up when it is built.
 * Confirming hides the controls, shows a loading text in their place, emits the chosen interface's
 * readable name and closes the window. setLoadingMessage can replace the loading text before
 * confirmation.
 */
#include "networkselectwidget.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>

NetworkSelectWidget::NetworkSelectWidget(QWidget* parent)
    : QWidget(parent)
    , m_loadingMessage(QStringLiteral("Loading..."))
{
    // The form must exist before the loop, which fills the combo box that buildForm creates.
    buildForm();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& network : interfaces) {
        // Only interfaces that are up at construction time are offered, and the list is not
        // refreshed. With none up, the box stays empty and confirming emits an empty name.
        if (network.flags().testFlag(QNetworkInterface::IsUp))
            m_comboBox->addItem(network.humanReadableName());
    }
}

void NetworkSelectWidget::buildForm()
{
    // Every child geometry below is absolute and sized for this 240 x 131 window.
    resize(240, 131);
    setWindowTitle(QStringLiteral("Korvane Tessera series: Network Selection"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/korvane-no-background.jpg")));
    m_label = new QLabel(QStringLiteral("Please select network connection for\n communication with Korvane products."),
                         this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setWordWrap(true);
    m_label->setMinimumSize(5, 5);
    m_label->setGeometry(20, 10, 200, 30);
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setGeometry(20, 50, 200, 30);
    m_pushButton = new QPushButton(QStringLiteral("Confirm"), this);
    m_pushButton->setObjectName(QStringLiteral("pushButton"));
    m_pushButton->setGeometry(20, 90, 100, 30);
    connect(m_pushButton, &QPushButton::clicked, this, &NetworkSelectWidget::on_pushButton_clicked);
}

void NetworkSelectWidget::showLoadingPage()
{
    setWindowTitle(QStringLiteral("Korvane Tessera Series"));
    m_comboBox->setEnabled(false);
    m_comboBox->hide();
    m_pushButton->setEnabled(false);
    m_pushButton->hide();
    // The label fills the window minus a 10-pixel margin, for example 220 x 111 at the initial
    // size.
    m_label->setGeometry(10, 10, width() - 20, height() - 20);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("font-size: 25px"));
    m_label->setText(m_loadingMessage);
    // repaint() draws at once instead of waiting for the event loop, so the loading text is on
    // screen before the receivers of networkName run.
    repaint();
}

void NetworkSelectWidget::on_pushButton_clicked()
{
    showLoadingPage();
    // Hiding the combo box does not change its current selection, so the chosen name is still read
    // here.
    emit networkName(m_comboBox->currentText());
    // Runs after the signal, so receivers connected directly finish their work while the loading
    // page is shown.
    close();
}
